/*
 * Shows a month's timesheet by shift: three tabs, each with a grid over one of DataModule6's shift
 * queries, and a month and year list below them. A month change first sets dayMarks_ and then
 * reopens all three queries with the month, the year and the month's date bounds, so DrawCell
 * colours each day cell by its mark and its hours. The rebuild closes the grids, rebuilds the
 * month's shift rows with a progress bar and always reopens the grids. Print and export both read
 * Form15's H_Tabel, opened on the same month.
 */
#include "timesheet/shift_timesheet_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "db/data_module.h"
#include "db/hours_grid.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "reports/shift_timesheet_report.h"
#include "timesheet/month_choice.h"

using platform::TADOQuery;
using platform::TCellStyle;
using platform::TColumn;

// Global instance pointer; the destructor clears it only while it still points at that instance.
TForm19* Form19 = nullptr;

namespace {

// Bounds of the year list that CreateLayout fills; YearIndex inserts any other year in order.
constexpr int kFirstYear = 2007;
constexpr int kLastYear = 2025;

}  // namespace

TForm19::TForm19(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Табель по времени"));
  CreateLayout();
}

TForm19::~TForm19() {
  if (Form19 == this) Form19 = nullptr;
}

void TForm19::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  PageControl1 = new QTabWidget(this);
  TabSheet1 = new QWidget(PageControl1);
  TabSheet2 = new QWidget(PageControl1);
  TabSheet3 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet1, QStringLiteral("Смена №1"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Смена №2"));
  PageControl1->addTab(TabSheet3, QStringLiteral("Смена №3"));
  // Without DataModule6 the grids get no query, and CreateGrid then skips SetDataSet.
  DBGrid1 = CreateGrid(TabSheet1, QStringLiteral("DBGrid1"), DataModule6 ? DataModule6->H_Tabel_1 : nullptr);
  DBGrid2 = CreateGrid(TabSheet2, QStringLiteral("DBGrid2"), DataModule6 ? DataModule6->H_Tabel_2 : nullptr);
  DBGrid3 = CreateGrid(TabSheet3, QStringLiteral("DBGrid3"), DataModule6 ? DataModule6->H_Tabel_3 : nullptr);

  // The rebuild and the export sit on the first tab, under its grid.
  auto* firstBar = new QHBoxLayout();
  Button1 = new QPushButton(QStringLiteral("Перестроить"), TabSheet1);
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, platform::Guarded(this, &TForm19::Button1Click));
  firstBar->addWidget(Button1);
  PB = new QProgressBar(TabSheet1);
  PB->setMinimum(1);
  PB->hide();
  firstBar->addWidget(PB, 1);
  firstBar->addStretch();
  Button2 = new QPushButton(QStringLiteral("Excel"), TabSheet1);
  Button2->setAutoDefault(false);
  Button2->setMinimumWidth(130);  // room for the progress "Excel (k из N)"
  connect(Button2, &QPushButton::clicked, this, platform::Guarded(this, &TForm19::Button2Click));
  firstBar->addWidget(Button2);
  // This cast relies on CreateGrid having already given TabSheet1 a QVBoxLayout, so the grids must
  // be created before the bars.
  static_cast<QVBoxLayout*>(TabSheet1->layout())->addLayout(firstBar);
  root->addWidget(PageControl1, 1);

  auto* bar = new QHBoxLayout();
  bar->addWidget(new QLabel(QStringLiteral("Месяц:"), this));
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(monthchoice::MonthNames());
  bar->addWidget(ComboBox1);
  bar->addWidget(new QLabel(QStringLiteral("Год:"), this));
  ComboBox2 = new QComboBox(this);
  for (int y = kFirstYear; y <= kLastYear; ++y) ComboBox2->addItem(QString::number(y));
  bar->addWidget(ComboBox2);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, platform::Guarded(this, &TForm19::ComboBox1Change));
  // Both lists go to the same handler, so changing either one rereads the grids for the current
  // month and year pair.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, platform::Guarded(this, &TForm19::ComboBox1Change));
  bar->addStretch();
  Button5 = platform::AddButton(bar, this, QStringLiteral("Обновить"), &TForm19::Button5Click);
  Button6 = platform::AddButton(bar, this, QStringLiteral("Печать"), &TForm19::Button6Click);
  Button4 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm19::Button4Click);
  root->addLayout(bar);

  // As wide as a month's columns, the names in view while the days scroll.
  ResizeToContents(600);
}

