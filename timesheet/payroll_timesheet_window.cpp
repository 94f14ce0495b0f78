/*
 * Shows the month's pay per worker, grouped by nomenclature group, and exports it to a
 * spreadsheet. A month list and a year list (read from q_year) drive H_Tabel, whose four date
 * parameters take the month's bounds. The grouped grid sums the two money columns of each group
 * under "ИТОГО:". ShowForToday is the entry point: OpenToday selects and reads the current month,
 * the window runs modally, and CloseTables closes both queries afterwards.
 */
#include "timesheet/payroll_timesheet_window.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "db/grouped_timesheet_sql.h"
#include "db/hours_grid.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "timesheet/month_choice.h"
#include "timesheet/shift_timesheet_window.h"

using platform::TADOQuery;
using platform::TColumn;

TForm30* Form30 = nullptr;

TForm30::TForm30(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Общий табель ЗП (30)"));
  H_Tabel = new TADOQuery(this, sqltext::H_TabelPayroll());
  q_year = new TADOQuery(this, hoursgrid::YearsStatement());
  CreateLayout();
}

TForm30::~TForm30() {
  if (Form30 == this) Form30 = nullptr;
}

void TForm30::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  DBGridEh1 = new platform::TGroupedGrid(this);
  DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
  QVector<TColumn> columns;
  // Money columns are right-aligned with exactly two decimals; the other columns keep the grid's
  // defaults.
  auto add = [&columns](const QString& field, const QString& title, int width, bool money) {
    TColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    if (money) {
      c.alignment = Qt::AlignRight | Qt::AlignVCenter;
      c.minDecimals = c.maxDecimals = 2;
    }
    columns << c;
  };
  add(QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 220, false);
  add(QStringLiteral("sum_all"), QStringLiteral("Сумма"), 100, true);
  add(QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 50, false);
  add(QStringLiteral("sum_all_12"), QStringLiteral("Сумма без РК"), 100, true);
  DBGridEh1->SetColumns(columns);
  platform::TGroupFooter footer;
  footer.headingField = QStringLiteral("fio");  // the group's name heads its workers
  footer.texts.insert(QStringLiteral("fio"), QStringLiteral("ИТОГО:"));
  footer.sums << QStringLiteral("sum_all") << QStringLiteral("sum_all_12");
  DBGridEh1->SetFooter(footer);
  // s_nom is the grouping field: lines are grouped by it, and each group is headed by its name in
  // the fio column.
  DBGridEh1->SetDataSet(H_Tabel, QStringLiteral("s_nom"));
  DBGridEh1->FreezeThrough(QStringLiteral("fio"));
  DBGridEh1->SetHintColumnsWidth(true);
  root->addWidget(DBGridEh1, 1);

  auto* bar = new QHBoxLayout();
  monthchoice::AddMonthChoice(bar, this, q_year, &ComboBox1, &cb_year, [this] { ComboBox1Change(); });
  bar->addStretch();
  Button2 = platform::AddButton(bar, this, QStringLiteral("Excel"), &TForm30::Button2Click);
  Button2->setMinimumWidth(130);  // room for "Excel (k из N)"
  Button5 = platform::AddButton(bar, this, QStringLiteral("Обновить"), &TForm30::Button5Click);
  Button1 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm30::Button1Click);
  root->addLayout(bar);
  ResizeToContents(600);
}

int TForm30::Month() const { return ComboBox1->currentIndex() + 1; }

// The year is the lookup's key value; a key that is not a number gives 0, which ComboBox1Change
// refuses.
int TForm30::Year() const { return cb_year->KeyValue().toInt(); }

