/*
 * Implements TForm18, a modal window in which a period and a product kind are chosen before
 * printing one of four report templates or exporting produced pieces to a spreadsheet. The
 * constructor builds the kind radio group, the two date boxes and six buttons whose clicks run
 * guarded. Each print button passes a global report template to PrintReport. PrintReport closes
 * the template's queries, sets the period and the kind filter, reopens them, sets the title and
 * shows the preview, and the queries are closed again when it returns. The Excel button runs its
 * own query, XLS_Rep, and writes one spreadsheet row per record.
 */
#include "reports/summary_reports_window.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "db/sql_texts.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/export_progress.h"
#include "platform/number_text.h"
#include "platform/sql_quote.h"
#include "reports/detailed_product_report.h"
#include "reports/detailed_worker_report.h"
#include "reports/excel_export.h"
#include "reports/product_report.h"
#include "reports/worker_report.h"

using platform::TADOQuery;

TForm18* Form18 = nullptr;

TForm18::TForm18(QWidget* parent) : platform::TForm(parent) {
  setWindowTitle(QStringLiteral("Отчеты (8)"));
  XLS_Rep = new TADOQuery(this, sqltext::XLS_RepProduced());

  auto* root = new QVBoxLayout(this);
  RadioGroup1 = new QGroupBox(QStringLiteral("Вид продукции"), this);
  auto* kinds = new QVBoxLayout(RadioGroup1);
  const char* items[] = {"Все", "Готовая продукция", "Заготовки"};
  for (int i = 0; i < 3; ++i) {
    RadioGroup1Items[i] = new QRadioButton(QString::fromUtf8(items[i]), RadioGroup1);
    kinds->addWidget(RadioGroup1Items[i]);
  }
  // KindAll starts checked, so ProductKind normally finds a checked item.
  RadioGroup1Items[KindAll]->setChecked(true);
  root->addWidget(RadioGroup1);

  auto* period = new QGroupBox(QStringLiteral("Период отбора"), this);
  auto* dates = new QHBoxLayout(period);
  DTPicker1 = new QDateEdit(period);
  DTPicker2 = new QDateEdit(period);
  platform::SetUpDateBox(DTPicker1);
  platform::SetUpDateBox(DTPicker2);
  dates->addWidget(new QLabel(QStringLiteral("с"), period));
  dates->addWidget(DTPicker1);
  dates->addWidget(new QLabel(QStringLiteral("по"), period));
  dates->addWidget(DTPicker2);
  root->addWidget(period);

  // Each button has autoDefault off so that it does not become the default button when focused;
  // its handler runs through platform::Guarded.
  const auto button = [this, root](const char* text, void (TForm18::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setAutoDefault(false);
    root->addWidget(b);
    connect(b, &QPushButton::clicked, this, platform::Guarded(this, handler));
    return b;
  };
  Button4 = button("Отчет по рабочим", &TForm18::Button4Click);
  Button2 = button("Отчет по продукции", &TForm18::Button2Click);
  Button1 = button("Детальный отчет по рабочим", &TForm18::Button1Click);
  Button3 = button("Детальный отчет по продукции", &TForm18::Button3Click);
  Button6 = button("Excel (0 из 0)", &TForm18::Button6Click);
  Button5 = button("Выход", &TForm18::Button5Click);
  // The window gets a fixed size: what the layout asks for, but at least 300 pixels wide.
  setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

TForm18::~TForm18() = default;

// Today 15.03.2025 gives 01.02.2025 and 01.03.2025, and today 10.01.2025 gives 01.12.2024 and
// 01.01.2025, because addMonths crosses the year. The end is the first day of today's month.
QPair<QDate, QDate> TForm18::PreviousMonth(const QDate& today) {
  const QDate to(today.year(), today.month(), 1);
  return {to.addMonths(-1), to};
}

int TForm18::ShowForToday(const QDate& today) {
  const auto [from, to] = PreviousMonth(today);
  SetPeriod(from, to);
  return ShowModal();
}

QDate TForm18::FromDate() const { return DTPicker1->date(); }
QDate TForm18::ToDate() const { return DTPicker2->date(); }

void TForm18::SetPeriod(const QDate& from, const QDate& to) {
  DTPicker1->setDate(from);
  DTPicker2->setDate(to);
}

// The items are created in the order of the Kind values, so the index of the first checked item is
// its Kind; KindAll is returned if none is checked.
int TForm18::ProductKind() const {
  for (int i = 0; i < 3; ++i)
    if (RadioGroup1Items[i]->isChecked()) return i;
  return KindAll;
}

// kind must be 0..2, since it indexes the array unchecked.
void TForm18::SetProductKind(int kind) { RadioGroup1Items[kind]->setChecked(true); }

// Filters on naimen, with 0 for finished products and 1 for blanks. For KindAll, filtering is
// switched off, so a filter left over from an earlier print or export does not apply.
void TForm18::ApplyKindFilter(TADOQuery* query) const {
  switch (ProductKind()) {
    case KindFinished:
      query->SetFilter(QStringLiteral("naimen=0"));
      query->SetFiltered(true);
      break;
    case KindBlanks:
      query->SetFilter(QStringLiteral("naimen=1"));
      query->SetFiltered(true);
      break;
    default:
      query->SetFiltered(false);
  }
}

void TForm18::PrintReport(TReportTemplate* report, const QString& name) {
  // Closing first lets the new parameter values take effect on Open. The guards are built after
  // Close so that they close the queries when the method returns, also when Open or Preview
  // throws.
  report->Close();
  const platform::TClosedAtEnd closed(report->Query);
  std::optional<platform::TClosedAtEnd> valuesClosed;
  if (report->Values) valuesClosed.emplace(report->Values);
  report->SetPeriod(FromDate(), ToDate());
  // Only the lines query is filtered; Values is left unfiltered.
  ApplyKindFilter(report->Query);
  report->Open();
  // The title is set after Open and before Preview, whose layout builds the bands from it.
  report->Title = ReportTitle(name, FromDate(), ToDate(), ProductKind());
  report->Preview();
}

// Example: name "Отчет по продукции", from 01.11.2026, to 01.12.2026 and KindBlanks print "по
// 30.11.2026" followed by the kind text of naimen 1 in brackets. The end is shown a day earlier
// because the period excludes to, and the three leading blanks are part of the title.
QString TForm18::ReportTitle(const QString& name, const QDate& from, const QDate& to, int kind) {
  QString title = QStringLiteral("   %1 за период с %2 по %3")
                      .arg(name, platform::DateText(from), platform::DateText(to.addDays(-1)));
  // The kind as the product kind column names it (naimen 0: finished products, 1: blanks).
  if (kind == KindFinished || kind == KindBlanks)
    title += QStringLiteral(" (%1)").arg(sqltext::KindText(kind == KindFinished ? 0 : 1));
  return title;
}

void TForm18::Button4Click() { PrintReport(Form16, QStringLiteral("Отчет по рабочим")); }
void TForm18::Button2Click() { PrintReport(Form17, QStringLiteral("Отчет по продукции")); }
void TForm18::Button1Click() { PrintReport(Form20, QStringLiteral("Детальный отчет по рабочим")); }
void TForm18::Button3Click() { PrintReport(Form21, QStringLiteral("Детальный отчет по продукции")); }

// Writes the period's rows to sheet 1 of a new workbook: a bold header row, then one row per
// record starting at row 2, with progress reported on Button6. XLS_Rep is closed again on every
// return.
void TForm18::Button6Click() {
  TExcelExport& excel = SharedExcelExport();
  platform::TExportProgress progress(Button6, true);
  const platform::TClosedAtEnd closed(XLS_Rep);

  XLS_Rep->Close();
  XLS_Rep->ParamByName(QStringLiteral("data1"))->Value = FromDate();
  XLS_Rep->ParamByName(QStringLiteral("data2"))->Value = ToDate();
  ApplyKindFilter(XLS_Rep);
  XLS_Rep->Open();
  // When OpenWorkbook returns -1, the export ends before anything is written; the guard still
  // closes the query.
  if (excel.OpenWorkbook(QString()) == -1) return;
  const int total = XLS_Rep->RecordCount();
  Button6->setText(QStringLiteral("Excel (0 из %1)").arg(total));
  const QStringList titles{QStringLiteral("Наименование"), QStringLiteral("Операция"), QStringLiteral("Вид продукции"),
                           QStringLiteral("Коробки"), QStringLiteral("Кол-во")};
  for (int c = 0; c < titles.size(); ++c) excel.WriteCell(1, c + 1, 1, titles[c], {.bold = true});

  int row = 2;
  for (XLS_Rep->First(); !XLS_Rep->Eof(); XLS_Rep->Next(), ++row) {
    const auto field = [this](const char* name) { return XLS_Rep->FieldByName(QLatin1String(name)); };
    const int color = field("color").AsInteger();
    QString operation = field("vid").AsString();
    // Colour 1 appends " (грунт)", a higher code appends the number, and 0 or below leaves the
    // operation unchanged. For example, color 7 appends " (цвет: 7)".
    if (color == 1)
      operation += QStringLiteral(" (грунт)");
    else if (color > 1)
      operation += QStringLiteral(" (цвет: %1)").arg(color);
    excel.WriteCell(1, 1, row, field("nom").AsString());
    excel.WriteCell(1, 2, row, operation);
    excel.WriteCell(1, 3, row, sqltext::KindText(field("naimen").AsInteger()));
    excel.WriteCell(1, 4, row, platform::FixedText(field("mass").AsFloat(), 0, 10));
    // The quantity is rounded to the nearest integer, so 12.5 gives 13.
    excel.WriteCell(1, 5, row, QString::number(qRound64(field("kolvo").AsFloat())));
    // row - 1 is the number of records written so far, so the first record reports 1 of total.
    progress.Step(row - 1, total);
  }
  excel.LayOutSheet(1, 1, 1);
  excel.SetVisible(true);
}

// Closing with mrCancel ends the modal run.
void TForm18::Button5Click() { Close(platform::mrCancel); }

// Escape runs the same Exit handler, guarded like the buttons.
void TForm18::reject() {
  platform::RunGuarded([this] { Button5Click(); });
}
