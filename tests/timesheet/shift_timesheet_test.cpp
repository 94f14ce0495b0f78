#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "db/data_module.h"
#include "journal/journal_window.h"
#include "platform/workbook.h"
#include "reports/shift_timesheet_report.h"
#include "tests/support/app_fixture.h"
#include "timesheet/shift_timesheet_window.h"

using Mark = TForm19::DayMark;

namespace {

// February 2024 (29 days; the 3rd and 4th are Saturday and Sunday). Иванов works shifts 1
// and 3 and has maintenance hours and overtime; Петров has a shift-1 grid row but no
// position in the month; two workers are both called Сидоров. Петров's only position is on
// 1 March, the first day past the month.
const char* kFixture = R"sql(
insert into accounts_dep.person(id, fio) values (101, 'Иванов И.И.'), (102, 'Петров П.П.'),
  (103, 'Сидоров С.С.'), (104, 'Сидоров С.С.');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values
  ('2024-02-05', 1, 101, 1, 1, 2.5, 10, 2, 8), ('2024-02-29', 3, 101, 1, 1, 1, 4, 0, 4),
  ('2024-03-01', 1, 102, 1, 1, 1, 1, 0, 8),
  ('2024-02-06', 1, 103, 1, 1, 1, 1, 0, 5), ('2024-02-06', 1, 104, 1, 1, 1, 1, 0, 3);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d3, d4, d5, d6, d7, d8, d29) values
  (101, 1, 2, 2024, 8, 10, 0, 8, 9, 5, 1);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d29) values (101, 3, 2, 2024, 4), (101, 4, 2, 2024, 2);
insert into accounts_dep.h_tabel(w_id, i_type, i_night, id_nom, month, year, d5) values (101, 7777, 0, 55, 2, 2024, 3);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d1) values (102, 1, 2, 2024, 7);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d6) values (103, 1, 2, 2024, 5), (104, 1, 2, 2024, 3);
)sql";

class ShiftTimesheetTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
  }
  // The month chosen as the user chooses it in the two lists.
  static void Choose(int month, int year) {
    Form19->ComboBox2->setCurrentIndex(Form19->ComboBox2->findText(QString::number(year)));
    Form19->ComboBox1->setCurrentIndex(month - 1);
  }
  static QStringList Names(platform::TDBGrid* grid) {
    QStringList names;
    for (int r = 0; r < grid->model()->rowCount(); ++r) names << grid->CellText(r, "fio");
    return names;
  }
  static QColor HeaderColor(platform::TDBGrid* grid, int day) {
    return grid->model()->headerData(day, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
  }
};

}  // namespace

TEST(ShiftTimesheetMonth, BoundsRunFromTheFirstDayToTheFirstOfTheNextMonth) {
  struct Case {
    int month, year;
    QDate first, next;
  } cases[] = {
      {12, 2023, QDate(2023, 12, 1), QDate(2024, 1, 1)},
      {2, 2024, QDate(2024, 2, 1), QDate(2024, 3, 1)},  // leap year: the 29th is inside
      {2, 2023, QDate(2023, 2, 1), QDate(2023, 3, 1)},
      {4, 2024, QDate(2024, 4, 1), QDate(2024, 5, 1)},
  };
  for (const Case& c : cases) {
    const auto [first, next] = TForm19::MonthBounds(c.month, c.year);
    EXPECT_EQ(first, c.first) << c.month << "." << c.year;
    EXPECT_EQ(next, c.next) << c.month << "." << c.year;
  }
}

