/*
 * Shows the piece-work timesheets. One window serves four modes, each bound to its own query, with
 * a column per day of the month plus the day/night mark, money, hours and money per hour. OpenMode
 * picks the mode's query, caption and visible columns. SelectMonth then reads the month into that
 * query and into Footer, which fills the four money labels. TDayMarks, set for the chosen month,
 * colours day titles and cells and hides the days the month lacks. The window can also rebuild the
 * month's type rows with progress and export the current mode to a spreadsheet.
 */
#include "timesheet/piecework_timesheet_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

#include "db/hours_grid.h"
#include "db/piecework_timesheet_sql.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "timesheet/month_choice.h"

using platform::TADOQuery;
using platform::TCellStyle;
using platform::TColumn;

TForm27* Form27 = nullptr;

namespace {

// These are the three summary columns on the right, which DrawCell paints on the total background.
bool IsTotalField(const QString& field) {
  return field == QLatin1String("f_price") || field == QLatin1String("i_time") ||
         field == QLatin1String("average_price");
}

}  // namespace

TForm27::TForm27(QWidget* parent) : TForm(parent) {
  // A fixed frame with only the close icon.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("Табель сделка (27)"));
  H_Tabel0 = new TADOQuery(this, sqltext::H_Tabel0());
  H_Tabel7777 = new TADOQuery(this, sqltext::H_Tabel_Type(7777));
  H_Tabel7778 = new TADOQuery(this, sqltext::H_Tabel_Type(7778));
  H_Tabel_all = new TADOQuery(this, sqltext::H_Tabel_all());
  Footer = new TADOQuery(this, sqltext::PieceworkFooter());
  q_year = new TADOQuery(this, hoursgrid::YearsStatement());
  // ActiveTable starts on the piece-work query, so the first OpenMode always has a query to close.
  ActiveTable = H_Tabel0;
  CreateLayout();
}

TForm27::~TForm27() {
  if (Form27 == this) Form27 = nullptr;
}

void TForm27::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);

  DBGrid = new platform::TDBGrid(this);
  DBGrid->setObjectName(QStringLiteral("DBGrid"));
  DBGrid->setAlternatingRowColors(false);
  QVector<TColumn> columns;
  TColumn fio;
  fio.field = QStringLiteral("fio");
  fio.title = QStringLiteral("Фамилия И. О.");
  // kNameWidth is only the starting width: SelectMonth widens the name column by the room of the
  // hidden day columns.
  fio.width = kNameWidth;
  columns << fio;
  TColumn night;
  night.field = QStringLiteral("s_night");
  night.width = 34;
  columns << night;
  for (int d = 1; d <= 31; ++d) {
    TColumn c;
    c.field = QStringLiteral("d%1").arg(d);
    c.title = QString::number(d);
    c.width = 26;
    c.alignment = Qt::AlignCenter;
    // Titles of days off in red; of days the month lacks (their columns hidden), in silver.
    c.headerStyle = [this, d](TCellStyle& style) { dayMarks_.StyleTitle(d, style); };
    columns << c;
  }
  // Money with two places, hours as they are.
  const auto total = [](const char* field, const char* title, int minDecimals) {
    TColumn c;
    c.field = QLatin1String(field);
    c.title = QString::fromUtf8(title);
    c.width = 80;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.minDecimals = minDecimals;
    c.maxDecimals = 2;
    return c;
  };
  // Hours show no decimals when whole and at most two otherwise; money always shows two.
  columns << total("f_price", "Итого (р.)", 2) << total("i_time", "Итого (ч.)", 0)
          << total("average_price", "Час (р.)", 2);
  DBGrid->SetColumns(columns);
  // The name (and the day/night mark) stays in view while the days scroll.
  DBGrid->FreezeThrough(QStringLiteral("s_night"));
  DBGrid->SetHintColumnsWidth(true);
  // Every cell the grid draws gets its colours from DrawCell.
  DBGrid->SetOnDrawColumnCell(
      [this](const QString& field, int recNo, TCellStyle& style) { DrawCell(field, recNo, style); });
  root->addWidget(DBGrid, 1);

  auto* footer = new QHBoxLayout();
  // Each footer figure is a plain caption followed by a bold value label, returned so ShowFooter
  // can fill it later.
  const auto value = [&](const char* caption) {
    footer->addWidget(new QLabel(QString::fromUtf8(caption), this));
    auto* label = new QLabel(this);
    label->setMinimumWidth(90);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    footer->addWidget(label);
    return label;
  };
  // DBText4 to DBText1 show the average piece-work, maintenance, piece-work and total money,
  // filled from price8, price7, price and all_price.
  DBText4 = value("Ср. сдел.:");
  DBText3 = value("Хоз. работы:");
  DBText2 = value("Сделка:");
  DBText1 = value("Итого:");
  footer->addStretch();
  root->addLayout(footer);

  auto* bar = new QHBoxLayout();
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(monthchoice::MonthNames());
  bar->addWidget(ComboBox1);
  cb_year = new platform::TDBLookupComboBox(this);
  cb_year->SetListSource(q_year, QStringLiteral("year"), QStringLiteral("year"));
  cb_year->setMinimumWidth(80);
  bar->addWidget(cb_year);
  // Both lists react only to a user's choice (activated), wrapped by platform::Guarded.
  connect(ComboBox1, &QComboBox::activated, this, platform::Guarded(this, &TForm27::ComboBox1Change));
  connect(cb_year, &QComboBox::activated, this, platform::Guarded(this, &TForm27::cb_yearCloseUp));
  Button3 = platform::AddButton(bar, this, QStringLiteral("Перестроить"), &TForm27::Button3Click);
  // The bar stays hidden until RebuildWithProgress shows it for a rebuild.
  PB = new QProgressBar(this);
  PB->setMinimum(1);
  PB->hide();
  bar->addWidget(PB, 1);
  bar->addStretch();
  Button5 = platform::AddButton(bar, this, QStringLiteral("Обновить"), &TForm27::Button5Click);
  Button2 = platform::AddButton(bar, this, QStringLiteral("Excel"), &TForm27::Button2Click);
  Button2->setMinimumWidth(130);  // room for "Excel (k из N)"
  Button1 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm27::Button1Click);
  root->addLayout(bar);

  ResizeToContents(600);
}