platform::TDBGrid* TForm19::CreateGrid(QWidget* page, const QString& name, TADOQuery* query) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* grid = new platform::TDBGrid(page);
  grid->setObjectName(name);
  // Plain rows: the cells carry the colours of the days and hours.
  grid->setAlternatingRowColors(false);
  const Qt::Alignment centre = Qt::AlignCenter;
  QVector<TColumn> columns;
  TColumn fio;
  fio.field = QStringLiteral("fio");
  fio.title = QStringLiteral("Фамилия И. О.");
  fio.width = 190;
  columns << fio;
  for (int d = 1; d <= 31; ++d) {
    TColumn c;
    c.field = QStringLiteral("d%1").arg(d);
    c.title = QString::number(d);
    c.width = 26;
    c.alignment = centre;
    // Titles of days off in red; of days the month does not have, in silver.
    c.headerStyle = [this, d](TCellStyle& style) { dayMarks_.StyleTitle(d, style); };
    columns << c;
  }
  TColumn total;
  total.field = QStringLiteral("summ");
  total.title = QStringLiteral("Итого");
  total.width = 48;
  total.alignment = centre;
  columns << total;
  grid->SetColumns(columns);
  grid->FreezeThrough(QStringLiteral("fio"));
  grid->SetHintColumnsWidth(true);
  if (query) grid->SetDataSet(query);
  grid->SetOnDrawColumnCell(
      [this, grid](const QString& field, int recNo, TCellStyle& style) { DrawCell(grid, field, recNo, style); });
  layout->addWidget(grid, 1);
  return grid;
}

// Day cells by the hours in them: none in silver (nothing at all past the month's end),
// a full eight-hour day bold, a longer day bold on green; the text of days off is red
// whatever the hours.
void TForm19::DrawCell(platform::TDBGrid* grid, const QString& field, int recNo, TCellStyle& style) const {
  // The total column gets its own colour and skips the day logic below.
  if (field.compare(QLatin1String("summ"), Qt::CaseInsensitive) == 0) {
    style.background = TotalColor();
    return;
  }
  // A field that is not a day column, such as "fio", gives 0 here and is left unstyled.
  const int day = monthchoice::DayOfField(field);
  TADOQuery* q = grid->DataSet();
  // recNo is 1-based and must lie within the open query's rows before a field is read.
  if (day == 0 || !q || !q->Active() || recNo < 1 || recNo > q->RecordCount()) return;
  const DayMark mark = dayMarks_.Mark(day);
  if (mark == DayMark::PastMonthEnd) {
    // The text is painted in the grid's base colour, so any value past the month's end cannot be
    // seen.
    style.foreground = grid->palette().color(QPalette::Base);
    return;
  }
  // Worked cases: a weekend with 0 hours stays red; a weekday with 0 is silver; 6 hours is plain;
  // 8 is bold; 10 is bold on green, and red as well on a weekend.
  const int hours = q->FieldAt(recNo, field).AsInteger();
  if (mark == DayMark::Weekend) style.foreground = WeekendColor();
  if (hours <= 0) {
    if (mark != DayMark::Weekend) style.foreground = SilverColor();
  } else if (hours == 8) {
    style.bold = true;
  } else if (hours > 8) {
    style.bold = true;
    style.background = LongDayColor();
  }
}

int TForm19::Month() const { return ComboBox1->currentIndex() + 1; }

int TForm19::Year() const { return ComboBox2->currentText().toInt(); }

// Finds the year's position, or inserts it before the first larger year. With 2007..2025 in the
// list, 2030 goes in at position 19 (the end) and 2005 at position 0.
int TForm19::YearIndex(int year) {
  const QString text = QString::number(year);
  const int found = ComboBox2->findText(text);
  if (found >= 0) return found;
  int at = 0;
  while (at < ComboBox2->count() && ComboBox2->itemText(at).toInt() < year) ++at;
  ComboBox2->insertItem(at, text);
  return at;
}

int TForm19::ShowForDate(const QDate& date) {
  {
    // With signals blocked, setting the month and then the year cannot run ComboBox1Change on a
    // half-set pair; one explicit call follows instead.
    const QSignalBlocker monthQuiet(ComboBox1);
    const QSignalBlocker yearQuiet(ComboBox2);
    ComboBox1->setCurrentIndex(date.month() - 1);
    ComboBox2->setCurrentIndex(YearIndex(date.year()));
  }
  ComboBox1Change();
  const int result = ShowModal();
  // The three grid queries stay closed while the window is hidden.
  CloseGrids();
  return result;
}

void TForm19::FormActivate() { Button2->setText(QStringLiteral("Excel")); }

void TForm19::reject() {
  // Routed through the same exit as the "Выход" button, so the Excel caption is reset there too.
  platform::RunGuarded([this] { Button4Click(); });
}

void TForm19::Button4Click() {
  Button2->setText(QStringLiteral("Excel"));
  Close(platform::mrCancel);
}

