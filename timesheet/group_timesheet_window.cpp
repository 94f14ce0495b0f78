/*
 * Shows one month of hours grouped by nomenclature group, in one of two modes, each with its own
 * query. The chosen query becomes ActiveTable and feeds the grouped grid, and the Excel button
 * writes the same rows to a sheet. OpenMode must run before the window is used: it picks the
 * query, sets today's month and year and opens the data. Each later month or year choice reopens
 * ActiveTable with new parameters. dayMarks_ holds the chosen month's calendar and is read when
 * the day headers, the cell colours and the sheet's day titles are drawn or written.
 */
#include "timesheet/group_timesheet_window.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "db/grouped_timesheet_sql.h"
#include "db/hours_grid.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "reports/excel_export.h"
#include "timesheet/month_choice.h"
#include "timesheet/shift_timesheet_window.h"

using platform::TADOQuery;
using platform::TCellStyle;
using platform::TColumn;

TForm31* Form31 = nullptr;

TForm31::TForm31(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Табель по номенклатурным группам (31)"));
  // Both mode queries are built up front, so OpenMode only chooses which one the grid shows and a
  // mode switch needs no new statement.
  H_Tabel_7777 = new TADOQuery(this, sqltext::H_TabelByGroup(kMaintenance));
  H_Tabel_7778 = new TADOQuery(this, sqltext::H_TabelByGroup(kAveragePiecework));
  q_year = new TADOQuery(this, hoursgrid::YearsStatement());
  CreateLayout();
}

TForm31::~TForm31() {
  // Clears the global pointer only while it still points at the instance being destroyed.
  if (Form31 == this) Form31 = nullptr;
}

void TForm31::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  DBGridEh1 = new platform::TGroupedGrid(this);
  DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
  QVector<TColumn> columns;
  // Minimum and maximum decimals are set equal, so money shows exactly two places and hours none;
  // vertical centring is added to whatever horizontal alignment is passed.
  auto add = [&columns](const QString& field, const QString& title, int width, Qt::Alignment align, int decimals) {
    TColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.alignment = align | Qt::AlignVCenter;
    c.minDecimals = decimals;
    c.maxDecimals = decimals;
    columns << c;
  };
  add(QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 50, Qt::AlignLeft, 0);
  add(QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 190, Qt::AlignLeft, 0);
  add(QStringLiteral("s_night"), QStringLiteral("!"), 50, Qt::AlignCenter, 0);
  for (int d = 1; d <= 31; ++d) {
    add(QStringLiteral("d%1").arg(d), QString::number(d), 24, Qt::AlignCenter, 0);
    // The header style is computed from dayMarks_ at paint time, so it follows whatever month
    // MarkDays last set.
    columns.back().headerStyle = [this, d](TCellStyle& style) { dayMarks_.StyleTitle(d, style); };
  }
  add(QStringLiteral("f_price"), QStringLiteral("Итого (р.)"), 80, Qt::AlignRight, 2);
  add(QStringLiteral("i_time"), QStringLiteral("Итого (ч.)"), 70, Qt::AlignRight, 0);
  add(QStringLiteral("average_price"), QStringLiteral("Час (р.)"), 70, Qt::AlignRight, 2);
  DBGridEh1->SetColumns(columns);
  platform::TGroupFooter footer;
  footer.headingField = QStringLiteral("fio");  // the group's name heads its workers
  footer.texts.insert(QStringLiteral("fio"), QStringLiteral("ИТОГО:"));
  footer.sums << QStringLiteral("f_price");
  DBGridEh1->SetFooter(footer);
  // The name and the day/night mark stay in view while the days scroll.
  DBGridEh1->FreezeThrough(QStringLiteral("s_night"));
  DBGridEh1->SetHintColumnsWidth(true);
  // Non-day fields give day 0 and keep the default style. Days past the month's length, such as 29
  // to 31 in a 28-day February, are drawn in the base colour so their text vanishes; weekends get
  // the weekend colour.
  DBGridEh1->Model()->OnDrawColumnCell = [this](const QString& field, int, TCellStyle& style) {
    const int day = monthchoice::DayOfField(field);
    if (day == 0) return;
    if (PastMonthEnd(day))
      style.foreground = DBGridEh1->palette().color(QPalette::Base);
    else if (Weekend(day))
      style.foreground = monthchoice::WeekendColor();
  };
  root->addWidget(DBGridEh1, 1);

  auto* bar = new QHBoxLayout();
  monthchoice::AddMonthChoice(bar, this, q_year, &ComboBox1, &cb_year, [this] { ComboBox1Change(); });
  bar->addStretch();
  Button2 = platform::AddButton(bar, this, QStringLiteral("Excel"), &TForm31::Button2Click);
  Button2->setMinimumWidth(130);  // room for "Excel (k из N)"
  Button5 = platform::AddButton(bar, this, QStringLiteral("Обновить"), &TForm31::Button5Click);
  Button1 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm31::Button1Click);
  root->addLayout(bar);
  ResizeToContents(600);
}

// The combo index is zero-based, so index 0 gives month 1.
int TForm31::Month() const { return ComboBox1->currentIndex() + 1; }

int TForm31::Year() const { return cb_year->KeyValue().toInt(); }

void TForm31::MarkDays() {
  dayMarks_.SetMonth(Month(), Year());
  // Header and cells are repainted explicitly because their colours are read from dayMarks_ only
  // when drawn.
  DBGridEh1->horizontalHeader()->viewport()->update();
  DBGridEh1->viewport()->update();
}

