#pragma once
// What the timesheet windows share: the month names of the month list, the month's
// bounds, the day of a day column and a month rebuild shown on a progress bar.
#include <QColor>
#include <QDate>
#include <QPair>
#include <QStringList>
#include <functional>

#include "db/hours_grid.h"
#include "platform/export_progress.h"
#include "platform/grid_column.h"

class QBoxLayout;
class TExcelExport;
class QComboBox;
class QProgressBar;
class QWidget;
namespace platform {
class TADOQuery;
class TDBLookupComboBox;
}  // namespace platform

namespace monthchoice {

const QStringList& MonthNames();

// Adds "Месяц:" with the month list and "Год:" with the year list over the query of
// years to a window's bar; choosing either runs onChange.
void AddMonthChoice(QBoxLayout* bar, QWidget* owner, platform::TADOQuery* years, QComboBox** month,
                    platform::TDBLookupComboBox** year, const std::function<void()>& onChange);

// A month from its first day included to the first day of the next month excluded
// (December: 1 January of the next year).
QPair<QDate, QDate> MonthBounds(int month, int year);

// How the timesheets mark a day column: weekend days red, days the month lacks silver.
enum class DayMark { Weekday, Weekend, PastMonthEnd };
QColor WeekendColor();
QColor SilverColor();

// The marks of the day columns 1..31 for one month (every day a weekday until a month
// is set).
class TDayMarks {
 public:
  void SetMonth(int month, int year);
  int Days() const { return days_; }
  DayMark Mark(int day) const { return marks_[day - 1]; }
  bool Weekend(int day) const { return Mark(day) == DayMark::Weekend; }
  bool PastMonthEnd(int day) const { return Mark(day) == DayMark::PastMonthEnd; }
  // A day column's title: red on a weekend, silver past the month's end.
  void StyleTitle(int day, platform::TCellStyle& style) const;

 private:
  int days_ = 31;
  DayMark marks_[31] = {};
};

// The day numbers 1..31 as the titles of a spreadsheet's columns from firstColumn on, in
// one row: bold, and coloured as the grids colour their titles.
void WriteDayTitles(TExcelExport& excel, int sheet, int row, int firstColumn, const TDayMarks& marks);

// The day of a day column ("d1".."d31", any letter case); 0 for any other field.
int DayOfField(const QString& field);

// The bar follows a rebuild at most this often, so drawing costs next to nothing beside it.
inline constexpr int kProgressRepaintMs = platform::kProgressRepaintMs;

// Runs a month rebuild with its progress on the bar: shown from day 1, moved at most every
// kProgressRepaintMs (pending events processed, user input left waiting), set to the
// month's last day when the rebuild has ended. The bar is hidden again on every way out.
using MonthRebuild = std::function<void(int month, int year, const hoursgrid::Progress& progress)>;
void RebuildWithProgress(QProgressBar* bar, int month, int year, const MonthRebuild& rebuild);

}  // namespace monthchoice