TEST_F(ShiftTimesheetTest, DecemberReadsTheYearsLastDayAndNotNewYearsDay) {
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, time) values "
      "('2023-12-31', 1, 103, 1, 1, 8), ('2024-01-01', 1, 104, 1, 1, 8);"
      "insert into accounts_dep.h_tabel(w_id, smena, month, year, d31) values (103, 1, 12, 2023, 8), "
      "(104, 1, 12, 2023, 8)");
  Choose(12, 2023);
  platform::TADOQuery* q = DataModule6->H_Tabel_1;
  EXPECT_EQ(q->ParamByName("date1")->Value.toDate(), QDate(2023, 12, 1));
  EXPECT_EQ(q->ParamByName("date2")->Value.toDate(), QDate(2024, 1, 1));
  EXPECT_EQ(q->ParamByName("mnth")->Value.toInt(), 12);
  EXPECT_EQ(q->ParamByName("yea")->Value.toInt(), 2023);
  ASSERT_EQ(q->RecordCount(), 1);  // the worker whose only position is on 1 January is not listed
  EXPECT_EQ(q->FieldByName("w_id").AsInteger(), 103);
  EXPECT_EQ(Form19->Mark(31), Mark::Weekend);  // Sunday 31 December
}

TEST_F(ShiftTimesheetTest, LeapFebruaryTabsListWorkersWithPositionsOfTheMonth) {
  Choose(2, 2024);
  // Петров's grid row stays off the tab: his only position is on 1 March.
  EXPECT_EQ(Names(Form19->DBGrid1), QStringList({"Иванов И.И.", "Сидоров С.С.", "Сидоров С.С."}));
  EXPECT_EQ(Names(Form19->DBGrid2), QStringList());
  EXPECT_EQ(Names(Form19->DBGrid3), QStringList({"Иванов И.И."}));
  EXPECT_EQ(Form19->DBGrid1->CellText(0, "summ"), "41");
  EXPECT_EQ(Form19->DBGrid3->CellText(0, "d29"), "4");
  for (int d = 1; d <= 29; ++d) EXPECT_NE(Form19->Mark(d), Mark::PastMonthEnd) << d;
  EXPECT_EQ(Form19->Mark(30), Mark::PastMonthEnd);
  EXPECT_EQ(Form19->Mark(31), Mark::PastMonthEnd);

  // A 30-day month: only the 31st is past its end.
  Choose(4, 2024);
  EXPECT_EQ(Form19->Mark(30), Mark::Weekday);
  EXPECT_EQ(Form19->Mark(31), Mark::PastMonthEnd);
}

TEST_F(ShiftTimesheetTest, DayTitlesAndCellsAreColouredByWeekdayAndHours) {
  Choose(2, 2024);
  for (platform::TDBGrid* grid : {Form19->DBGrid1, Form19->DBGrid2, Form19->DBGrid3}) {
    EXPECT_EQ(HeaderColor(grid, 3), TForm19::WeekendColor());   // Saturday
    EXPECT_EQ(HeaderColor(grid, 4), TForm19::WeekendColor());   // Sunday
    EXPECT_FALSE(HeaderColor(grid, 5).isValid());               // Monday: the grid's own
    EXPECT_FALSE(HeaderColor(grid, 29).isValid());              // the leap day
    EXPECT_EQ(HeaderColor(grid, 30), TForm19::SilverColor());   // past the month's end
    EXPECT_EQ(HeaderColor(grid, 31), TForm19::SilverColor());
  }

  // Иванов, shift 1: Sat 8, Sun 10, Mon 0, Tue 8, Wed 9, Thu 5, the 9th empty.
  const QColor base = Form19->DBGrid1->palette().color(QPalette::Base);
  const QColor none;
  struct Case {
    const char* field;
    QColor foreground, background;
    bool bold;
  } cases[] = {
      {"d3", TForm19::WeekendColor(), none, true},                             // 8 on a Saturday
      {"d4", TForm19::WeekendColor(), TForm19::LongDayColor(), true},          // 10 on a Sunday
      {"d5", TForm19::SilverColor(), none, false},                             // 0
      {"d9", TForm19::SilverColor(), none, false},                             // empty
      {"d10", TForm19::WeekendColor(), none, false},                           // empty Saturday stays red
      {"d6", none, none, true},                                                // exactly 8
      {"d7", none, TForm19::LongDayColor(), true},                             // 9
      {"d8", none, none, false},                                               // 5
      {"d30", base, none, false},                                              // past the end: nothing shows
      {"summ", none, TForm19::TotalColor(), false},
      {"fio", none, none, false},
  };
  for (const Case& c : cases) {
    const platform::TCellStyle s = Form19->DBGrid1->CellStyle(0, c.field);
    EXPECT_EQ(s.foreground, c.foreground) << c.field;
    EXPECT_EQ(s.background, c.background) << c.field;
    EXPECT_EQ(s.bold, c.bold) << c.field;
  }

  // Another month moves the colours: 1 March 2024 is a Friday, the 2nd a Saturday.
  Choose(3, 2024);
  EXPECT_FALSE(HeaderColor(Form19->DBGrid1, 1).isValid());
  EXPECT_EQ(HeaderColor(Form19->DBGrid1, 2), TForm19::WeekendColor());
  EXPECT_EQ(HeaderColor(Form19->DBGrid1, 30), TForm19::WeekendColor());  // silver in February
  EXPECT_EQ(HeaderColor(Form19->DBGrid1, 31), TForm19::WeekendColor());  // Sunday
}