void TForm27::DrawCell(const QString& field, int recNo, TCellStyle& style) const {
  if (IsTotalField(field)) {
    style.background = TotalColor();
    return;
  }
  const int day = monthchoice::DayOfField(field);
  if (day == 0) return;
  Q_UNUSED(recNo);
  // Past the month's end, the text takes the grid's base colour, so any value there blends into
  // the background; weekend days are drawn red.
  if (dayMarks_.PastMonthEnd(day))
    style.foreground = DBGrid->palette().color(QPalette::Base);
  else if (dayMarks_.Weekend(day))
    style.foreground = WeekendColor();
}

int TForm27::Month() const { return ComboBox1->currentIndex() + 1; }

int TForm27::Year() const { return cb_year->KeyValue().toInt(); }

void TForm27::SetYear(int year) { cb_year->SetKeyValue(year); }

void TForm27::OpenMode(int mode, const QDate& today) {
  struct Setup {
    int mode;
    const char* caption;
    TADOQuery* query;
    int nameWidth;
    bool night, hourly;
  };
  const Setup setups[] = {
      {kPiecework, "Табель сделка (27)", H_Tabel0, kNameWidthPiecework, false, true},
      {kMaintenance, "Табель хоз. работы (27)", H_Tabel7777, kNameWidth, true, true},
      {kAveragePiecework, "Табель ср. сдельная (27)", H_Tabel7778, kNameWidth, true, true},
      {kGeneral, "Общий табель (27)", H_Tabel_all, kNameWidthGeneral, false, false},
  };
  const Setup* s = nullptr;
  // The table is searched by mode. An unknown mode throws before anything in the window changes.
  for (const Setup& c : setups)
    if (c.mode == mode) s = &c;
  if (!s) throw std::invalid_argument("TForm27: unknown mode");
  if (ActiveTable) ActiveTable->Close();
  // Tag keeps the mode for FooterMoneyField and the export.
  Tag = mode;
  setWindowTitle(QString::fromUtf8(s->caption));
  ActiveTable = s->query;
  DBGrid->SetDataSet(ActiveTable);
  baseNameWidth_ = s->nameWidth;
  // Only maintenance and average piece work show the night column; only the general timesheet
  // hides money per hour.
  DBGrid->SetColumnVisible(QStringLiteral("s_night"), s->night);
  DBGrid->SetColumnVisible(QStringLiteral("average_price"), s->hourly);
  {
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(today.month() - 1);
  }
  q_year->Close();
  // The workstation's year is listed even before the grid has rows for it.
  q_year->ParamByName(QStringLiteral("this_year"))->Value = QDate::currentDate().year();
  q_year->Open();
  // Month and year are taken from the today argument, while the year list's this_year comes from
  // the workstation's current date.
  SetYear(today.year());
  SelectMonth();
  // The mode's columns decide the width.
  ResizeToContents(height());
}

