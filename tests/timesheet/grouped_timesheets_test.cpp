#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalBlocker>

#include "db/data_module.h"
#include "db/grouped_timesheet_sql.h"
#include "platform/dataset.h"
#include "platform/workbook.h"
#include "tests/support/app_fixture.h"
#include "timesheet/group_timesheet_window.h"
#include "timesheet/payroll_timesheet_window.h"

using platform::TGroupedModel;

namespace {

// Two groups. December 2023 pay: Иванов 10.10 of piece work in "Корпуса"; the two workers
// called Сидоров 1 + 2 there on one day; in "Крышки" three workers earn 1.01 each by the
// hour (1.01 / 1.2 rounds to 0.84, three of them to 2.52, while 3.03 / 1.2 is 2.53).
// Piece work and hours on 1 January 2024 fall outside December.
const char* kPayroll = R"sql(
insert into accounts_dep.person(id, fio) values (101, 'Иванов И.И.'), (102, 'Петров П.П.'),
  (103, 'Сидоров С.С.'), (104, 'Сидоров С.С.'), (105, 'Орлов О.О.');
insert into cmn_classifier.item(id, s_caption, b_excluded) values (201, 'Корпуса', 0), (202, 'Крышки', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values
  (301, 'КП-12', 6, 1, 201), (302, 'КР-1', 6, 1, 202);
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values
  ('2023-12-05', 1, 101, 301, 1, 1.01, 12, 2, 8), ('2023-12-06', 1, 103, 301, 1, 1, 1, 0, 1),
  ('2023-12-06', 1, 104, 301, 1, 2, 1, 0, 1), ('2024-01-01', 1, 101, 301, 1, 100, 1, 0, 8);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price) values
  (102, 7777, 202, '2023-12-31', 12, 2023, 1, 1.01), (101, 7778, 202, '2023-12-10', 12, 2023, 1, 1.01),
  (105, 7777, 202, '2023-12-01', 12, 2023, 1, 1.01), (102, 7777, 202, '2024-01-01', 1, 2024, 100, 1);
)sql";

// March 2024 (31 days; the 2nd and 3rd are a weekend), maintenance hours. Иванов has day
// and night lines in "Корпуса" and a day line in "Крышки"; Петров a day line in "Корпуса";
// Сидоров's maintenance money in "Корпуса" has no grid row (not listed, but part of the
// group's money); Петров's average-piecework row is of the other mode; hours on 1 April
// fall outside March.
const char* kByGroup = R"sql(
insert into accounts_dep.h_tabel(w_id, i_type, i_night, id_nom, month, year, d1, d2, d3, d4, d31) values
  (101, 7777, 0, 201, 3, 2024, 8, null, null, null, 4), (101, 7777, 1, 201, 3, 2024, null, 6, null, null, null),
  (101, 7777, 0, 202, 3, 2024, null, null, 2, null, null), (102, 7777, 0, 201, 3, 2024, null, null, null, 8, null),
  (102, 7778, 0, 201, 3, 2024, 8, null, null, null, null);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price, i_night) values
  (101, 7777, 201, '2024-03-01', 3, 2024, 8, 100, 0), (101, 7777, 201, '2024-03-31', 3, 2024, 4, 100, 0),
  (101, 7777, 201, '2024-03-02', 3, 2024, 6, 150, 1), (101, 7777, 202, '2024-03-03', 3, 2024, 2, 50, 0),
  (102, 7777, 201, '2024-03-04', 3, 2024, 8, 100, 0), (103, 7777, 201, '2024-03-05', 3, 2024, 1, 70, 0),
  (102, 7778, 201, '2024-03-01', 3, 2024, 8, 90, 0), (101, 7777, 201, '2024-04-01', 4, 2024, 100, 100, 0);
)sql";

class GroupedTimesheetTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kPayroll);
    Sql(kByGroup);
  }
  template <typename Form>
  static void Choose(Form* form, int month, int year) {
    {
      const QSignalBlocker quiet(form->ComboBox1);
      form->ComboBox1->setCurrentIndex(month - 1);
    }
    form->cb_year->SetKeyValue(year);
    form->ComboBox1Change();
  }
  // The lines of a grid as "name|col|col..." texts.
  static QStringList Lines(platform::TGroupedGrid* grid, const QStringList& fields) {
    QStringList lines;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      QStringList cells;
      for (const QString& f : fields) cells << grid->CellText(r, f);
      lines << cells.join(QLatin1Char('|'));
    }
    return lines;
  }
  static QString Cell(const TExcelExport& excel, int column, int row) {
    const platform::TCell* c = excel.Workbook()->Cell(1, column, row);
    return c ? c->value : QString();
  }
  static bool Bold(const TExcelExport& excel, int column, int row) {
    const platform::TCell* c = excel.Workbook()->Cell(1, column, row);
    return c && c->bold;
  }
  static double Number(const TExcelExport& excel, int column, int row) {
    double v = -1;
    EXPECT_TRUE(platform::NumericText(Cell(excel, column, row), &v)) << column << ":" << row << " "
                                                                       << Cell(excel, column, row).toStdString();
    return v;
  }
};

}  // namespace

TEST_F(GroupedTimesheetTest, PayrollGroupsWorkersWithFootersOfTheirSums) {
  Form30->OpenToday();
  Choose(Form30, 12, 2023);
  EXPECT_EQ(Form30->H_Tabel->ParamByName("data1")->Value.toDate(), QDate(2023, 12, 1));
  EXPECT_EQ(Form30->H_Tabel->ParamByName("data3")->Value.toDate(), QDate(2023, 12, 1));
  EXPECT_EQ(Form30->H_Tabel->ParamByName("data2")->Value.toDate(), QDate(2024, 1, 1));
  EXPECT_EQ(Form30->H_Tabel->ParamByName("data4")->Value.toDate(), QDate(2024, 1, 1));
  // The two Сидоров are two workers and two lines, each line's amount without the regional
  // coefficient taken from it once, the footers adding the lines; 1 January counts for nobody;
  // the group column is hidden and its name heads each group, so Иванов listed twice is listed
  // under two names.
  EXPECT_EQ(Lines(Form30->DBGridEh1, {"fio", "sum_all", "sum_all_12"}),
            QStringList({"Корпуса||", "Иванов И.И.|10,10|8,42", "Сидоров С.С.|1,00|0,83", "Сидоров С.С.|2,00|1,67",
                         "ИТОГО:|13,10|10,92", "Крышки||", "Иванов И.И.|1,01|0,84", "Орлов О.О.|1,01|0,84",
                         "Петров П.П.|1,01|0,84", "ИТОГО:|3,03|2,52"}));
  EXPECT_TRUE(Form30->DBGridEh1->isColumnHidden(2));
  const TGroupedModel* m = Form30->DBGridEh1->Model();
  EXPECT_EQ(m->Kind(0), TGroupedModel::LineKind::Heading);
  EXPECT_EQ(m->Kind(5), TGroupedModel::LineKind::Heading);
  EXPECT_EQ(m->Kind(4), TGroupedModel::LineKind::Footer);
  EXPECT_EQ(m->RecNo(0), 0);
  EXPECT_EQ(m->LineOf(1), 1);
  for (int line : {0, 4}) EXPECT_TRUE(m->index(line, 0).data(Qt::FontRole).value<QFont>().bold()) << line;
  EXPECT_FALSE(m->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
  // A heading is one cell across the row: the name in the frozen name column, the rest of
  // the row one empty cell.
  EXPECT_EQ(Form30->DBGridEh1->columnSpan(5, 1), 3);
  EXPECT_EQ(Form30->DBGridEh1->columnSpan(1, 1), 1);
  // A heading picked moves nothing.
  Form30->H_Tabel->SetRecNo(2);
  Form30->DBGridEh1->setCurrentIndex(m->index(5, 0));
  EXPECT_EQ(Form30->H_Tabel->RecNo(), 2);

  // The footers' sums are those the database adds up over the same rows.
  const platform::ResultSet db = platform::RunStatement(
      platform::BindParameters("select s_nom, sum(sum_all)::text, sum(sum_all_12)::text from (" +
                                   Form30->H_Tabel->SQLText() + ") t group by s_nom order by s_nom",
                               Form30->H_Tabel->Parameters()),
      true);
  ASSERT_EQ(m->GroupCount(), db.rows.size());
  for (int g = 0; g < m->GroupCount(); ++g) {
    EXPECT_EQ(m->GroupValue(g).toString(), db.rows[g][0].toString());
    EXPECT_DOUBLE_EQ(m->Sum(g, "sum_all"), db.rows[g][1].toString().toDouble());
    EXPECT_DOUBLE_EQ(m->Sum(g, "sum_all_12"), db.rows[g][2].toString().toDouble());
  }

  // "Обновить" reads the month again.
  Sql("insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, cnt, price) values (105, 7777, 201, "
      "'2023-12-02', 2, 1)");
  Form30->Button5Click();
  EXPECT_EQ(Form30->DBGridEh1->CellText(2, "fio"), "Орлов О.О.");
}

TEST_F(GroupedTimesheetTest, PayrollExportSumsTheRoundedLineValues) {
  Form30->OpenToday();
  Choose(Form30, 12, 2023);
  Form30->Button2Click();
  const TExcelExport& x = *Form30->Excel;
  EXPECT_EQ(Cell(x, 1, 1), "Декабрь 2023");
  EXPECT_EQ(QStringList({Cell(x, 1, 2), Cell(x, 2, 2), Cell(x, 3, 2), Cell(x, 4, 2)}),
            QStringList({"Общая ЗП", "Фамилия И.О.", "Сумма (р.)", "Сумма без РК (р.)"}));
  struct Line {
    int row;
    const char* a;
    const char* b;
    double c, d;
    bool bold;
  } lines[] = {
      {3, "Корпуса", "", -1, -1, true},          {4, "", "Иванов И.И.", 10.10, 8.42, false},
      {5, "", "Сидоров С.С.", 1, 0.83, false},   {6, "", "Сидоров С.С.", 2, 1.67, false},
      {7, "", "ИТОГО:", 13.10, 10.92, true},     {8, "Крышки", "", -1, -1, true},
      {9, "", "Иванов И.И.", 1.01, 0.84, false}, {10, "", "Орлов О.О.", 1.01, 0.84, false},
      {11, "", "Петров П.П.", 1.01, 0.84, false}, {12, "", "ИТОГО:", 3.03, 2.52, true},
      {13, "ИТОГО:", "", 16.13, 13.44, true},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.row);
    EXPECT_EQ(Cell(x, 1, l.row), l.a);
    EXPECT_EQ(Cell(x, 2, l.row), l.b);
    if (l.c >= 0) {
      EXPECT_NEAR(Number(x, 3, l.row), l.c, 1e-9);
      EXPECT_NEAR(Number(x, 4, l.row), l.d, 1e-9);
      EXPECT_EQ(Bold(x, 3, l.row), l.bold);
      for (int column : {3, 4}) EXPECT_EQ(x.Workbook()->Cell(1, column, l.row)->numberFormat, "#,##0.00");
    }
    EXPECT_EQ(Bold(x, l.a[0] ? 1 : 2, l.row), l.bold);
  }
  EXPECT_EQ(Cell(x, 1, 14), "");
  // The group footers are the grid's.
  const TGroupedModel* m = Form30->DBGridEh1->Model();
  EXPECT_NEAR(Number(x, 3, 7), m->Sum(0, "sum_all"), 1e-9);
  EXPECT_NEAR(Number(x, 4, 12), m->Sum(1, "sum_all_12"), 1e-9);
  // The headings and the names stay in view; four columns print on a portrait page.
  const platform::TSheetLayout layout = x.Workbook()->Layout(1);
  EXPECT_EQ(layout.frozenRows, 2);
  EXPECT_EQ(layout.frozenColumns, 2);
  EXPECT_FALSE(layout.landscape || layout.fitToPageWidth);
  // The count of rows written below the headings stays on the button until the window is shown again.
  EXPECT_EQ(Form30->Button2->text(), "Excel (11 из 11)");
  Form30->FormActivate();
  EXPECT_EQ(Form30->Button2->text(), "Excel");
}