TEST_F(ShiftTimesheetTest, RebuildFollowsTheDaysWithAThrottledBarToTheEnd) {
  // April 2024 (30 days): 120 workers in shift 1 every day, 3,600 rows for the rebuild to read.
  Sql("insert into accounts_dep.person(id, fio) select 1000 + w, 'Рабочий ' || w from generate_series(1, 120) w;"
      "insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, time) "
      "select date '2024-04-01' + d, 1, 1000 + w, 1, 1, 1, 1, 1 + w % 9 from generate_series(1, 120) w, "
      "generate_series(0, 29) d;"
      "insert into accounts_dep.h_tabel(w_id, smena, month, year, d31) values (1001, 1, 4, 2024, 5)");
  Choose(4, 2024);
  ASSERT_EQ(DataModule6->H_Tabel_1->RecordCount(), 1);

  std::vector<int> shown;
  bool barVisible = true;
  QObject::connect(Form19->PB, &QProgressBar::valueChanged, Form19, [&](int v) {
    shown.push_back(v);
    barVisible = barVisible && Form19->PB->isVisibleTo(Form19);
  });
  QElapsedTimer timer;
  timer.start();
  Form19->Button1Click();
  const qint64 elapsed = timer.elapsed();

  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where smena=1 and month=4 and year=2024"), 120);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where d31 is not null"), 0);
  EXPECT_EQ(DataModule6->H_Tabel_1->RecordCount(), 120);  // the grids are read again
  EXPECT_EQ(Form19->DBGrid1->CellText(0, "d30"), "2");
  EXPECT_FALSE(Form19->PB->isVisibleTo(Form19));

  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(barVisible);
  EXPECT_EQ(Form19->PB->minimum(), 1);
  EXPECT_EQ(Form19->PB->maximum(), 30);
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown.back(), 30);  // the bar reaches its end
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // The bar moved at most once per repaint interval (plus its start and its end), not once
  // per row read, nor once per day.
  EXPECT_LE(qint64(shown.size()), elapsed / TForm19::kProgressRepaintMs + 2)
      << shown.size() << " repaints in " << elapsed << " ms";
}

TEST_F(ShiftTimesheetTest, RebuildThatFailsLeavesTheMonthAndHidesTheBar) {
  Sql(testsupport::RefuseWrites("accounts_dep.h_tabel", "insert", "нет записи"));
  Choose(2, 2024);
  Form19->Button1->click();  // the error is shown by the application, as for the user
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_TRUE(messages_.Calls()[0].text.contains("нет записи"));
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where smena>0 and month=2"), 6);
  EXPECT_FALSE(Form19->PB->isVisibleTo(Form19));
  EXPECT_EQ(DataModule6->H_Tabel_1->RecordCount(), 3);
}