void TForm31::OpenMode(int tag) {
  Tag = tag;
  ActiveTable = tag == kAveragePiecework ? H_Tabel_7778 : H_Tabel_7777;
  setWindowTitle(tag == kAveragePiecework ? QStringLiteral("Табель по ном. гр. ср. сдельная (31)")
                                          : QStringLiteral("Табель по ном. гр. хоз. работы (31)"));
  const QDate today = QDate::currentDate();
  {
    // Signals are blocked so setting the month does not start a read while the year is still
    // unset; the single read happens explicitly further down.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(today.month() - 1);
  }
  q_year->Close();
  // Passing the current year lists it even when the grid has no rows for it yet, so SetKeyValue
  // can select it.
  q_year->ParamByName(QStringLiteral("this_year"))->Value = today.year();
  q_year->Open();
  cb_year->SetKeyValue(today.year());
  DBGridEh1->SetDataSet(ActiveTable, QStringLiteral("s_nom"));
  ComboBox1Change();
  DBGridEh1->SetColumnWidth(QStringLiteral("s_night"), 50);
  ResizeToContents(height());
}

void TForm31::CloseTables() {
  H_Tabel_7777->Close();
  H_Tabel_7778->Close();
  q_year->Close();
}

int TForm31::ShowMode(int tag) {
  OpenMode(tag);
  const int result = ShowModal();
  // The queries are closed once the modal loop returns, whatever the result.
  CloseTables();
  return result;
}

void TForm31::reject() {
  // Escape or the close box takes the same path as the exit button, ending with mrCancel.
  platform::RunGuarded([this] { Button1Click(); });
}

void TForm31::FormActivate() { Button2->setText(QStringLiteral("Excel")); }

void TForm31::Button1Click() { Close(platform::mrCancel); }

void TForm31::ComboBox1Change() {
  // Returns early when called before OpenMode has set ActiveTable, or when no month or year is
  // selected.
  if (!ActiveTable || ComboBox1->currentIndex() < 0 || Year() <= 0) return;
  const auto [first, next] = monthchoice::MonthBounds(Month(), Year());
  // The marks are updated before the reopen, so rows of the new month paint with that month's
  // weekends and length.
  MarkDays();
  ActiveTable->Close();
  ActiveTable->ParamByName(QStringLiteral("i_month"))->Value = Month();
  ActiveTable->ParamByName(QStringLiteral("i_year"))->Value = Year();
  ActiveTable->ParamByName(QStringLiteral("d_date2"))->Value = first;
  ActiveTable->ParamByName(QStringLiteral("d_date1"))->Value = next;
  ActiveTable->Open();
}

void TForm31::Button5Click() {
  // Reads again with the parameters already set; the month stays the same.
  if (ActiveTable) ActiveTable->Requery();
}

void TForm31::Button2Click() {
  // Nothing is exported while the mode's query is not open.
  if (!ActiveTable || !ActiveTable->Active()) return;
  // The count of the last export stays on the button until the window is shown again.
  platform::TExportProgress progress(Button2, true);
  // A fresh export each time; the last one stays readable.
  Excel = std::make_unique<TExcelExport>();
  TExcelExport& excel = *Excel;
  if (excel.OpenWorkbook(QString()) == -1) return;  // the message is shown; the grid stays
  // The workbook stays hidden while cells are written and is shown at the end.
  excel.SetVisible(false);

  // The columns in the grid's order (the group's name heads each group in column 1).
  const TExcelFormat heading{.asText = true, .bold = true};
  const TExcelFormat money{.numberFormat = TExcelExport::kMoneyFormat};
  excel.WriteCell(1, 1, 1, ComboBox1->currentText() + QLatin1Char(' ') + QString::number(Year()), heading);
  excel.WriteCell(1, 1, 2, Tag == kAveragePiecework ? QStringLiteral("СР. СДЕЛЬНАЯ") : QStringLiteral("ХОЗ. РАБОТЫ"),
                  heading);
  excel.WriteCell(1, 2, 2, QStringLiteral("Фамилия И.О."), heading);
  QVector<TExcelColumn> columns{{2, QStringLiteral("fio"), {.asText = true}},
                                {3, QStringLiteral("s_night"), {.asText = true}}};
  monthchoice::WriteDayTitles(excel, 1, 2, 4, dayMarks_);
  // Day d goes to sheet column d+3, so day 1 lands in column 4 and day 31 in column 34. This
  // matches the day titles written from column 4, and the totals follow in columns 35 to 37.
  for (int d = 1; d <= 31; ++d) columns.append({d + 3, QStringLiteral("d%1").arg(d)});
  excel.WriteCell(1, 35, 2, QStringLiteral("Итого (р.)"), heading);
  excel.WriteCell(1, 36, 2, QStringLiteral("Итого (ч.)"), heading);
  excel.WriteCell(1, 37, 2, QStringLiteral("Час (р.)"), heading);
  columns.append({35, QStringLiteral("f_price"), money});
  columns.append({36, QStringLiteral("i_time")});
  columns.append({37, QStringLiteral("average_price"), money});

  // Data lines start at row 3, under the two heading rows, and group totals carry the same label
  // as the grid footer.
  WriteGroupedLines(excel, 1, 3, *DBGridEh1->Model(), columns, QStringLiteral("ИТОГО:"), progress);
  excel.LayOutSheet(1, 2, 2);
  excel.SetVisible(true);
}