TEST_F(GroupedTimesheetTest, ByGroupListsWorkerAndNightLinesWithTheListedMoneyInFooters) {
  Form31->OpenMode(TForm31::kMaintenance);
  EXPECT_EQ(Form31->windowTitle(), "Табель по ном. гр. хоз. работы (31)");
  Choose(Form31, 3, 2024);
  QStringList lines = Lines(Form31->DBGridEh1, {"fio", "s_night", "d1", "d2", "d3", "d4", "d31", "i_time",
                                                "f_price", "average_price"});
  // Within a worker the day and night lines may come in either order.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], "Корпуса|||||||||");
  QStringList first = lines.mid(1, 3);
  first.sort();
  EXPECT_EQ(first, QStringList({"Иванов И.И.|дн.|8||||4|12|1200,00|92,86", "Иванов И.И.|ноч.||6||||6|900,00|150,00",
                                "Петров П.П.|дн.||||8||8|800,00|100,00"}));
  EXPECT_EQ(lines[4], "ИТОГО:||||||||2900,00|");
  EXPECT_EQ(lines[5], "Крышки|||||||||");
  EXPECT_EQ(lines[6], "Иванов И.И.|дн.|||2|||2|100,00|92,86");
  EXPECT_EQ(lines[7], "ИТОГО:||||||||100,00|");
  // The heading is one cell over the frozen name and day/night columns (the hidden group
  // column before them holds nothing), and one empty cell over the days and totals.
  QTableView* frozen = Form31->DBGridEh1->FrozenView();
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->columnSpan(5, 1), 2);
  EXPECT_EQ(Form31->DBGridEh1->columnSpan(5, 3), Form31->DBGridEh1->model()->columnCount() - 3);
  EXPECT_FALSE(Form31->Weekend(1));
  EXPECT_TRUE(Form31->Weekend(2));
  EXPECT_TRUE(Form31->Weekend(31));  // Sunday 31 March
  EXPECT_FALSE(Form31->PastMonthEnd(31));

  // The other mode lists only its own rows.
  Form31->OpenMode(TForm31::kAveragePiecework);
  Choose(Form31, 3, 2024);
  EXPECT_EQ(Form31->windowTitle(), "Табель по ном. гр. ср. сдельная (31)");
  EXPECT_EQ(Lines(Form31->DBGridEh1, {"fio", "d1", "f_price"}),
            QStringList({"Корпуса||", "Петров П.П.|8|720,00", "ИТОГО:||720,00"}));

  // December: every range ends on 1 January; a 30-day month keeps the 31st, silver.
  Choose(Form31, 12, 2023);
  EXPECT_EQ(Form31->ActiveTable->ParamByName("d_date1")->Value.toDate(), QDate(2024, 1, 1));
  EXPECT_EQ(Form31->ActiveTable->ParamByName("d_date2")->Value.toDate(), QDate(2023, 12, 1));
  Choose(Form31, 4, 2024);
  EXPECT_TRUE(Form31->PastMonthEnd(31));
  EXPECT_FALSE(Form31->PastMonthEnd(30));
  EXPECT_EQ(Form31->DBGridEh1->model()->headerData(33, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
            QColor(192, 192, 192));
}

