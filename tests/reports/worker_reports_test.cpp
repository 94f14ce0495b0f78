/*
 * Tests the worker report, its detailed variant and the summary reports window against one March
 * 2024 pay fixture. The worker reports are checked two ways. Their data rows are compared with
 * statements that compute every value with subqueries per line (Rows runs the statement,
 * ReportRows reads the report's data). Their laid-out pages are compared item by item with pages
 * laid out from those plain rows. Further tests trace exact page lines and money totals with and
 * without the coefficient, plus the window's period default, buttons, product-kind filter,
 * spreadsheet export, role table and menu entry, answering each shown report through queued modal
 * handlers.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "app/login_window.h"
#include "db/sql_texts.h"
#include "journal/journal_window.h"
#include "platform/dataset.h"
#include "platform/workbook.h"
#include "reports/detailed_product_report.h"
#include "reports/detailed_worker_report.h"
#include "reports/excel_export.h"
#include "reports/product_report.h"
#include "reports/report_bands.h"
#include "reports/summary_reports_window.h"
#include "reports/worker_report.h"
#include "tests/support/app_fixture.h"

namespace {

// March 2024. Two workers named "Иванов И.И." (101 and 102) and Петров (103) without positions.
// 101: 12 pieces at 100 in "Корпуса" (8 hours) and maintenance by day 4 h x 30 = 120 in that
//      group; maintenance on the to-date is outside the period.
// 102: 5 pieces at 100 in "Корпуса" (no hours), average piecework 30 in "Корпуса" and
//      maintenance 50 in "Панели" (a group he has no positions in).
// 103: maintenance 200, no position.
const char* kPay = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0), (200, 'Панели', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values
  (100, 'КП-12', 6, 1.25, 100), (200, 'ПН-1', 6, 0.5, 200);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка'), (101, 'Окраска');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 100), (102, 101, 200, 1, 2);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values
  (101, 'Иванов И.И.', 'цех'), (102, 'Иванов И.И.', 'цех'), (103, 'Петров П.П.', 'цех');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values
  ('2024-03-04', 1, 101, 100, 100, 100, 12, 0, 0, 8),
  ('2024-03-05', 1, 102, 100, 100, 100, 5, 0, 0, 0);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, cnt, price, i_night) values
  (101, 7777, 100, '2024-03-05', 4, 30, 0),
  (101, 7777, 100, '2024-04-01', 100, 100, 0),
  (102, 7778, 100, '2024-03-06', 3, 10, 0),
  (102, 7777, 200, '2024-03-07', 5, 10, 0),
  (103, 7777, 100, '2024-03-10', 2, 100, 0);
)sql";

class WorkerReportsTest : public testsupport::AppTest {
 protected:
  // Sets data1 to dataN alternately: odd numbers get the from-date, even ones the to-date. With 12
  // parameters, data1, data3 … data11 are 1 March and data2 … data12 are 1 April by default, which
  // fits statements whose date parameters come in from/to pairs.
  void SetDates(platform::TADOQuery* q, int count, QDate from = QDate(2024, 3, 1), QDate to = QDate(2024, 4, 1)) {
    for (int i = 1; i <= count; ++i) q->ParamByName(QStringLiteral("data%1").arg(i))->Value = i % 2 ? from : to;
  }
  // Every row of a statement over the period, all columns, in its order.
  QStringList Rows(const QString& sql, int dates, QDate from = QDate(2024, 3, 1), QDate to = QDate(2024, 4, 1)) {
    // The query is built only to parse the parameters out of the text and is never opened; the
    // statement then runs with their values bound into its text.
    platform::TADOQuery q(nullptr, sql);
    SetDates(&q, dates, from, to);
    const platform::ResultSet result = platform::RunStatement(platform::BindParameters(sql, q.Parameters()), true);
    // The first string holds the column names, so a result with no rows still gives one line;
    // callers check for more than one.
    QStringList rows{result.fields.join('|')};
    for (const QVector<QVariant>& r : result.rows) {
      QStringList cells;
      // Nulls become the literal "null", so they differ from empty strings; ReportRows writes them
      // the same way, which lets the two lists be compared directly.
      for (const QVariant& v : r) cells << (v.isNull() ? QString("null") : v.toString());
      rows << cells.join('|');
    }
    return rows;
  }
};

// The lines of a report with the values beside them, as the report lays them out, in the
// given fields: the same text as Rows gives.
QStringList ReportRows(TReportTemplate* report, const QStringList& fields, QDate from, QDate to) {
  // Closes the report and clears any filter an earlier case left on its query, so the period is
  // set on a closed query and no row is dropped by a stale filter.
  report->Close();
  report->Query->SetFiltered(false);
  report->SetPeriod(from, to);
  report->Open();
  // Each requested field is looked up by name in the report's data, so the columns follow the
  // plain statement's order, not the report's.
  const std::unique_ptr<platform::TReportData> data = report->Data();
  QStringList rows{fields.join('|')};
  for (int r = 0; r < data->RowCount(); ++r) {
    QStringList cells;
    for (const QString& f : fields) {
      const QVariant v = data->Value(r, data->FieldIndex(f));
      cells << (v.isNull() ? QString("null") : v.toString());
    }
    rows << cells.join('|');
  }
  // Closed again, so the next case or test starts from a closed report.
  report->Close();
  return rows;
}

// Checks, for three periods, that both worker reports hold exactly the rows of their per-line
// subquery statements. All of March is one period. February to May brings in the 29 February and 1
// April rows. 5 to 20 March puts the 5 March rows on the from-date and the 20 March position on
// the to-date. The extra rows add night hours, prize and rejects on both edges.
TEST_F(WorkerReportsTest, OneWorkersHoursSumsTakenOnceGiveTheSameRowsAsSubqueriesPerLine) {
  Sql(kPay);
  // More rows: positions of both kinds, night hours, a period that starts and ends inside
  // the data, positions and hours on both edges.
  Sql(R"sql(
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize) values
  ('2024-03-01', 2, 101, 200, 102, 2, 7, 1, 3020, 3, 10), ('2024-03-31', 3, 103, 200, 102, 2, 9, 0, 1, 2, 0),
  ('2024-02-29', 1, 102, 200, 102, 2, 9, 0, 1, 2, 0), ('2024-03-20', 1, 101, 100, 100, 100.5, 3, 1, 0, 1, 5);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, cnt, price, i_night) values
  (101, 7778, 200, '2024-03-01', 2, 17.5, 1), (101, 7777, 100, '2024-03-31', 1, 33.33, 1),
  (103, 7778, 100, '2024-03-12', 6, 12.25, 0), (102, 7777, 100, '2024-02-29', 8, 40, 0);
)sql");
  for (const auto& [from, to] : {std::pair{QDate(2024, 3, 1), QDate(2024, 4, 1)}, {QDate(2024, 2, 1), QDate(2024, 5, 1)},
                                 {QDate(2024, 3, 5), QDate(2024, 3, 20)}}) {
    // The plain statement takes 12 date parameters and the detailed one 22. The first line, the
    // column names, selects the fields in which the report's rows are compared.
    const QStringList plain = Rows(sqltext::WorkerReportBySubqueries(), 12, from, to);
    EXPECT_GT(plain.size(), 1);
    EXPECT_EQ(ReportRows(Form16, plain.first().split('|'), from, to), plain) << from.toString().toStdString();
    const QStringList detailed = Rows(sqltext::DetailedWorkerReportBySubqueries(), 22, from, to);
    EXPECT_GT(detailed.size(), 1);
    EXPECT_EQ(ReportRows(Form20, detailed.first().split('|'), from, to), detailed) << from.toString().toStdString();
  }
}

// The pages of both worker reports laid out from their lines and the values kept once beside
// them are, item for item (text, place, alignment, weight, size), the pages laid out from the
// plain rows that carry every value on every line: two workers of one name, hours in a group
// without positions, a worker without hours, runs over several pages; all kinds and blanks only.
TEST_F(WorkerReportsTest, PagesFromLinesAndValuesAreThePagesOfThePlainRows) {
  Sql(kPay);
  // Adds 70 blank positions on 9 March for each of workers 101, 102 and 103. They have quantities
  // 1 to 70, rejects g mod 3 and 70 distinct colours, so both reports run past one page, as the
  // assertion on expected.Count() below requires.
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) "
      "select '2024-03-09', 1, 100 + w, 200, 102, 2, g, g % 3, 1000 + g, 1 from generate_series(1, 70) g, "
      "generate_series(1, 3) w");
  // Each report form is paired with its plain statement, that statement's number of date
  // parameters and the function building the bands that lay out its pages.
  const struct {
    TReportTemplate* report;
    QString plain;
    int dates;
    platform::TReport (*bands)(const QString&);
  } reports[] = {{Form16, sqltext::WorkerReportBySubqueries(), 12, reportbands::WorkerReport},
                 {Form20, sqltext::DetailedWorkerReportBySubqueries(), 22, reportbands::DetailedWorkerReport}};
  for (const auto& r : reports) {
    // Each report runs once unfiltered and once filtered to naimen = 1, with the same filter on
    // the plain query and on the report's query.
    for (const QString filter : {QString(), QString("naimen=1")}) {
      SCOPED_TRACE(r.report->Name.toStdString() + " " + filter.toStdString());
      platform::TADOQuery plain(nullptr, r.plain);
      SetDates(&plain, r.dates);
      plain.SetFilter(filter);
      plain.SetFiltered(!filter.isEmpty());
      plain.Open();
      // The expected pages come from the same bands laid out over the plain query, which carries
      // every value on every row.
      const platform::TReportPages expected =
          platform::LayoutReport(r.bands("   Отчет"), platform::TQueryReportData(plain));

      r.report->Close();
      r.report->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
      r.report->Query->SetFilter(filter);
      r.report->Query->SetFiltered(!filter.isEmpty());
      r.report->Open();
      // The title is set after Open and before Layout, and equals the title given to the bands, so
      // the title item is compared too.
      r.report->Title = "   Отчет";
      const platform::TReportPages pages = r.report->Layout();
      r.report->Close();
      // The filter is cleared, so the next case, and any later ReportRows, start unfiltered.
      r.report->Query->SetFiltered(false);

      ASSERT_GT(expected.Count(), 1);
      ASSERT_EQ(pages.Count(), expected.Count());
      for (int p = 0; p < pages.Count(); ++p) {
        const auto& got = pages.pages[p].items;
        const auto& want = expected.pages[p].items;
        ASSERT_EQ(got.size(), want.size()) << "page " << p + 1;
        for (int i = 0; i < got.size(); ++i) {
          // Every item must agree on kind, rectangle, text, alignment, weight and point size; the
          // message names the page, counting from 1, and the item index.
          EXPECT_TRUE(got[i].kind == want[i].kind && got[i].rect == want[i].rect && got[i].text == want[i].text &&
                      got[i].alignment == want[i].alignment && got[i].bold == want[i].bold &&
                      got[i].pointSize == want[i].pointSize)
              << "page " << p + 1 << ", item " << i << ": " << got[i].text.toStdString() << " / "
              << want[i].text.toStdString();
        }
      }
    }
  }
}

// The numbers fix the coefficient at 1.2. Maintenance 4 × 30 = 120,00 is 100,00 without it, and
// piecework 12 × 100 = 1200,00 is 1000,00. The total 1320,00 has 4 + 8 = 12 hours, and the hourly
// price is 1200 / 8 = 150,00, or 125,00 without the coefficient.
TEST_F(WorkerReportsTest, DetailedReportPayTableTotalsWithAndWithoutCoefficient) {
  Sql(kPay);
  Form20->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
  Form20->Open();
  Form20->QRLabel1 = "   Детальный отчет по рабочим";
  const QStringList lines = Form20->Layout().pages[0].Lines();
  // Worker 101 first, then worker 102 of the same name as a group of his own.
  const QStringList first{
      "Иванов И.И.|Часы|Брак|Количество|Сумма",
      "КП-12|Сборка|Готовая продукция|8|0|12|1200,00",
      "0|12|1200,00",
      "Часы|Сумма с р/к (р.)|Сумма без р/к (р.)",
      "Хоз. раб. (дн.)|4|120,00|100,00",  // money with two places, whole hours without
      "Хоз. раб. (нч.)|0|0,00|0,00",
      "Ср. сд. (дн.)|0|0,00|0,00",
      "Ср. сд. (нч.)|0|0,00|0,00",
      "Сдел.|8|1200,00|1000,00",
      "Итого:|12|1320,00|1100,00",
      "Цена ср. сд. за 1 ч.:|150,00|125,00",
  };
  // mid(1, …) skips the title at index 0.
  ASSERT_GE(lines.size(), 1 + first.size());
  EXPECT_EQ(lines.mid(1, first.size()), first);
  // The search starts at index 2, passing the first worker's header at index 1, so it finds the
  // second Иванов, who must get a header of his own.
  const int second = lines.indexOf("Иванов И.И.|Часы|Брак|Количество|Сумма", 2);
  ASSERT_GT(second, 0) << lines.join('\n').toStdString();
  // Worker 102 has 5 pieces at 100 and no hours.
  EXPECT_EQ(lines[second + 1], "КП-12|Сборка|Готовая продукция|0|0|5|500,00");
  EXPECT_EQ(lines[second + 2], "0|5|500,00");  // not 17 pieces and 1700,00 of two people
  // Without the coefficient the total adds the lines as shown: 416,67 + 41,67 + 25,00.
  EXPECT_TRUE(lines.contains("Итого:|8|580,00|483,34"));
  EXPECT_TRUE(lines.contains("Цена ср. сд. за 1 ч.:|—|—"));  // his positions carry no hours
  // The report footer: the maintenance of all workers, Петров's without positions included.
  EXPECT_TRUE(lines.contains("Сдельно:|17|1700,00"));
  EXPECT_TRUE(lines.contains("Хоз.р.:|370,00|308,33"));
  EXPECT_TRUE(lines.contains("Ср.сд.:|30,00|25,00"));
  EXPECT_TRUE(lines.contains("Итого:|2100,00|1750,00"));
}

// A group footer carries only the maintenance and average piecework booked to that group, while
// the worker footers add all of the worker's pay. Петров has no positions and gets no section, so
// his 200 appears only in the report footer.
TEST_F(WorkerReportsTest, WorkerReportGroupFooterHasTheGroupsHoursWorkerFooterAllHours) {
  Sql(kPay);
  Form16->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
  Form16->Open();
  Form16->QRLabel1 = "   Отчет по рабочим";
  const QStringList lines = Form16->Layout().pages[0].Lines();
  // Without the coefficient, the group total 530 / 1.2 = 441,67 and the worker total 580 / 1.2 =
  // 483,33 are each divided once, unlike the detailed report's 483,34 built from rounded lines.
  const QStringList expected{
      "   Отчет по рабочим",
      "Иванов И.И.|Количество|Сумма|Сумма без Р/К",
      "Корпуса",
      "Готовая продукция|Сборка|12|1200,00",
      "Хоз.р.:|120,00|Ср. сд.:|0,00|12|1200,00|1000,00",
      "Итого:|1320,00|1100,00",
      "Итого по рабочему, сдельно:|1200,00|1000,00",
      "Итого по рабочему с часами:|1320,00|1100,00",
      // The other Иванов: average piecework of his group in the group footer, his
      // maintenance in "Панели" only in the worker footer.
      "Иванов И.И.|Количество|Сумма|Сумма без Р/К",
      "Корпуса",
      "Готовая продукция|Сборка|5|500,00",
      "Хоз.р.:|0,00|Ср. сд.:|30,00|5|500,00|416,67",
      "Итого:|530,00|441,67",
      "Итого по рабочему, сдельно:|500,00|416,67",
      "Итого по рабочему с часами:|580,00|483,33",
      "Сумма с р/к (р.)|Сумма без р/к (р.)",
      "Сдельно:|1700,00|1416,67",
      "Хоз.р.:|370,00|308,33",
      "Ср.сд.:|30,00|25,00",
      "Итого:|2100,00|1750,00",
      "1",
  };
  EXPECT_EQ(lines, expected);
}

// Divides the sum by the hours and, when given, by the coefficient: 1200 / 8 = 150 and 1200 / 8 /
// 1.2 = 125. Zero hours give a dash instead of a division.
TEST(WorkerReportBands, PricePerHourWithoutHoursIsADash) {
  EXPECT_EQ(reportbands::PricePerHour(1200, 8), "150,00");
  EXPECT_EQ(reportbands::PricePerHour(1200, 8, 1.2), "125,00");
  EXPECT_EQ(reportbands::PricePerHour(500, 0), "—");
}

// The summary reports window.
class SummaryReportsTest : public WorkerReportsTest {};

// The default period runs from the first of the previous month to the first of the given one, with
// the year rolling back in January. Each ShowForToday shows the window modally, so a cancel is
// queued for every case.
TEST_F(SummaryReportsTest, PeriodDefaultsToThePreviousMonth) {
  const struct {
    QDate today, from, to;
  } cases[] = {
      {QDate(2025, 1, 15), QDate(2024, 12, 1), QDate(2025, 1, 1)},
      {QDate(2024, 3, 1), QDate(2024, 2, 1), QDate(2024, 3, 1)},
      {QDate(2024, 12, 31), QDate(2024, 11, 1), QDate(2024, 12, 1)},
  };
  for (const auto& c : cases) {
    OnModal([](QDialog*) { return platform::mrCancel; });
    Form18->ShowForToday(c.today);
    EXPECT_EQ(Form18->FromDate(), c.from) << c.today.toString().toStdString();
    EXPECT_EQ(Form18->ToDate(), c.to) << c.today.toString().toStdString();
  }
}

// Each title names the period with the day before the to-date, so 1 April shows as 31.03.2024. The
// row count is read while the report is shown, so the query was open then; after the click, its
// query and any values query are closed.
TEST_F(SummaryReportsTest, EachButtonPrintsItsReportWithTitleAndClosesTheQuery) {
  Sql(kPay);
  Form18->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
  const struct {
    void (TForm18::*click)();
    TReportTemplate* report;
    const char* title;
  } cases[] = {
      {&TForm18::Button4Click, Form16, "   Отчет по рабочим за период с 01.03.2024 по 31.03.2024"},
      {&TForm18::Button2Click, Form17, "   Отчет по продукции за период с 01.03.2024 по 31.03.2024"},
      {&TForm18::Button1Click, Form20, "   Детальный отчет по рабочим за период с 01.03.2024 по 31.03.2024"},
      {&TForm18::Button3Click, Form21, "   Детальный отчет по продукции за период с 01.03.2024 по 31.03.2024"},
  };
  for (const auto& c : cases) {
    int rows = -1;
    OnModal([&](QDialog*) {
      rows = c.report->Query->RecordCount();
      return platform::mrCancel;
    });
    (Form18->*c.click)();
    EXPECT_EQ(c.report->Title, QString::fromUtf8(c.title));
    EXPECT_GT(rows, 0) << c.title;
    EXPECT_FALSE(c.report->Query->Active()) << c.title;
    if (c.report->Values) EXPECT_FALSE(c.report->Values->Active()) << c.title;
  }
}

// Choosing blanks filters the report's result: the added ПН-1 row, 6 × 2 = 12,00 with 1 hour and
// no rejects, stays, while every КП-12 line goes. The lines are read inside the modal answer,
// while the report is still open.
TEST_F(SummaryReportsTest, BlanksFilterOnTheReportResult) {
  Sql(kPay);
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values "
      "('2024-03-08', 1, 101, 200, 102, 2, 6, 0, 3020, 1)");
  Form18->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
  Form18->SetProductKind(TForm18::KindBlanks);
  QStringList lines;
  OnModal([&](QDialog*) {
    lines = Form20->Layout().pages[0].Lines();
    return platform::mrCancel;
  });
  Form18->Button1Click();
  EXPECT_TRUE(lines.contains("ПН-1|Окраска|Заготовки|1|0|6|12,00"));
  EXPECT_FALSE(lines.join('\n').contains("КП-12"));
}

// The spreadsheet: positions on the from-date counted, on the to-date not; colours as text;
// the filter to blanks and the count in the caption.
TEST_F(SummaryReportsTest, SpreadsheetRowsColoursFilterAndCaption) {
  // Set to "0" for every export in this test; the result is read from the shared export's
  // workbook.
  qputenv("TABEL_EXPORT_OPEN", "0");
  Sql(kPay);
  // Three blank positions of worker 101: 1 March in colour 1 with one reject, 2 March in 3020, and
  // 1 April, on the to-date.
  Sql(R"sql(
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values
  ('2024-03-01', 1, 101, 200, 102, 2, 6, 1, 1, 1),
  ('2024-03-02', 1, 101, 200, 102, 2, 4, 0, 3020, 1),
  ('2024-04-01', 1, 101, 200, 102, 2, 100, 0, 5, 1);
)sql");
  Form18->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
  Form18->Button6Click();
  const platform::TWorkbook* book = SharedExcelExport().Workbook();
  ASSERT_NE(book, nullptr);
  // Reads columns 1 to 5 of row r as one string, with "-" for a cell that does not exist, so an
  // absent row reads as all dashes.
  const auto row = [book](int r) {
    QStringList cells;
    for (int c = 1; c <= 5; ++c) cells << (book->Cell(1, c, r) ? book->Cell(1, c, r)->value : QString("-"));
    return cells.join('|');
  };
  EXPECT_EQ(row(1), "Наименование|Операция|Вид продукции|Коробки|Кол-во");
  // Pieces 12 + 5 = 17 and 1.25 × 17 = 21.25, written with a point. The first column shows the
  // group caption, so both workers' КП-12 rows make one line.
  EXPECT_EQ(row(2), "Корпуса|Сборка|Готовая продукция|21.25|17");
  // The two blank rows may come in either order, so they are sorted. Colour 1 reads "(грунт)" and
  // 3020 "(цвет: 3020)", and 6 − 1 = 5 pieces give 0.5 × 5 = 2.5 boxes.
  QStringList blanks{row(3), row(4)};
  blanks.sort();
  EXPECT_EQ(blanks, QStringList({"Панели|Окраска (грунт)|Заготовки|2.5|5", "Панели|Окраска (цвет: 3020)|Заготовки|2|4"}));
  EXPECT_EQ(row(5), "-|-|-|-|-");  // the position on the to-date is not counted
  // The caption carries the row count, three here.
  EXPECT_EQ(Form18->Button6->text(), "Excel (3 из 3)");
  EXPECT_TRUE(Form18->Button6->isEnabled());
  // The export query is closed after the click.
  EXPECT_FALSE(Form18->XLS_Rep->Active());

  // With blanks chosen, the same data exports two rows: Панели moves to row 2, and row 4 no longer
  // exists.
  Form18->SetProductKind(TForm18::KindBlanks);
  Form18->Button6Click();
  book = SharedExcelExport().Workbook();
  EXPECT_EQ(book->Cell(1, 1, 2)->value, "Панели");
  EXPECT_EQ(book->Cell(1, 1, 4), nullptr);
  EXPECT_EQ(Form18->Button6->text(), "Excel (2 из 2)");
}

// The 56 generated rows have colours 1001 to 1056, each its own export row, and the fixture's
// Корпуса row makes 57; the caption must count all of them.
TEST_F(SummaryReportsTest, CaptionCountsEveryRowOfALongExport) {
  qputenv("TABEL_EXPORT_OPEN", "0");
  Sql(kPay);
  // 57 colours of one blank: 57 rows.
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) "
      "select '2024-03-09', 1, 101, 200, 102, 2, 1, 0, 1000 + g, 0 from generate_series(1, 56) g");
  Form18->SetPeriod(QDate(2024, 3, 1), QDate(2024, 4, 1));
  Form18->Button6Click();
  EXPECT_EQ(Form18->Button6->text(), "Excel (57 из 57)");
}

// The kind is reset to all before each role, so the storekeeper's forced finished kind cannot leak
// into the next case. Buttons 1, 2, 4 and 6 follow the table, and button 3 stays enabled for every
// role.
TEST_F(SummaryReportsTest, RoleTableOnTheReportsWindow) {
  const struct {
    Role role;
    bool buttons;
    bool radio;
    int kind;
  } cases[] = {
      {Role::Viewing, true, true, TForm18::KindAll},
      {Role::Foreman, false, true, TForm18::KindAll},
      {Role::Storekeeper, false, false, TForm18::KindFinished},
      {Role::Full, true, true, TForm18::KindAll},
  };
  for (const auto& c : cases) {
    Form18->SetProductKind(TForm18::KindAll);
    TForm23::ApplyRole(c.role);
    for (QPushButton* b : {Form18->Button1, Form18->Button2, Form18->Button4, Form18->Button6})
      EXPECT_EQ(b->isEnabled(), c.buttons) << static_cast<int>(c.role) << b->text().toStdString();
    EXPECT_TRUE(Form18->Button3->isEnabled());
    EXPECT_EQ(Form18->RadioGroup1->isEnabled(), c.radio);
    EXPECT_EQ(Form18->ProductKind(), c.kind);
  }
}

// The entry is found by its text, and the dialog it opens is captured and cancelled. Opening the
// window this way sets the period from the real current date.
TEST_F(SummaryReportsTest, MenuItemOpensTheWindowForTheViewingRole) {
  TForm23::ApplyRole(Role::Viewing);
  QAction* item = nullptr;
  for (QAction* a : Form1->MenuReports->actions())
    if (a->text() == "Сводные отчеты") item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  QDialog* shown = nullptr;
  OnModal([&](QDialog* d) {
    shown = d;
    return platform::mrCancel;
  });
  item->trigger();
  EXPECT_EQ(shown, Form18);
  EXPECT_EQ(Form18->FromDate(), TForm18::PreviousMonth(QDate::currentDate()).first);
}

}  // namespace
