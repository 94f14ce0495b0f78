/*
 * Tests the product report, the detailed product report and the shift timesheet. Each test fills a
 * fresh database with SQL fixtures, opens the report's query for a period and compares the
 * laid-out page text, one string per line with cells joined by '|'. The fixture's OpenPeriod binds
 * the March 2024 period and writes the title label before Layout is read. The last two tests drive
 * the preview dialog through the queued modal handler and a swapped PDF file-name handler. They
 * then check either the written PDF, using the external pdfinfo and pdftotext tools, or the error
 * message shown when the path cannot be written.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/report_preview.h"
#include "reports/detailed_product_report.h"
#include "reports/product_report.h"
#include "reports/shift_timesheet_report.h"
#include "tests/support/app_fixture.h"

namespace {

// Two nomenclature groups in March 2024. "Корпуса": КП-12 in no colour, made on two dates
// (one line of 10-1 and 5 pieces), КП-14 primed, paid 1.2345 a piece; "Панели": ПН-1 blanks
// in RAL 3020, on the from-date (counted) and on the to-date (not counted).
const char* kProducts = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0), (200, 'Панели', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values
  (100, 'КП-12', 6, 1.25, 100), (101, 'КП-14', 6, 1.25, 100), (200, 'ПН-1', 6, 0.3, 200);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка'), (101, 'Окраска');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values
  (100, 100, 100, 0, 2.5), (101, 100, 101, 0, 1.2345), (102, 101, 200, 1, 1.2345);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values
  ('2024-03-04', 1, 101, 100, 100, 2.5, 10, 1, 0, 4),
  ('2024-03-05', 1, 101, 100, 100, 2.5, 5, 0, 0, 4),
  ('2024-03-06', 1, 101, 101, 101, 1.2345, 4, 0, 1, 4),
  ('2024-03-07', 1, 101, 200, 102, 1.2345, 8, 2, 3020, 4),
  ('2024-03-01', 1, 101, 200, 102, 1.2345, 2, 0, 3020, 4),
  ('2024-04-01', 1, 101, 200, 102, 1.2345, 100, 0, 3020, 4);
)sql";

// Each test inherits a freshly created database from the application fixture, so the inserts of
// one test never reach another.
class ReportTemplatesTest : public testsupport::AppTest {
 protected:
  // Binds data1 to 1 March and data2 to 1 April 2024, then opens the query; the fixtures show the
  // from-date counted and the to-date left out, so this covers all of March. The title is written
  // after Open into the first label, which becomes the first line of the page.
  template <typename Form>
  void OpenPeriod(platform::TADOQuery* q, Form* form, const QString& title) {
    q->ParamByName("data1")->Value = QDate(2024, 3, 1);
    q->ParamByName("data2")->Value = QDate(2024, 4, 1);
    q->Open();
    form->QRLabel1 = title;
  }
};

// Lines first..last of a list sorted: the server leaves the order of lines inside a group open.
QStringList SortedRange(QStringList lines, int first, int last) {
  // The range is inclusive, so last + 1 is the end iterator, and both indexes must lie inside the
  // list. With 3 and 4 only the two lines of the first group are put into a fixed order.
  std::sort(lines.begin() + first, lines.begin() + last + 1);
  return lines;
}

}  // namespace

// Quantities are pieces less rejects, and boxes are item mass times that. КП-12 gives (10 − 1) + 5
// = 14 and 1.25 × 14 = 17,50. ПН-1 counts the 1 March and 7 March rows, (8 − 2) + 2 = 8 and 0.3 ×
// 8 = 2,40, while the 1 April row of 100 is left out.
TEST_F(ReportTemplatesTest, ProductReportLinesGroupSumsAndTotal) {
  Sql(kProducts);
  OpenPeriod(Form17->t_Report, Form17, "   Отчет по продукции");
  const platform::TReportPages pages = Form17->Layout();
  ASSERT_EQ(pages.Count(), 1);
  EXPECT_FALSE(pages.landscape);
  const QStringList expected{
      "   Отчет по продукции",
      "Вид продукции|Операция|Цвет|Коробки|Количество",
      "Корпуса",
      "Готовая продукция|Сборка| |17,50|14",  // two positions of one group, colour, kind, operation: one line
      "Готовая продукция|Сборка| (грунт)|5,00|4",
      "22,50|18",
      "Панели",
      "Заготовки|Окраска| (RAL: 3020)|2,40|8",
      "2,40|8",
      "Итого:|24,90|26",  // mass and pieces in one form down each column
      "1",
  };
  // Both lists are sorted over the same indexes, so the check holds whichever order the two
  // Корпуса lines come in; every other line must match in place.
  EXPECT_EQ(SortedRange(pages.pages[0].Lines(), 3, 4), SortedRange(expected, 3, 4));
}

TEST_F(ReportTemplatesTest, DetailedProductReportMasksAndSums) {
  Sql(kProducts);
  OpenPeriod(Form21->i_Report, Form21, "   Детальный отчет по продукции");
  const platform::TReportPages pages = Form21->Layout();
  ASSERT_EQ(pages.Count(), 1);
  EXPECT_EQ(pages.pages[0].Lines(),
            QStringList({
                "   Детальный отчет по продукции",
                "Изделие|Операция|Цвет|Вид продукции|Брак|Коробки|Кол-во|Сумма",
                "Корпуса",
                "КП-12|Сборка|0|Готовая продукция|1|18,75|15|35,00",  // money with two places
                "КП-14|Сборка|1|Готовая продукция|0|5,00|4|4,94",
                "1|23,75|19|39,94",  // the lines' pay added, each line rounded once
                "Панели",
                "ПН-1|Окраска|3020|Заготовки|2|3,00|10|9,88",
                "2|3,00|10|9,88",
                "Итого:|3|26,75|29|49,82",
                "1",
            }));
}

// The filter is set on the report query before OpenPeriod opens it, so only naimen = 1 rows (the
// ПН-1 blanks of operation 102) reach the layout, and the report total equals that single group's
// footer.
TEST_F(ReportTemplatesTest, ProductReportFilteredToBlanks) {
  Sql(kProducts);
  Form17->t_Report->SetFilter("naimen=1");
  Form17->t_Report->SetFiltered(true);
  OpenPeriod(Form17->t_Report, Form17, "t");
  const QStringList lines = Form17->Layout().pages[0].Lines();
  // mid(2) skips the title "t" and the column header.
  EXPECT_EQ(lines.mid(2), QStringList({"Панели", "Заготовки|Окраска| (RAL: 3020)|2,40|8", "2,40|8", "Итого:|2,40|8", "1"}));
}

namespace {

// April 2024 (30 days). Иванов: a shift row and a maintenance row, added day by day; Петров:
// a shift row with a 0 and hours on the 30th; a row of May that is not counted.
const char* kHours = R"sql(
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех'), (102, 'Петров П.П.', 'цех');
insert into accounts_dep.h_tabel(w_id, smena, i_type, month, year, d1, d2, d3, d30) values
  (101, 1, 0, 4, 2024, 8, 9, null, null),
  (101, 0, 7777, 4, 2024, 2, null, 4, null),
  (102, 2, 0, 4, 2024, 0, null, null, 8),
  (101, 1, 0, 5, 2024, 8, 8, 8, 8);
)sql";

// Builds an expected timesheet row: the name, then 31 day cells whatever the month, empty where
// the map has no entry, then the total. A day held as 0 still prints "0", which keeps a zero apart
// from a day with no hours.
QString TimesheetLine(const QString& name, const QMap<int, int>& days, const QString& total) {
  QStringList cells{name};
  for (int d = 1; d <= 31; ++d) cells << (days.contains(d) ? QString::number(days[d]) : QString());
  cells << total;
  return cells.join('|');
}

}  // namespace

// Rows of one worker are added day by day: Иванов's shift row and his 7777 row make day 1 8 + 2 =
// 10, day 2 9 and day 3 4, total 23. Null cells stay blank rather than 0, and the May row is left
// out by the month and year parameters.
TEST_F(ReportTemplatesTest, ShiftTimesheetSumsRowsAndLeavesEmptyDaysBlank) {
  Sql(kHours);
  // Checked before the label is overwritten: the form starts with this caption.
  EXPECT_EQ(Form15->QRLabel33, "Данные за:");
  Form15->H_Tabel->ParamByName("mnth")->Value = 4;
  Form15->H_Tabel->ParamByName("yea")->Value = 2024;
  Form15->H_Tabel->Open();
  Form15->QRLabel33 = "Апрель 2024 г.";
  const platform::TReportPages pages = Form15->Layout();
  ASSERT_EQ(pages.Count(), 1);
  EXPECT_TRUE(pages.landscape);
  const QStringList lines = pages.pages[0].Lines();
  // The header, one line for each of the two workers, and a closing "1".
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith("Апрель 2024 г.|1|2|3|")) << lines[0].toStdString();
  // April has 30 days, but the header still runs to 31, matching the 31 day cells of every row.
  EXPECT_TRUE(lines[0].endsWith("|30|31|Итого"));
  EXPECT_EQ(lines[1], TimesheetLine("Иванов И.И.", {{1, 10}, {2, 9}, {3, 4}}, "23"));
  EXPECT_EQ(lines[2], TimesheetLine("Петров П.П.", {{1, 0}, {30, 8}}, "8"));
  EXPECT_EQ(lines[3], "1");
}

// The preview comes through the modal seam; its "Сохранить в PDF" writes the laid-out pages,
// which read back as text, Cyrillic included.
TEST_F(ReportTemplatesTest, PreviewSavesThePagesAsPdf) {
  Sql(kHours);
  Form15->H_Tabel->ParamByName("mnth")->Value = 4;
  Form15->H_Tabel->ParamByName("yea")->Value = 2024;
  Form15->H_Tabel->Open();
  Form15->QRLabel33 = "Апрель 2024 г.";
  QTemporaryDir dir;
  const QString file = dir.filePath("табель.pdf");
  QString suggested;
  // Replaces the file-name handler with one that records the name the preview suggests and answers
  // with a path in the temporary directory. The handler it replaced is put back after Preview
  // returns.
  const auto previous = platform::SetPdfFileNameHandler([&](const QString& s) {
    suggested = s;
    return file;
  });
  int pagesShown = 0;
  // Queues the answer for the next modal dialog: anything but the preview is cancelled, and the
  // preview's save action is triggered while it is shown, before mrOk is returned.
  OnModal([&](QDialog* w) {
    auto* preview = qobject_cast<platform::TReportPreview*>(w);
    if (!preview) return int(platform::mrCancel);
    pagesShown = preview->Pages().Count();
    EXPECT_EQ(preview->SavePdfAction()->text(), "Сохранить в PDF");
    preview->SavePdfAction()->trigger();
    return int(platform::mrOk);
  });
  Form15->Preview();
  platform::SetPdfFileNameHandler(previous);
  EXPECT_EQ(ModalCount(), 1);
  EXPECT_EQ(pagesShown, 1);
  EXPECT_TRUE(suggested.endsWith("Апрель 2024 г.pdf")) << suggested.toStdString();
  // No message was shown, so the save reported no failure.
  EXPECT_TRUE(messages_.Calls().empty());
  ASSERT_TRUE(QFile::exists(file));

  QProcess info;
  // pdfinfo and pdftotext run as external programs and must be on the path; each gets up to 30
  // seconds.
  info.start("pdfinfo", {file});
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString meta = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(meta.contains(QRegularExpression("Pages:\\s+1\\n"))) << meta.toStdString();
  EXPECT_TRUE(meta.contains("842 x 595")) << meta.toStdString();  // A4 landscape, in points

  QProcess text;
  text.start("pdftotext", {"-layout", file, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains("Апрель 2024 г.")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Итого"));
  // With -layout the blank day cells collapse into spaces, so the pattern sees only the filled
  // days and the total, in column order.
  EXPECT_TRUE(printed.contains(QRegularExpression("Иванов И\\.И\\.\\s+10\\s+9\\s+4\\s+23"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QRegularExpression("Петров П\\.П\\.\\s+0\\s+8\\s+8")));
}

// The chosen path lies in folders that do not exist under the temporary directory, so writing
// fails. SaveAsPdf returns false, and exactly one message is recorded, whose text and icon are
// checked below.
TEST_F(ReportTemplatesTest, PdfToAnUnwritablePlaceIsReported) {
  QTemporaryDir dir;
  const auto previous =
      platform::SetPdfFileNameHandler([&](const QString&) { return dir.filePath("нет/такой/папки/отчет.pdf"); });
  OnModal([&](QDialog* w) {
    auto* preview = qobject_cast<platform::TReportPreview*>(w);
    EXPECT_FALSE(preview->SaveAsPdf());
    return int(platform::mrOk);
  });
  Form17->Preview();
  platform::SetPdfFileNameHandler(previous);
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_TRUE(messages_.Calls()[0].text.startsWith("Не удалось записать файл")) << messages_.Calls()[0].text.toStdString();
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
}