// The group totals are the footers the grid shows: the money of the listed lines, so
// Сидоров's 70 without a grid row is not in them.
TEST_F(GroupedTimesheetTest, ByGroupExportTotalsAreTheGridsFooters) {
  Form31->OpenMode(TForm31::kMaintenance);
  Choose(Form31, 3, 2024);
  Form31->Button2Click();
  const TExcelExport& x = *Form31->Excel;
  EXPECT_EQ(Cell(x, 1, 1), "Март 2024");
  EXPECT_EQ(Cell(x, 1, 2), "ХОЗ. РАБОТЫ");
  EXPECT_EQ(Cell(x, 4, 2), "1");
  EXPECT_EQ(Cell(x, 34, 2), "31");
  // The columns in the grid's order: money before hours.
  EXPECT_EQ(QStringList({Cell(x, 35, 2), Cell(x, 36, 2), Cell(x, 37, 2)}),
            QStringList({"Итого (р.)", "Итого (ч.)", "Час (р.)"}));
  EXPECT_EQ(x.Workbook()->Cell(1, 5, 2)->color, monthchoice::WeekendColor());  // Saturday the 2nd
  EXPECT_EQ(Cell(x, 1, 3), "Корпуса");
  EXPECT_EQ(Cell(x, 2, 4), "Иванов И.И.");
  const TGroupedModel* m = Form31->DBGridEh1->Model();
  struct Total {
    int row;
    const char* column1;
    const char* column2;
    double money;
    double grid;  // the footer the grid shows (-1: none)
  } totals[] = {
      {7, "", "ИТОГО:", 2900, m->Sum(0, "f_price")},
      {10, "", "ИТОГО:", 100, m->Sum(1, "f_price")},
      {11, "ИТОГО:", "", 3000, -1},
  };
  EXPECT_EQ(Form31->DBGridEh1->CellText(4, "f_price"), "2900,00");  // the footer after the heading and three lines
  for (const Total& t : totals) {
    SCOPED_TRACE(t.row);
    EXPECT_EQ(Cell(x, 1, t.row), t.column1);
    EXPECT_EQ(Cell(x, 2, t.row), t.column2);
    EXPECT_NEAR(Number(x, 35, t.row), t.money, 1e-9);
    if (t.grid >= 0) EXPECT_NEAR(Number(x, 35, t.row), t.grid, 1e-9);
    EXPECT_TRUE(Bold(x, 35, t.row));
    EXPECT_EQ(x.Workbook()->Cell(1, 35, t.row)->numberFormat, "#,##0.00");
  }
  EXPECT_EQ(Cell(x, 1, 8), "Крышки");
  EXPECT_EQ(Cell(x, 2, 9), "Иванов И.И.");
  EXPECT_EQ(Cell(x, 3, 9), "дн.");
  EXPECT_EQ(Cell(x, 6, 9), "2");  // the 3rd in column 6
  EXPECT_EQ(Cell(x, 4, 9), "");
  EXPECT_NEAR(Number(x, 35, 9), 100, 1e-9);
  EXPECT_NEAR(Number(x, 36, 9), 2, 1e-9);
  EXPECT_NEAR(Number(x, 37, 9), 92.86, 1e-9);
  EXPECT_EQ(x.Workbook()->Cell(1, 37, 9)->numberFormat, "#,##0.00");
  EXPECT_TRUE(x.Workbook()->Cell(1, 36, 9)->numberFormat.isEmpty());
  EXPECT_EQ(Cell(x, 1, 12), "");
  const platform::TSheetLayout layout = x.Workbook()->Layout(1);
  EXPECT_EQ(layout.frozenRows, 2);
  EXPECT_EQ(layout.frozenColumns, 2);
  EXPECT_TRUE(layout.landscape && layout.fitToPageWidth);
  // Nine rows below the headings: two group headings, four lines, two footers, the total.
  EXPECT_EQ(Form31->Button2->text(), "Excel (9 из 9)");
  Form31->FormActivate();
  EXPECT_EQ(Form31->Button2->text(), "Excel");
}