void TForm30::OpenToday() {
  const QDate today = QDate::currentDate();
  {
    // The blocker keeps the month change from reading H_Tabel before the year list is open and
    // set. ComboBox1Change is then called once by hand.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(today.month() - 1);
  }
  q_year->Close();
  // this_year puts today's year in the list even when the grid has no rows for it yet.
  q_year->ParamByName(QStringLiteral("this_year"))->Value = today.year();
  q_year->Open();
  cb_year->SetKeyValue(today.year());
  ComboBox1Change();
  // The group column's width is set to 50 again after the read, and the window is resized to its
  // contents while keeping its current height.
  DBGridEh1->SetColumnWidth(QStringLiteral("s_nom"), 50);
  ResizeToContents(height());
}

void TForm30::CloseTables() {
  H_Tabel->Close();
  q_year->Close();
}

int TForm30::ShowForToday() {
  OpenToday();
  const int result = ShowModal();
  CloseTables();
  return result;
}

void TForm30::reject() {
  // Closing by Escape or the close icon goes through Button1Click, with any error handled by
  // RunGuarded.
  platform::RunGuarded([this] { Button1Click(); });
}

void TForm30::FormActivate() { Button2->setText(QStringLiteral("Excel")); }

void TForm30::Button1Click() { Close(platform::mrCancel); }

void TForm30::ComboBox1Change() {
  // Nothing is read until a month and a positive year are chosen.
  if (ComboBox1->currentIndex() < 0 || Year() <= 0) return;
  const auto [first, next] = monthchoice::MonthBounds(Month(), Year());
  H_Tabel->Close();
  // Both parameter pairs take the same bounds. For March 2024, data1 and data3 get 2024-03-01, and
  // data2 and data4 get 2024-04-01.
  H_Tabel->ParamByName(QStringLiteral("data1"))->Value = first;
  H_Tabel->ParamByName(QStringLiteral("data3"))->Value = first;
  H_Tabel->ParamByName(QStringLiteral("data2"))->Value = next;
  H_Tabel->ParamByName(QStringLiteral("data4"))->Value = next;
  H_Tabel->Open();
}

// The month read again (the money may have changed since it was opened).
void TForm30::Button5Click() { ComboBox1Change(); }

void TForm30::Button2Click() {
  if (!H_Tabel->Active()) return;
  // The count of the last export stays on the button until the window is shown again.
  platform::TExportProgress progress(Button2, true);
  // A fresh export each time; the last one stays readable.
  Excel = std::make_unique<TExcelExport>();
  TExcelExport& excel = *Excel;
  if (excel.OpenWorkbook(QString()) == -1) return;  // the message is shown; the grid stays
  excel.SetVisible(false);

  const TExcelFormat heading{.asText = true, .bold = true};
  const TExcelFormat money{.numberFormat = TExcelExport::kMoneyFormat};
  // Sheet layout: row 1 holds the month and year, and row 2 the headings, with "Общая ЗП" in
  // column 1. The lines start at row 3, in columns 2 to 4.
  excel.WriteCell(1, 1, 1, ComboBox1->currentText() + QLatin1Char(' ') + QString::number(Year()), heading);
  excel.WriteCell(1, 1, 2, QStringLiteral("Общая ЗП"), heading);
  excel.WriteCell(1, 2, 2, QStringLiteral("Фамилия И.О."), heading);
  excel.WriteCell(1, 3, 2, QStringLiteral("Сумма (р.)"), heading);
  excel.WriteCell(1, 4, 2, QStringLiteral("Сумма без РК (р.)"), heading);
  const QVector<TExcelColumn> columns{{2, QStringLiteral("fio"), {.asText = true}},
                                      {3, QStringLiteral("sum_all"), money},
                                      {4, QStringLiteral("sum_all_12"), money}};
  // The lines come from the grid's grouped model rather than from H_Tabel itself, with "ИТОГО:"
  // passed as the totals caption.
  WriteGroupedLines(excel, 1, 3, *DBGridEh1->Model(), columns, QStringLiteral("ИТОГО:"), progress);
  excel.LayOutSheet(1, 2, 2);
  // The workbook stays hidden while it is filled and is shown only at the end.
  excel.SetVisible(true);
}
