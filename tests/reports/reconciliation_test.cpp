// One month, one figure: on a generated month with many fractional prices and two workers of
// one name, each worker's pay and the month's total are the same to the kopeck in the
// journal's lines, the piecework and general timesheets with their footers and exports, the
// payroll timesheet with its export, both worker reports as laid out and as written to PDF.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "db/data_module.h"
#include "db/hours_grid.h"
#include "platform/report_paint.h"
#include "platform/grouped_grid.h"
#include "platform/lookup_combo.h"
#include "platform/workbook.h"
#include "reports/detailed_worker_report.h"
#include "reports/worker_report.h"
#include "tests/support/app_fixture.h"
#include "timesheet/payroll_timesheet_window.h"
#include "timesheet/piecework_timesheet_window.h"

namespace {

// March 2024. Workers 101..106, 105 and 106 both "Сидоров С.С."; three products in two
// nomenclature groups, priced at four fractional prices; for every worker and weekday a few
// positions of fractional price, quantity and defects, and some hours of maintenance and
// average piecework at fractional hourly prices, in both groups, by day and by night.
const char* kMonth = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0), (200, 'Панели', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values
  (100, 'КП-12', 6, 1, 100), (101, 'КП-14', 6, 1, 100), (200, 'ПН-1', 6, 1, 200);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка'), (101, 'Сварка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values
  (100, 100, 100, 0, 1), (101, 101, 101, 0, 1), (102, 100, 200, 1, 1), (103, 101, 200, 0, 1);
insert into accounts_dep.norm(o_id, norma, price, prize) select id, 10, 1, 0 from accounts_dep.oper where id >= 100;
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Андреев А.А.', 'цех'),
  (102, 'Борисов Б.Б.', 'цех'), (103, 'Волков В.В.', 'цех'), (104, 'Громов Г.Г.', 'цех'),
  (105, 'Сидоров С.С.', 'цех'), (106, 'Сидоров С.С.', 'цех');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time)
select d, 1 + (w + n) % 3, w, (array[100, 101, 200, 200])[o - 99], o,
       (array[1.2345, 0.3333, 7.777, 2.005])[1 + (w * 7 + n * 3 + extract(day from d)::int) % 4],
       3 + (w * 11 + n * 5 + extract(day from d)::int * 3) % 47, (w + n + extract(day from d)::int) % 3,
       n, 1 + (w + n) % 4
  from generate_series(date '2024-03-01', date '2024-03-31', interval '1 day') d,
       generate_series(101, 106) w, generate_series(0, 2) n,
       lateral (select 100 + (w + n * 2 + extract(day from d)::int) % 4 as o) op
 where extract(isodow from d) < 6 and (w + n + extract(day from d)::int) % 5 <> 0;
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price, i_night)
select w, 7777 + (w + extract(day from d)::int) % 2, (array[100, 200])[1 + extract(day from d)::int % 2], d, 3, 2024,
       1 + (w + extract(day from d)::int) % 5, (array[33.333, 12.345, 150.005])[1 + w % 3],
       (w + extract(day from d)::int) % 2
  from generate_series(date '2024-03-01', date '2024-03-31', interval '1 day') d, generate_series(101, 106) w
 where (w * 3 + extract(day from d)::int) % 7 = 0;
)sql";

using Cents = qlonglong;
using PerWorker = std::map<qlonglong, Cents>;

// A money figure as the windows and reports show it ("1 234,56", "1234.56") in kopecks.
Cents Kopecks(QString text) {
  text.remove(QChar(u' ')).remove(QChar(0xA0)).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = text.toDouble(&ok);
  EXPECT_TRUE(ok) << text.toStdString();
  return qRound64(v * 100);
}
Cents Kopecks(const QVariant& v) { return Kopecks(v.toString()); }

class ReconciliationTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kMonth);
    hoursgrid::RebuildShiftRows(3, 2024);
    hoursgrid::RebuildTypeRows(3, 2024);
  }
  // The month's pay per worker as the one rule gives it, from the journal and the hours.
  PerWorker Expected(bool withHours) {
    PerWorker pay;
    const QString sql = QStringLiteral(
        "select w, sum(m)::text from (select w_id w, round((kol_vo-brak)*cena::numeric, 2) m from accounts_dep.smena "
        "where data >= '2024-03-01' and data < '2024-04-01' %1) l group by w");
    const QString hours = QStringLiteral(
        "union all select id_p, round(cnt*price, 2) from accounts_dep.fatigue where d_date >= '2024-03-01' and "
        "d_date < '2024-04-01'");
    const platform::ResultSet r = platform::RunStatement(sql.arg(withHours ? hours : QString()), true);
    for (const auto& row : r.rows) pay[row[0].toLongLong()] = Kopecks(row[1]);
    return pay;
  }
  static Cents Total(const PerWorker& pay) {
    Cents t = 0;
    for (const auto& [w, c] : pay) t += c;
    return t;
  }
  // Per worker from a dataset's rows: the sum of the named money fields.
  static PerWorker FromRows(platform::TADOQuery* q, const char* worker, const QStringList& fields) {
    PerWorker pay;
    for (int r = 1; r <= q->RecordCount(); ++r)
      for (const QString& f : fields) pay[q->FieldAt(r, QLatin1String(worker)).AsLargeInt()] += Kopecks(q->FieldAt(r, f).Value());
    return pay;
  }
  // The figures that follow a label in the lines of laid-out pages or of a PDF's text.
  static QList<Cents> AfterLabel(const QString& text, const QString& label) {
    QList<Cents> found;
    // The labels hold no character a pattern reads as an operator.
    const QRegularExpression re(label + QStringLiteral("[|\\s]+[^|\\n]*?\\|?\\s*([0-9]+,[0-9]{2})"));
    for (auto it = re.globalMatch(text); it.hasNext();) found << Kopecks(it.next().captured(1));
    return found;
  }
  static QString PdfText(const platform::TReportPages& pages) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(platform::WriteReportPdf(pages, file));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
  }
  static QString PagesText(const platform::TReportPages& pages) {
    QStringList lines;
    for (const auto& page : pages.pages) lines << page.Lines();
    return lines.join(QLatin1Char('\n'));
  }
};

}  // namespace