TEST_F(GroupedTimesheetTest, EmptyMonthSheetsCarryZeroTotals) {
  Form30->OpenToday();
  Choose(Form30, 6, 2024);
  EXPECT_EQ(Form30->DBGridEh1->model()->rowCount(), 0);
  Form30->Button2Click();
  Form31->OpenMode(TForm31::kAveragePiecework);
  Choose(Form31, 6, 2024);
  EXPECT_EQ(Form31->DBGridEh1->model()->rowCount(), 0);
  Form31->Button2Click();
  struct Sheet {
    const TExcelExport* x;
    int money;
    const char* heading;
  } sheets[] = {{Form30->Excel.get(), 3, "Общая ЗП"}, {Form31->Excel.get(), 35, "СР. СДЕЛЬНАЯ"}};
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.heading);
    EXPECT_EQ(Cell(*s.x, 1, 1), "Июнь 2024");
    EXPECT_EQ(Cell(*s.x, 1, 2), s.heading);
    // No group: the total row alone, right under the headings.
    EXPECT_EQ(Cell(*s.x, 1, 3), "ИТОГО:");
    EXPECT_EQ(Cell(*s.x, s.money, 3), "0");
    EXPECT_EQ(s.x->Workbook()->Cell(1, 1, 4), nullptr);
  }
  EXPECT_EQ(Form30->Button2->text(), "Excel (1 из 1)");
  EXPECT_EQ(Form31->Button2->text(), "Excel (1 из 1)");
}

TEST_F(GroupedTimesheetTest, YearListHoldsTheGridsYearsAndThisYear) {
  Sql("insert into accounts_dep.h_tabel(w_id, smena, month, year) values (101, 1, 5, 2019), (101, 1, 6, 2019)");
  Form30->OpenToday();
  QStringList years;
  for (int i = 0; i < Form30->cb_year->count(); ++i) years << Form30->cb_year->itemText(i);
  const QString thisYear = QString::number(QDate::currentDate().year());
  QStringList expected{"2019", "2024"};
  if (!expected.contains(thisYear)) expected << thisYear;
  EXPECT_EQ(years, expected);
  EXPECT_EQ(Form30->Year(), QDate::currentDate().year());
}