int TForm27::ShowMode(int mode) {
  OpenMode(mode);
  const int result = ShowModal();
  // After the modal run, the queries are closed and the name width and both optional columns are
  // put back, so every mode starts from the same column set.
  ActiveTable->Close();
  q_year->Close();
  baseNameWidth_ = kNameWidth;
  DBGrid->SetColumnWidth(QStringLiteral("fio"), kNameWidth);
  DBGrid->SetColumnVisible(QStringLiteral("s_night"), true);
  DBGrid->SetColumnVisible(QStringLiteral("average_price"), true);
  return result;
}

void TForm27::FormActivate() { Button2->setText(QStringLiteral("Excel")); }

void TForm27::reject() {
  platform::RunGuarded([this] { Button1Click(); });
}

void TForm27::Button1Click() {
  Button2->setText(QStringLiteral("Excel"));
  Close(platform::mrCancel);
}

void TForm27::ComboBox1Change() { SelectMonth(); }

void TForm27::cb_yearCloseUp() { SelectMonth(); }

void TForm27::SelectMonth() {
  // Skipped until a mode is open and both month and year are chosen.
  if (!ActiveTable || ComboBox1->currentIndex() < 0 || Year() <= 0) return;
  ActiveTable->Close();
  const QDate first(Year(), Month(), 1);
  const QDate next = first.addMonths(1);
  // For June 2024: i_month is 6, i_year is 2024, d_date2 is 2024-06-01 and d_date1 is 2024-07-01.
  // Footer takes the same two dates.
  ActiveTable->ParamByName(QStringLiteral("i_month"))->Value = Month();
  ActiveTable->ParamByName(QStringLiteral("i_year"))->Value = Year();
  ActiveTable->ParamByName(QStringLiteral("d_date2"))->Value = first;
  ActiveTable->ParamByName(QStringLiteral("d_date1"))->Value = next;
  // The days are marked first: the grid draws by them as soon as its lines arrive.
  dayMarks_.SetMonth(first.month(), first.year());
  const int days = dayMarks_.Days();
  for (int d = 1; d <= 31; ++d) DBGrid->SetColumnVisible(QStringLiteral("d%1").arg(d), d <= days);
  // The room of the hidden days goes to the name column: a 28-day month adds 3 × kHiddenDayWidth
  // to the mode's base width.
  DBGrid->SetColumnWidth(QStringLiteral("fio"), baseNameWidth_ + kHiddenDayWidth * (31 - days));
  // The header is repainted so the day titles recolour for the new month.
  DBGrid->horizontalHeader()->viewport()->update();
  ActiveTable->Open();

  Footer->Close();
  Footer->ParamByName(QStringLiteral("d_date2"))->Value = first;
  Footer->ParamByName(QStringLiteral("d_date1"))->Value = next;
  Footer->Open();
  ShowFooter();
}

void TForm27::ShowFooter() {
  const auto text = [this](const char* field) {
    // Each figure is shown with exactly two decimals.
    return platform::DisplayText(Footer->FieldByName(QLatin1String(field)).Value(), 2, 2);
  };
  DBText4->setText(text("price8"));
  DBText3->setText(text("price7"));
  DBText2->setText(text("price"));
  DBText1->setText(text("all_price"));
}

void TForm27::Button5Click() {
  // Only the grid's query is read again; the footer labels keep their figures.
  ActiveTable->Close();
  ActiveTable->Open();
}

void TForm27::Button3Click() {
  ActiveTable->Close();
  try {
    // Rebuilds the type rows of the chosen month. The grid's query stays closed during the rebuild
    // and is reopened after it.
    monthchoice::RebuildWithProgress(PB, Month(), Year(), hoursgrid::RebuildTypeRows);
  } catch (...) {
    // The rebuild is one unit of work: a failure leaves the month as it was, so the month
    // is shown again before the error is.
    try {
      ActiveTable->Open();
    } catch (...) {
    }
    throw;
  }
  ActiveTable->Open();
}