TEST_F(ShiftTimesheetTest, PrintSetsTheMonthAndTitleAndPreviewsTheOpenQuery) {
  Choose(2, 2024);
  bool open = false;
  int rows = -1, month = 0, year = 0;
  QString title;
  OnModal([&](QDialog*) {
    platform::TADOQuery* q = Form15->H_Tabel;
    open = q->Active();
    rows = q->RecordCount();
    month = q->ParamByName("mnth")->Value.toInt();
    year = q->ParamByName("yea")->Value.toInt();
    title = Form15->QRLabel33;
    return int(platform::mrCancel);
  });
  Form19->Button6Click();
  EXPECT_EQ(ModalCount(), 1);
  EXPECT_TRUE(open);
  EXPECT_EQ(rows, 4);  // Иванов, Петров and the two Сидоров
  EXPECT_EQ(month, 2);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(title, "Февраль 2024 г.");
  EXPECT_FALSE(Form15->H_Tabel->Active());
}

TEST_F(ShiftTimesheetTest, ExcelWritesOneLinePerWorkerWithEveryRowOfTheMonthSummed) {
  Choose(2, 2024);
  Form19->Button2Click();
  EXPECT_TRUE(messages_.Calls().empty());
  const platform::TWorkbook* book = Form19->Excel.Workbook();
  ASSERT_NE(book, nullptr);
  const auto cell = [&](int column, int row) {
    const platform::TCell* c = book->Cell(1, column, row);
    return c ? c->value : QStringLiteral("<none>");
  };
  EXPECT_EQ(cell(1, 1), "Февраль 2024");
  EXPECT_TRUE(book->Cell(1, 1, 1)->asText && book->Cell(1, 1, 1)->bold);
  EXPECT_EQ(cell(1, 2), "Фамилия И.О.");
  EXPECT_EQ(cell(2, 2), "1");
  EXPECT_EQ(cell(32, 2), "31");
  EXPECT_FALSE(book->Cell(1, 32, 2)->asText);
  EXPECT_TRUE(book->Cell(1, 32, 2)->bold);
  EXPECT_EQ(cell(33, 2), "Итого");

  // Иванов: shift 1, shift 3, overtime and maintenance added day by day.
  EXPECT_EQ(cell(1, 3), "Иванов И.И.");
  EXPECT_TRUE(book->Cell(1, 1, 3)->asText);
  EXPECT_FALSE(book->Cell(1, 1, 3)->bold);
  EXPECT_EQ(cell(4, 3), "8");                        // day 3
  EXPECT_EQ(cell(6, 3), "3");                        // day 5: 0 in shift 1 and 3 of maintenance
  EXPECT_EQ(cell(30, 3), "7");                       // day 29: 1 + 4 + 2
  EXPECT_EQ(cell(10, 3), "<none>");                  // day 9 without hours stays empty
  EXPECT_EQ(cell(33, 3), "50");                      // 41 + 4 + 2 + 3
  EXPECT_EQ(cell(1, 4), "Петров П.П.");              // the tabs leave him out; the export does not
  EXPECT_EQ(cell(33, 4), "7");
  EXPECT_EQ(cell(1, 5), "Сидоров С.С.");             // two workers of one name: two lines
  EXPECT_EQ(cell(7, 5), "5");
  EXPECT_EQ(cell(33, 5), "5");
  EXPECT_EQ(cell(1, 6), "Сидоров С.С.");
  EXPECT_EQ(cell(7, 6), "3");
  EXPECT_EQ(cell(33, 6), "3");
  EXPECT_EQ(cell(1, 7), "<none>");
  EXPECT_FALSE(book->Cell(1, 33, 5)->bold);

  EXPECT_FALSE(Form15->H_Tabel->Active());
  EXPECT_TRUE(Form19->Button2->isEnabled());
  EXPECT_FALSE(Form19->Excel.SavedFile().isEmpty());

  // The button keeps the count of the lines written until the window is shown again or closed.
  EXPECT_EQ(Form19->Button2->text(), "Excel (4 из 4)");
  Form19->FormActivate();
  EXPECT_EQ(Form19->Button2->text(), "Excel");
  Form19->Button2Click();
  EXPECT_EQ(Form19->Button2->text(), "Excel (4 из 4)");
  Form19->Button4Click();
  EXPECT_EQ(Form19->Button2->text(), "Excel");
}

