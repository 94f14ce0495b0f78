#include "timesheet/group_timesheet_window.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

#include "db/grouped_timesheet_sql.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "reports/excel_export.h"
#include "db/hours_grid.h"
#include "timesheet/month_choice.h"
#include "timesheet/shift_timesheet_window.h"

using platform::TADOQuery;
using platform::TCellStyle;
using platform::TColumn;

TForm31* Form31 = nullptr;

TForm31::TForm31(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Табель по номенклатурным группам (31)"));
  H_Tabel_7777 = new TADOQuery(this, sqltext::H_TabelByGroup(kMaintenance));
  H_Tabel_7778 = new TADOQuery(this, sqltext::H_TabelByGroup(kAveragePiecework));
  q_year = new TADOQuery(this, hoursgrid::YearsStatement());
  CreateLayout();
}

TForm31::~TForm31() {
  if (Form31 == this) Form31 = nullptr;
}

void TForm31::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  DBGridEh1 = new platform::TGroupedGrid(this);
  DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
  QVector<TColumn> columns;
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

int TForm31::Month() const { return ComboBox1->currentIndex() + 1; }

int TForm31::Year() const { return cb_year->KeyValue().toInt(); }

void TForm31::MarkDays() {
  dayMarks_.SetMonth(Month(), Year());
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
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(today.month() - 1);
  }
  q_year->Close();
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
  CloseTables();
  return result;
}

void TForm31::reject() {
  platform::RunGuarded([this] { Button1Click(); });
}

void TForm31::Button1Click() { Close(platform::mrCancel); }

void TForm31::ComboBox1Change() {
  if (!ActiveTable || ComboBox1->currentIndex() < 0 || Year() <= 0) return;
  const auto [first, next] = monthchoice::MonthBounds(Month(), Year());
  MarkDays();
  ActiveTable->Close();
  ActiveTable->ParamByName(QStringLiteral("i_month"))->Value = Month();
  ActiveTable->ParamByName(QStringLiteral("i_year"))->Value = Year();
  for (int n : {2, 4, 6, 8}) ActiveTable->ParamByName(QStringLiteral("d_date%1").arg(n))->Value = first;
  for (int n : {1, 3, 5, 7}) ActiveTable->ParamByName(QStringLiteral("d_date%1").arg(n))->Value = next;
  ActiveTable->Open();
}

void TForm31::Button5Click() {
  if (ActiveTable) ActiveTable->Requery();
}

void TForm31::Button2Click() {
  if (!ActiveTable || !ActiveTable->Active()) return;
  platform::TExportProgress progress(Button2);
  TADOQuery* q = ActiveTable;
  const int remembered = q->RecNo();
  // A fresh export each time; the last one stays readable.
  Excel = std::make_unique<TExcelExport>();
  TExcelExport& excel = *Excel;
  if (excel.OpenWorkbook(QString()) == -1) return;  // the messages are shown; the grid stays
  excel.SetVisible(false);
  const int total = q->RecordCount();
  progress.Step(0, total);

  excel.WriteCell(1, 1, 1, ComboBox1->currentText() + QLatin1Char(' ') + QString::number(Year()), true, true, true);
  excel.WriteCell(1, 1, 2, Tag == kAveragePiecework ? QStringLiteral("СР. СДЕЛЬНАЯ") : QStringLiteral("ХОЗ. РАБОТЫ"),
                  true, true, true);
  excel.WriteCell(1, 2, 2, QStringLiteral("Фамилия И.О."), true, true, true);
  for (int d = 1; d <= 31; ++d) excel.WriteCell(1, d + 3, 2, QString::number(d), false, true, true);
  excel.WriteCell(1, 35, 2, QStringLiteral("Итого (ч.)"), true, true, true);
  excel.WriteCell(1, 36, 2, QStringLiteral("Итого (р.)"), true, true, true);
  excel.WriteCell(1, 37, 2, QStringLiteral("Час (р.)"), true, true, true);

  // The grid does not follow the lines being written.
  std::optional<QSignalBlocker> gridStill(std::in_place, q);
  q->First();
  const auto field = [q](const char* name) { return q->FieldByName(QLatin1String(name)); };
  excel.WriteCell(1, 1, 3, q->IsEmpty() ? QString() : field("s_nom").AsString().trimmed(), true, true, true);
  QVariant group = q->IsEmpty() ? QVariant() : field("id_nom").Value();
  qlonglong groupMoney = 0, grandMoney = 0;  // in hundredths: the totals add exactly
  int row = 4;
  const auto footer = [&] {
    excel.WriteCell(1, 2, row, QStringLiteral("ИТОГО:"), true, true, true);
    excel.WriteCell(1, 36, row, monthchoice::MoneyText(groupMoney), false, true, true);
    grandMoney += groupMoney;
    ++row;
  };
  for (; !q->Eof(); q->Next()) {
    if (field("id_nom").Value() != group) {
      footer();
      excel.WriteCell(1, 1, row, field("s_nom").AsString().trimmed(), true, true, true);
      group = field("id_nom").Value();
      ++row;
    }
    excel.WriteCell(1, 2, row, field("fio").AsString().trimmed(), true, true, false);
    excel.WriteCell(1, 3, row, field("s_night").AsString(), true, true, false);
    for (int d = 1; d <= 31; ++d)
      excel.WriteCell(1, d + 3, row, q->FieldByName(QStringLiteral("d%1").arg(d)).AsString(), false, true, false);
    excel.WriteCell(1, 35, row, field("i_time").AsString(), false, true, false);
    excel.WriteCell(1, 36, row, field("f_price").AsString(), false, true, false);
    excel.WriteCell(1, 37, row, field("average_price").AsString(), false, true, false);
    groupMoney = monthchoice::Cents(field("f_price_nom").Value());
    ++row;
    progress.Step(row - 3, total);
  }
  footer();
  excel.WriteCell(1, 1, row, QStringLiteral("ИТОГО:"), true, true, true);
  excel.WriteCell(1, 36, row, monthchoice::MoneyText(grandMoney), false, true, true);
  excel.SetVisible(true);
  gridStill.reset();
  q->SetRecNo(remembered);
}