// The footer's figure of the money the mode lists: the journal's for piece work, the hours'
// of their kind, all of them for the general timesheet.
QString TForm27::FooterMoneyField() const {
  switch (Tag) {
    case kMaintenance: return QStringLiteral("price7");
    case kAveragePiecework: return QStringLiteral("price8");
    case kGeneral: return QStringLiteral("all_price");
    default: return QStringLiteral("price");
  }
}

void TForm27::Button2Click() {
  // The count of the last export stays on the button until the window is shown again or closed.
  platform::TExportProgress progress(Button2, true);
  TADOQuery* q = ActiveTable;
  // The lines are read by number, so the grid's current line stays where it is.
  if (Excel.OpenWorkbook(QString()) == -1) return;
  Excel.SetVisible(false);
  // Progress example: 10 lines give a total of 11. The bar steps from 0 through 10 and ends at 11
  // after the totals row.
  const int lines = q->RecordCount();
  const int total = lines + 1;  // and the totals row
  progress.Step(0, total);
  // hourly and night mirror the column visibility that OpenMode sets for the mode.
  const bool hourly = Tag != kGeneral;
  const bool night = Tag == kMaintenance || Tag == kAveragePiecework;

  // The columns in the grid's order: name, day or night, the days, money, hours, money per hour.
  constexpr int kMoney = 34, kHours = 35, kHourly = 36;
  const TExcelFormat heading{.asText = true, .bold = true};
  const TExcelFormat money{.numberFormat = TExcelExport::kMoneyFormat};
  Excel.WriteCell(1, 1, 1, ComboBox1->currentText() + QLatin1Char(' ') + QString::number(Year()), heading);
  Excel.WriteCell(1, 1, 2, QStringLiteral("Фамилия И.О."), heading);
  monthchoice::WriteDayTitles(Excel, 1, 2, 3, dayMarks_);
  Excel.WriteCell(1, kMoney, 2, QStringLiteral("Итого (р.)"), heading);
  Excel.WriteCell(1, kHours, 2, QStringLiteral("Итого (ч.)"), heading);
  if (hourly) Excel.WriteCell(1, kHourly, 2, QStringLiteral("Час (р.)"), heading);

  // Each sheet column's field found once, not once per line.
  struct Column {
    int column;
    int field;
    TExcelFormat format;
  };
  QVector<Column> columns;
  const auto add = [&](int column, const QString& name, const TExcelFormat& format) {
    const int field = q->FieldIndex(name);
    if (field < 0) q->FieldAt(1, name);  // fails as reading the missing field by name does
    columns.append({column, field, format});
  };
  // With no lines, no field is looked up, so an empty month exports only the titles and the totals
  // row.
  if (lines > 0) {
    add(1, QStringLiteral("fio"), {.asText = true});
    if (night) add(2, QStringLiteral("s_night"), {.asText = true});
    for (int d = 1; d <= 31; ++d) add(d + 2, QStringLiteral("d%1").arg(d), TExcelFormat{});
    add(kMoney, QStringLiteral("f_price"), money);
    add(kHours, QStringLiteral("i_time"), TExcelFormat{});
    if (hourly) add(kHourly, QStringLiteral("average_price"), money);
  }
  for (int recNo = 1; recNo <= lines; ++recNo) {
    // Rows 1 and 2 hold the title and headings, so the first record lands in row 3; ValueAt counts
    // records from 0.
    const int row = recNo + 2;
    for (const Column& c : columns) Excel.WriteValue(1, c.column, row, q->ValueAt(recNo - 1, c.field), c.format);
    progress.Step(recNo, total);
  }
  // The totals row carries the month's money as the window's footer shows it.
  const int totals = lines + 3;
  // With 10 lines the records fill rows 3 to 12 and the totals go to row 13.
  Excel.WriteCell(1, 1, totals, QStringLiteral("Итого:"), heading);
  // FooterMoneyField picks the footer figure matching the mode; its text is written with the money
  // format.
  Excel.WriteCell(1, kMoney, totals, Footer->FieldByName(FooterMoneyField()).AsString(),
                  {.bold = true, .numberFormat = TExcelExport::kMoneyFormat});
  progress.Step(total, total);
  Excel.LayOutSheet(1, 2, 1);
  Excel.SetVisible(true);
}
