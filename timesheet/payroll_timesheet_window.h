#pragma once
// TForm30: the general payroll timesheet — the pay of a month per nomenclature group and
// worker, with and without the regional coefficient, and a total line per group; exported
// with group headings, group totals and a grand total.
#include <memory>

#include "platform/dataset.h"
#include "platform/form.h"
#include "platform/grouped_grid.h"
#include "platform/lookup_combo.h"
#include "reports/excel_export.h"

class QComboBox;
class QPushButton;

class TForm30 : public platform::TForm {
  Q_OBJECT
 public:
  explicit TForm30(QWidget* parent = nullptr);
  ~TForm30() override;

  // Opens the window on today's month, shows it modally and closes its queries afterwards.
  int ShowForToday();
  // Today's month chosen and read, without showing.
  void OpenToday();
  void CloseTables();

  int Month() const;
  int Year() const;

  platform::TADOQuery* H_Tabel;  // the month's pay; the grid's grouped copy stands for H_Tabel_Mem
  platform::TADOQuery* q_year;

  platform::TGroupedGrid* DBGridEh1;  // H_Tabel grouped by s_nom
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
};

extern TForm30* Form30;
