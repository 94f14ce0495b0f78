#pragma once
// TForm31: the maintenance-work or average-piecework hours of a month grouped by
// nomenclature group — per group a line per worker and day/night flag with the hours of
// each day, the month's hours, money and hourly pay, and the group's money total; exported
// with group headings and group totals.
#include <memory>

#include "platform/dataset.h"
#include "platform/form.h"
#include "platform/grouped_grid.h"
#include "platform/lookup_combo.h"
#include "reports/excel_export.h"
#include "timesheet/month_choice.h"

class QComboBox;
class QPushButton;

class TForm31 : public platform::TForm {
  Q_OBJECT
 public:
  // Modes (Tag), set by the journal's menu.
  static constexpr int kMaintenance = 7777;
  static constexpr int kAveragePiecework = 7778;

  explicit TForm31(QWidget* parent = nullptr);
  ~TForm31() override;

  // Opens the window in a mode on today's month, shows it modally and closes its queries
  // afterwards. Returns the modal result.
  int ShowMode(int tag);
  // The mode set without showing: caption, ActiveTable, today's month and year, read.
  void OpenMode(int tag);
  void CloseTables();

  int Month() const;
  int Year() const;
  // Whether a day column's day lies past the month's end / on a weekend.
  bool PastMonthEnd(int day) const { return dayMarks_.PastMonthEnd(day); }
  bool Weekend(int day) const { return dayMarks_.Weekend(day); }

  platform::TADOQuery* H_Tabel_7777;
  platform::TADOQuery* H_Tabel_7778;
  platform::TADOQuery* ActiveTable = nullptr;
  platform::TADOQuery* q_year;

  platform::TGroupedGrid* DBGridEh1;  // ActiveTable grouped by s_nom
  QComboBox* ComboBox1;                // month
  platform::TDBLookupComboBox* cb_year;
  QPushButton* Button2;  // "Excel"
  QPushButton* Button5;  // "Обновить"
  QPushButton* Button1;  // "Выход"

  // The export of the last "Excel" (null before one).
  std::unique_ptr<TExcelExport> Excel;

  void FormActivate() override;
  void ComboBox1Change();  // month or year chosen: the month read
  void Button1Click();
  void Button2Click();
  void Button5Click();

 protected:
  void reject() override;

 private:
  void CreateLayout();
  void MarkDays();
  monthchoice::TDayMarks dayMarks_;
};

extern TForm31* Form31;