// The day numbers of the sheet are coloured as the grids colour their titles; the names and
// the headings stay in view, and the 33 columns are printed landscape on one page wide.
TEST_F(ShiftTimesheetTest, ExcelMarksDaysOffAndKeepsNamesInView) {
  Choose(2, 2024);
  Form19->Button2Click();
  const platform::TWorkbook* book = Form19->Excel.Workbook();
  ASSERT_NE(book, nullptr);
  const QColor red = TForm19::WeekendColor(), silver = TForm19::SilverColor();
  struct Case {
    int day;
    QColor color;  // invalid: the spreadsheet's own
  } cases[] = {{1, {}},      {3, red},  {4, red},     {5, {}},
               {25, red},    {29, {}},  {30, silver}, {31, silver}};
  for (const Case& c : cases) {
    const platform::TCell* title = book->Cell(1, c.day + 1, 2);
    ASSERT_NE(title, nullptr) << c.day;
    EXPECT_EQ(title->value, QString::number(c.day));
    EXPECT_EQ(title->color, c.color) << c.day;
    EXPECT_EQ(title->color, HeaderColor(Form19->DBGrid1, c.day)) << "as the grid marks day " << c.day;
    EXPECT_TRUE(title->bold);
  }
  const platform::TSheetLayout layout = book->Layout(1);
  EXPECT_EQ(layout.frozenRows, 2);
  EXPECT_EQ(layout.frozenColumns, 1);
  EXPECT_TRUE(layout.landscape);
  EXPECT_TRUE(layout.fitToPageWidth);
  EXPECT_GE(book->ColumnWidth(1, 1), QString("Сидоров С.С.").size());
  EXPECT_LT(book->ColumnWidth(1, 2), 8.0) << "a day column is narrow";
}

TEST_F(ShiftTimesheetTest, ExcelThatCannotOpenAWorkbookStopsAndGivesTheButtonBack) {
  const QByteArray old = qgetenv("TABEL_EXPORT_DIR");
  qputenv("TABEL_EXPORT_DIR", "/proc/version/exports");  // a folder that cannot exist
  Choose(2, 2024);
  Form19->Button2Click();
  qputenv("TABEL_EXPORT_DIR", old);
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text,
            "Выгрузку в Excel некуда сохранить: папка «/proc/version/exports» недоступна.\n"
            "Причина: «/proc/version» — файл, а не папка.");
  EXPECT_FALSE(Form15->H_Tabel->Active());
  EXPECT_EQ(Form19->Button2->text(), "Excel");
  EXPECT_TRUE(Form19->Button2->isEnabled());
}

TEST_F(ShiftTimesheetTest, JournalMenuOpensTheMonthOfTheJournalDate) {
  QAction* item = nullptr;
  for (QAction* a : Form1->MenuTimesheet->actions())
    if (a->text() == "Табель по сменам") item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());

  // A year the list lacks is put in its place and chosen.
  struct Case {
    QDate date;
    int yearIndexAfter;  // where the year stands in the list
  } cases[] = {{QDate(2024, 2, 12), 17}, {QDate(2031, 1, 10), 19}, {QDate(2005, 6, 1), 0}};
  for (const Case& c : cases) {
    OpenJournal(c.date);
    bool open = false;
    QString month, year;
    OnModal([&](QDialog* w) {
      EXPECT_EQ(w, Form19);
      open = DataModule6->H_Tabel_1->Active() && DataModule6->H_Tabel_3->Active();
      month = Form19->ComboBox1->currentText();
      year = Form19->ComboBox2->currentText();
      return int(platform::mrCancel);
    });
    item->trigger();
    EXPECT_TRUE(open) << qPrintable(c.date.toString());
    EXPECT_EQ(month, Form19->ComboBox1->itemText(c.date.month() - 1));
    EXPECT_EQ(year, QString::number(c.date.year()));
    EXPECT_EQ(Form19->ComboBox2->findText(year), c.yearIndexAfter);
    EXPECT_FALSE(DataModule6->H_Tabel_1->Active() || DataModule6->H_Tabel_2->Active() ||
                 DataModule6->H_Tabel_3->Active());
  }
  EXPECT_EQ(Form19->ComboBox1->itemText(1), "Февраль");
  EXPECT_TRUE(messages_.Calls().empty());
}