TEST_F(GroupedTimesheetTest, GroupedGridGrandTotalAddsTheGroupsExactly) {
  platform::TADOQuery q(nullptr,
                        "select g, x from (values ('a', 0.1::numeric), ('a', 0.2), ('b', 0.3), ('b', null), "
                        "('c', 1.15)) t(g, x) order by g");
  q.Open();
  platform::TGroupedModel model;
  platform::TColumn name{"name"}, x{"x"};
  x.minDecimals = x.maxDecimals = 2;
  model.SetColumns({name, x});
  platform::TGroupFooter footer;
  footer.texts.insert("name", "ИТОГО:");
  footer.sums << "x";
  footer.grandTotal = true;
  footer.grandTotalField = "name";
  footer.grandTotalText = "ВСЕГО:";
  model.SetFooter(footer);
  model.SetDataSet(&q, "g");
  ASSERT_EQ(model.rowCount(), 9);  // 5 lines, 3 footers, the grand total
  EXPECT_EQ(model.Text(2, "name"), "ИТОГО:");
  EXPECT_EQ(model.Text(2, "x"), "0,30");
  EXPECT_EQ(model.Text(5, "x"), "0,30");
  EXPECT_EQ(model.Kind(8), TGroupedModel::LineKind::GrandTotal);
  EXPECT_EQ(model.Text(8, "name"), "ВСЕГО:");
  EXPECT_EQ(model.Text(8, "x"), "1,75");
  EXPECT_EQ(model.Sum(-1, "x"), 1.75);
  EXPECT_EQ(model.LineOf(3), 3);  // record 3 ('b', 0.3) comes after the first footer
  EXPECT_EQ(model.RecNo(3), 3);
  // Read again: the lines follow the query.
  q.Close();
  EXPECT_EQ(model.rowCount(), 0);
}

namespace {

// The hard cases of the grouped statements, over the fixture above: the two Сидоров with grid
// lines of one group, Сидоров 104 also in a group without an hour in the month ("Пустые"),
// hours and piece work of other years in the same groups, an hour without a price.
const char* kHardCases = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (203, 'Пустые', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values
  (303, 'П-1', 6, 1, 203);
insert into accounts_dep.h_tabel(w_id, i_type, i_night, id_nom, month, year, d5, d6) values
  (103, 7777, 0, 201, 3, 2024, 1, null), (104, 7777, 0, 201, 3, 2024, null, 2),
  (104, 7777, 0, 203, 3, 2024, 3, null), (104, 7778, 1, 203, 3, 2024, 3, null);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price, i_night) values
  (104, 7777, 201, '2024-03-06', 3, 2024, 2, null, 0), (103, 7777, 201, '2023-03-05', 3, 2023, 5, 10, 0),
  (104, 7777, 203, '2025-03-05', 3, 2025, 5, 10, 0), (104, 7778, 201, '2024-03-09', 3, 2024, 4, 80, 1),
  (103, 7777, 202, '2023-12-15', 12, 2023, 3, 2.5, 0);
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values
  ('2022-12-06', 1, 104, 303, 1, 5, 1, 0, 1), ('2023-12-07', 1, 104, 301, 1, 0.335, 3, 0, 1),
  ('2023-12-07', 1, 104, 301, 1, 0.335, 3, 0, 1);
)sql";

// What the windows list, said the long way: a subquery per line and per sum, the journal and
// the hours added up day by day through the views, ordered by names and then ids.
QString ReferenceByGroup(int type, const QDate& first) {
  const QString range = QStringLiteral("f.d_date<'%1' and f.d_date>='%2' and f.id_o=%3")
                            .arg(first.addMonths(1).toString(Qt::ISODate), first.toString(Qt::ISODate))
                            .arg(type);
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("sum(h.d%1) d%1").arg(d);
  return QStringLiteral(
             "select Trim(i.s_caption) s_nom, Trim(p.s_caption) fio, h.id_nom, case when h.i_night=0 then 'дн.' "
             "else 'ноч.' end s_night, h.i_night, "
             "(select sum(f.cnt) from accounts_dep.fatigue f where %1 and f.id_p=p.id and f.i_night=h.i_night "
             "and f.id_nom=h.id_nom) i_time, "
             "(select sum(round(f.cnt*f.price, 2)) from accounts_dep.fatigue f where %1 and f.id_p=p.id and "
             "f.i_night=h.i_night and f.id_nom=h.id_nom) f_price, "
             "(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum(round(f.cnt*f.price, "
             "2))/sum(f.cnt),0)::numeric(10,2) end from accounts_dep.fatigue f where %1 and f.id_p=p.id and "
             "f.i_night=h.i_night) average_price, "
             "(select sum(coalesce(round(f.cnt*f.price, 2), 0)) from accounts_dep.fatigue f where %1 and "
             "f.id_nom=h.id_nom) f_price_nom, %2, p.id, h.i_type "
             "from accounts_dep.h_tabel h join cmn_contractor.person p on p.id=h.w_id join cmn_classifier.item i on "
             "i.id=h.id_nom where h.year=%3 and h.month=%4 and h.i_type=%5 "
             "group by p.id, p.s_caption, h.i_type, h.i_night, h.id_nom, i.s_caption order by s_nom, fio, p.id, "
             "h.i_night")
      .arg(range, days.join(QStringLiteral(", ")))
      .arg(first.year())
      .arg(first.month())
      .arg(type);
}