TEST_F(ReconciliationTest, EachWorkersPayAndTheMonthsTotalAreOneFigureEverywhere) {
  const PerWorker positions = Expected(false), all = Expected(true);
  ASSERT_EQ(all.size(), 6u);

  // The journal's lines of every day and shift.
  PerWorker journal;
  for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1))
    for (int s = 1; s <= 4; ++s) {
      platform::TADOQuery* q = DataModule6->JournalQuery(s);
      q->Close();
      q->ParamByName("data")->Value = d;
      q->ParamByName("ok")->Value = QStringLiteral("ta");
      q->Open();
      for (const auto& [w, c] : FromRows(q, "w_id", {"summa"})) journal[w] += c;
    }
  EXPECT_EQ(journal, positions);

  // The piecework timesheet (journal money) and the general timesheet (all money): lines,
  // footers and the exports' money column and totals row.
  const struct {
    int mode;
    const PerWorker& pay;
    QLabel* footer;
  } timesheets[] = {{TForm27::kPiecework, positions, Form27->DBText2}, {TForm27::kGeneral, all, Form27->DBText1}};
  for (const auto& t : timesheets) {
    SCOPED_TRACE(t.mode);
    Form27->OpenMode(t.mode, QDate(2024, 3, 1));
    EXPECT_EQ(FromRows(Form27->ActiveTable, "id", {"f_price"}), t.pay);
    EXPECT_EQ(Kopecks(t.footer->text()), Total(t.pay));
    Form27->Button2Click();
    const platform::TWorkbook* book = Form27->Excel.Workbook();
    ASSERT_NE(book, nullptr);
    int money = 0;
    for (int c = 1; c <= 40 && !money; ++c)
      if (book->Cell(1, c, 2) && book->Cell(1, c, 2)->value == QStringLiteral("Итого (р.)")) money = c;
    ASSERT_GT(money, 0);
    QList<Cents> lines, expected;
    for (int r = 1; r <= Form27->ActiveTable->RecordCount(); ++r)
      expected << Kopecks(Form27->ActiveTable->FieldAt(r, "f_price").Value());
    for (int r = 3; r < 3 + int(expected.size()); ++r) lines << Kopecks(book->Cell(1, money, r)->value);
    EXPECT_EQ(lines, expected);
    const platform::TCell* totals = book->Cell(1, money, 3 + int(expected.size()));
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(Kopecks(totals->value), Total(t.pay));
  }

  // The payroll timesheet: a worker's lines of every group added; the footers and its export.
  Form30->OpenToday();
  {
    const QSignalBlocker quiet(Form30->ComboBox1);
    Form30->ComboBox1->setCurrentIndex(2);
  }
  Form30->cb_year->SetKeyValue(2024);
  Form30->ComboBox1Change();
  EXPECT_EQ(FromRows(Form30->H_Tabel, "w_id", {"sum_all"}), all);
  const platform::TGroupedModel* m = Form30->DBGridEh1->Model();
  Cents footers = 0;
  for (int g = 0; g < m->GroupCount(); ++g) footers += qRound64(m->Sum(g, "sum_all") * 100);
  EXPECT_EQ(footers, Total(all));
  Form30->Button2Click();
  Cents exported = 0;
  const platform::TWorkbook* book = Form30->Excel->Workbook();
  for (int r = 3; book->Cell(1, 1, r) || book->Cell(1, 2, r); ++r)
    if (book->Cell(1, 2, r) && !book->Cell(1, 2, r)->value.isEmpty() && book->Cell(1, 2, r)->value != "ИТОГО:")
      exported += Kopecks(book->Cell(1, 3, r)->value);
  EXPECT_EQ(exported, Total(all));

  // The worker report and the detailed worker report: each worker's total with his hours, as
  // laid out and as the PDF shows it (two workers of one name are two totals).
  QList<Cents> byName;
  for (const auto& [w, c] : all) byName << c;  // the workers' ids go by their names here
  const struct {
    TReportTemplate* report;
    const char* label;
  } reports[] = {{Form16, "Итого по рабочему с часами:"}, {Form20, "Итого:"}};
  for (const auto& r : reports) {
    SCOPED_TRACE(r.label);
    r.report->Close();
    r.report->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
    r.report->Open();
    const platform::TReportPages pages = r.report->Layout();
    r.report->Close();
    QList<Cents> laidOut = AfterLabel(PagesText(pages), QString::fromUtf8(r.label));
    QList<Cents> printed = AfterLabel(PdfText(pages), QString::fromUtf8(r.label));
    if (r.report == Form20) {  // the last "Итого:" is the report's own footer
      ASSERT_FALSE(laidOut.isEmpty());
      EXPECT_EQ(laidOut.takeLast(), Total(all));
      ASSERT_FALSE(printed.isEmpty());
      printed.removeLast();
    }
    EXPECT_EQ(laidOut, byName);
    EXPECT_EQ(printed, byName);
  }
}
