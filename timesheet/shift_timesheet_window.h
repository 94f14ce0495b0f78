#pragma once
// TForm19: the shift timesheet of a month — one tab per shift with a line per worker and a
// column per day, coloured by weekday and hours; from here the month's shift rows are
// rebuilt from the journal, and the month's timesheet is printed and exported.
#include <QDate>
#include <QPair>

#include "platform/data_grid.h"
#include "platform/form.h"
#include "reports/excel_export.h"
#include "timesheet/month_choice.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;

class TForm19 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm19(QWidget* parent = nullptr);
  ~TForm19() override;

  // How a day column is shown for the month chosen.
  using DayMark = monthchoice::DayMark;

  // Colours of the grid.
  static QColor WeekendColor() { return monthchoice::WeekendColor(); }
  static QColor SilverColor() { return monthchoice::SilverColor(); }
  static QColor LongDayColor() { return QColor(192, 220, 192); }  // more than 8 hours
  static QColor TotalColor() { return QColor(225, 228, 255); }    // the column "Итого"

  // The days a month's timesheet reads: from its first day (included) to the first day of
  // the next month (excluded).
  static QPair<QDate, QDate> MonthBounds(int month, int year) { return monthchoice::MonthBounds(month, year); }

  // Opens the window on the month of a date (the journal's): the month and year chosen, the
  // year added to the list when it lacks it, the grids read; shown modally, and the grid
  // queries closed again when it closes. Returns the modal result.
  int ShowForDate(const QDate& date);

  // The month and year chosen in the two lists.
  int Month() const;
  int Year() const;
  DayMark Mark(int day) const { return dayMarks_.Mark(day); }

  // Controls.
  QTabWidget* PageControl1;
  QWidget* TabSheet1;          // "Смена №1"
  QWidget* TabSheet2;          // "Смена №2"
  QWidget* TabSheet3;          // "Смена №3"
  platform::TDBGrid* DBGrid1;  // over DataModule6->H_Tabel_1
  platform::TDBGrid* DBGrid2;  // over DataModule6->H_Tabel_2
  platform::TDBGrid* DBGrid3;  // over DataModule6->H_Tabel_3
  QPushButton* Button1;        // "Перестроить"
  QProgressBar* PB;            // progress of the rebuild, hidden otherwise
  QPushButton* Button2;        // "Excel"
  QComboBox* ComboBox1;        // month, "Январь" .. "Декабрь"
  QComboBox* ComboBox2;        // year
  QPushButton* Button5;        // "Обновить"
  QPushButton* Button6;        // "Печать"
  QPushButton* Button4;        // "Выход"

  // The window's own export; the last workbook stays readable.
  TExcelExport Excel;

  // Handlers.
  void FormActivate() override;
  void ComboBox1Change();  // month or year changed: the grids read for the month
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();

  // The bar is repainted at most this often during a rebuild.
  static constexpr int kProgressRepaintMs = monthchoice::kProgressRepaintMs;

 protected:
  // Esc and the window's close box act as "Выход".
  void reject() override;

 private:
  // The printed timesheet's query opened on the chosen month (the print and the export read it).
  platform::TADOQuery* OpenPrintQuery();
  void CreateLayout();
  platform::TDBGrid* CreateGrid(QWidget* page, const QString& name, platform::TADOQuery* query);
  void DrawCell(platform::TDBGrid* grid, const QString& field, int recNo, platform::TCellStyle& style) const;
  void OpenGrids();
  void CloseGrids();
  void MarkDays();
  // Puts a year into the year list (in order) when it lacks it and returns its position.
  int YearIndex(int year);

  monthchoice::TDayMarks dayMarks_;
};

extern TForm19* Form19;