QString ReferencePayroll(const QDate& first) {
  const QString range = QStringLiteral("d_date<'%1' and d_date>='%2'")
                            .arg(first.addMonths(1).toString(Qt::ISODate), first.toString(Qt::ISODate));
  return QStringLiteral(
             "select p.fio, p.id w_id, i.s_caption s_nom, i.id id_nom, sum(x.f_sum) sum_all, "
             "round(sum(x.f_sum)/1.2, 2) sum_all_12 from (select id_p, id_nom, f_sum from accounts_dep.v_nom_f "
             "where %1 union all select id_p, id_nom, f_sum from accounts_dep.v_nom_s where %1) x "
             "join accounts_dep.person p on p.id=x.id_p join cmn_classifier.item i on i.id=x.id_nom "
             "group by p.id, p.fio, i.id, i.s_caption order by s_nom, p.fio, p.id, i.id")
      .arg(range);
}

}  // namespace

// The windows' statements give, row for row and in order, what the long way gives, in every
// month and mode of the fixture (with and without lines, namesakes, a worker in two groups, a
// group without hours, hours of other years).
TEST_F(GroupedTimesheetTest, StatementsGiveTheRowsOfTheLongWay) {
  Sql(kHardCases);
  const QDate months[] = {QDate(2024, 3, 1), QDate(2023, 12, 1), QDate(2024, 6, 1)};
  for (const QDate& first : months) {
    SCOPED_TRACE(first.toString(Qt::ISODate).toStdString());
    platform::TADOQuery payroll(nullptr, sqltext::H_TabelPayroll());
    for (const char* p : {"data1", "data3"}) payroll.ParamByName(p)->Value = first;
    for (const char* p : {"data2", "data4"}) payroll.ParamByName(p)->Value = first.addMonths(1);
    const platform::ResultSet program =
        platform::RunStatement(platform::BindParameters(payroll.SQLText(), payroll.Parameters()), true);
    const platform::ResultSet reference = platform::RunStatement(ReferencePayroll(first), true);
    EXPECT_EQ(program.fields, reference.fields);
    EXPECT_EQ(program.rows, reference.rows);
    for (int type : {TForm31::kMaintenance, TForm31::kAveragePiecework}) {
      SCOPED_TRACE(type);
      platform::TADOQuery byGroup(nullptr, sqltext::H_TabelByGroup(type));
      byGroup.ParamByName("i_month")->Value = first.month();
      byGroup.ParamByName("i_year")->Value = first.year();
      byGroup.ParamByName("d_date2")->Value = first;
      byGroup.ParamByName("d_date1")->Value = first.addMonths(1);
      const platform::ResultSet lines =
          platform::RunStatement(platform::BindParameters(byGroup.SQLText(), byGroup.Parameters()), true);
      const platform::ResultSet expected = platform::RunStatement(ReferenceByGroup(type, first), true);
      EXPECT_EQ(lines.fields, expected.fields);
      EXPECT_EQ(lines.rows, expected.rows);
    }
  }
  // The cases are there: December lists the namesakes apart, March the group without hours.
  EXPECT_EQ(platform::RunStatement(ReferencePayroll(QDate(2023, 12, 1)), true).rows.size(), 7);
  const platform::ResultSet march = platform::RunStatement(ReferenceByGroup(TForm31::kMaintenance, QDate(2024, 3, 1)), true);
  ASSERT_EQ(march.rows.size(), 7);
  EXPECT_EQ(march.rows[6][0].toString(), "Пустые");
  EXPECT_TRUE(march.rows[6][8].isNull());
}