void TForm19::MarkDays() {
  // The marks must change before the repaint so that headers and cells draw the new month.
  dayMarks_.SetMonth(Month(), Year());
  for (platform::TDBGrid* grid : {DBGrid1, DBGrid2, DBGrid3}) {
    grid->horizontalHeader()->viewport()->update();
    grid->viewport()->update();
  }
}

void TForm19::CloseGrids() {
  for (TADOQuery* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) q->Close();
}

void TForm19::OpenGrids() {
  for (TADOQuery* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) {
    q->Close();
    q->Open();
  }
}

void TForm19::ComboBox1Change() {
  // An unchosen month, or year text that does not parse (Year() gives 0), leaves the grids as they
  // are.
  if (ComboBox1->currentIndex() < 0 || Year() <= 0) return;
  // For month 2 of 2024, first is 2024-02-01 and next is 2024-03-01.
  const auto [first, next] = MonthBounds(Month(), Year());
  // The days are marked first: the grids draw by the marks as soon as their rows arrive.
  MarkDays();
  for (TADOQuery* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) {
    q->Close();
    q->ParamByName(QStringLiteral("mnth"))->Value = Month();
    q->ParamByName(QStringLiteral("yea"))->Value = Year();
    q->ParamByName(QStringLiteral("date1"))->Value = first;
    q->ParamByName(QStringLiteral("date2"))->Value = next;
    q->Open();
  }
}

void TForm19::Button5Click() { OpenGrids(); }

void TForm19::Button1Click() {
  // The grids are closed so that they hold no rows of the month while its shift rows are rebuilt.
  CloseGrids();
  try {
    monthchoice::RebuildWithProgress(PB, Month(), Year(), hoursgrid::RebuildShiftRows);
  } catch (...) {
    // The rebuild is one unit of work: a failure leaves the month as it was, so the grids
    // show that month again before the error is shown.
    try {
      // The reopen is guarded so that its own failure cannot replace the rebuild's error, which
      // the bare throw then passes on.
      OpenGrids();
    } catch (...) {
    }
    throw;
  }
  OpenGrids();
}

// Only mnth and yea are set here. The query is left open, and each caller closes it through
// TClosedAtEnd.
TADOQuery* TForm19::OpenPrintQuery() {
  TADOQuery* q = Form15->H_Tabel;
  q->Close();
  q->ParamByName(QStringLiteral("mnth"))->Value = Month();
  q->ParamByName(QStringLiteral("yea"))->Value = Year();
  q->Open();
  return q;
}

void TForm19::Button6Click() {
  const platform::TClosedAtEnd closed(OpenPrintQuery());
  // The print caption reads as month name, year and "г.", for example "Март 2024 г.".
  Form15->QRLabel33 = ComboBox1->currentText() + QLatin1Char(' ') + ComboBox2->currentText() + QStringLiteral(" г.");
  Form15->Preview();
}

void TForm19::Button2Click() {
  // The count of the last export stays on the button until the window is shown again or closed.
  platform::TExportProgress progress(Button2, true);
  TADOQuery* q = OpenPrintQuery();
  const platform::TClosedAtEnd closed(q);
  // On -1 the workbook did not open; the guard still closes the query on return. The sheet stays
  // hidden while it is filled.
  if (Excel.OpenWorkbook(QString()) == -1) return;
  Excel.SetVisible(false);
  const int total = q->RecordCount();
  progress.Step(0, total);

  const TExcelFormat heading{.asText = true, .bold = true};
  Excel.WriteCell(1, 1, 1, ComboBox1->currentText() + QLatin1Char(' ') + ComboBox2->currentText(), heading);
  Excel.WriteCell(1, 1, 2, QStringLiteral("Фамилия И.О."), heading);
  // Day numbers coloured as the grids colour their titles: days off red, days past the month silver.
  monthchoice::WriteDayTitles(Excel, 1, 2, 2, dayMarks_);
  Excel.WriteCell(1, 33, 2, QStringLiteral("Итого"), heading);

  int row = 3;
  // row starts at 3, so row-2 counts the records written: after the first record the step is 1 of
  // total.
  for (q->First(); !q->Eof(); q->Next(), ++row) {
    Excel.WriteCell(1, 1, row, q->FieldByName(QStringLiteral("fio")).AsString(), {.asText = true});
    qlonglong sum = 0;
    for (int d = 1; d <= 31; ++d) {
      // The export reads the query's sd fields, adds them up as 64-bit integers and writes the sum
      // to column 33.
      const platform::TField day = q->FieldByName(QStringLiteral("sd%1").arg(d));
      sum += day.AsLargeInt();
      Excel.WriteCell(1, d + 1, row, day.AsString(), TExcelFormat{});
    }
    Excel.WriteCell(1, 33, row, QString::number(sum), TExcelFormat{});
    progress.Step(row - 2, total);
  }
  Excel.LayOutSheet(1, 2, 1);
  Excel.SetVisible(true);
}
