#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "journal/journal_window.h"
#include "platform/dataset.h"
#include "platform/workbook.h"
#include "tests/support/app_fixture.h"
#include "timesheet/piecework_timesheet_window.h"

namespace {

// February 2023 (28 days; the 4th and 5th are Saturday and Sunday).
// Акулов: positions on the 1st (8 h, 20,00) and the 28th (4 h, 4,00) and 2 maintenance hours
//   on the 1st (20,00); Борисов: a shift row but his only position is on 1 March;
// Волков: maintenance by day (5 h, 50,00) and by night (3 h, 36,00) on the 3rd;
// Громов: 4 hours at the average piece rate on the 6th (30,00).
// March 2023 has journal money only (Борисов's 1,00), April 2023 hours money only (Громов's 10,00);
// December 2022 has a position on its last day and one on New Year's Day.
const char* kFixture = R"sql(
insert into accounts_dep.person(id, fio) values (201, 'Акулов А.А.'), (202, 'Борисов Б.Б.'),
  (203, 'Волков В.В.'), (204, 'Громов Г.Г.');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values
  ('2023-02-01', 1, 201, 1, 1, 2.5, 10, 2, 8), ('2023-02-28', 2, 201, 1, 1, 1, 4, 0, 4),
  ('2023-03-01', 1, 202, 1, 1, 1, 1, 0, 8),
  ('2022-12-31', 1, 201, 1, 1, 1, 3, 0, 6), ('2023-01-01', 1, 201, 1, 1, 1, 5, 0, 8);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d1) values (201, 1, 2, 2023, 8);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d2) values (202, 1, 2, 2023, 7);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d28) values (201, 2, 2, 2023, 4);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d31) values (201, 1, 12, 2022, 6);
insert into accounts_dep.h_tabel(w_id, smena, i_type, i_night, id_nom, month, year, d1, d3, d6) values
  (201, 0, 7777, 0, 55, 2, 2023, 2, null, null), (203, 0, 7777, 0, 55, 2, 2023, null, 5, null),
  (203, 0, 7777, 1, 55, 2, 2023, null, 3, null), (204, 0, 7778, 0, 55, 2, 2023, null, null, 4);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price, i_night) values
  (201, 7777, 55, '2023-02-01', 2, 2023, 2, 10, 0), (203, 7777, 55, '2023-02-03', 2, 2023, 5, 10, 0),
  (203, 7777, 55, '2023-02-03', 2, 2023, 3, 12, 1), (204, 7778, 55, '2023-02-06', 2, 2023, 4, 7.5, 0),
  (204, 7778, 55, '2023-04-03', 4, 2023, 2, 5, 0);
)sql";

class PieceworkTimesheetTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
  }
  // The window as its opener leaves it for a mode, on a month.
  static void Open(int mode, int month, int year) { Form27->OpenMode(mode, QDate(year, month, 1)); }
  // Each line as "fio|s_night|d1..d31 non-empty as day=value|i_time|f_price|average_price".
  static QStringList Lines() {
    platform::TADOQuery* q = Form27->ActiveTable;
    QStringList lines;
    for (int r = 1; r <= q->RecordCount(); ++r) {
      QStringList days;
      for (int d = 1; d <= 31; ++d) {
        const QString v = q->FieldAt(r, QStringLiteral("d%1").arg(d)).AsString();
        if (!v.isEmpty()) days << QStringLiteral("%1=%2").arg(d).arg(v);
      }
      // A field the mode's statement lacks reads as empty.
      const auto text = [&](const char* field) {
        return q->FieldIndex(QLatin1String(field)) < 0 ? QString() : q->FieldAt(r, QLatin1String(field)).AsString();
      };
      lines << QStringList{text("fio"), text("s_night"), days.join(' '), text("i_time"), text("f_price"),
                           text("average_price")}
                   .join('|');
    }
    return lines;
  }
  static QString Footer() {
    return QStringList{Form27->DBText4->text(), Form27->DBText3->text(), Form27->DBText2->text(),
                       Form27->DBText1->text()}
        .join(" / ");
  }
};

}  // namespace

TEST_F(PieceworkTimesheetTest, EachModeShowsItsLinesOfTheMonth) {
  struct Case {
    int mode;
    QString caption;
    QStringList lines;
  } cases[] = {
      // The shift rows only; Борисов has no position in the month: no hours, no money, rate 0.
      {TForm27::kPiecework, "Табель сделка (27)",
       {"Акулов А.А.||1=8 28=4|12|24|2", "Борисов Б.Б.||2=7|||0"}},
      // A line per worker and night flag, the day line first.
      {TForm27::kMaintenance, "Табель хоз. работы (27)",
       {"Акулов А.А.|дн.|1=2|2|20|10", "Волков В.В.|дн.|3=5|5|50|10", "Волков В.В.|ноч.|3=3|3|36|12"}},
      {TForm27::kAveragePiecework, "Табель ср. сдельная (27)", {"Громов Г.Г.|дн.|6=4|4|30|7.5"}},
      // All rows of a worker as one line: Акулов's shift and maintenance hours add up on the 1st.
      {TForm27::kGeneral, "Общий табель (27)",
       {"Акулов А.А.||1=10 28=4|14|44|", "Борисов Б.Б.||2=7|0|0|", "Волков В.В.||3=8|8|86|",
        "Громов Г.Г.||6=4|4|30|"}},
  };
  for (const Case& c : cases) {
    Open(c.mode, 2, 2023);
    EXPECT_EQ(Form27->Tag, c.mode);
    EXPECT_EQ(Form27->windowTitle(), c.caption);
    EXPECT_EQ(Lines(), c.lines) << c.mode;
    EXPECT_EQ(Form27->DBGrid->model()->rowCount(), c.lines.size());
  }
  EXPECT_TRUE(messages_.Calls().empty());
}

TEST_F(PieceworkTimesheetTest, ColumnsFollowTheModeAndTheMonthsLength) {
  const auto hidden = [](const QString& field) {
    const int c = platform::ColumnIndex(Form27->DBGrid->Columns(), field);
    return Form27->DBGrid->isColumnHidden(c);
  };
  const auto nameWidth = [] {
    return Form27->DBGrid->columnWidth(platform::ColumnIndex(Form27->DBGrid->Columns(), "fio"));
  };
  struct Case {
    int mode, width;
    bool night, hourly;
  } cases[] = {{TForm27::kPiecework, 238, false, true},
               {TForm27::kMaintenance, 208, true, true},
               {TForm27::kAveragePiecework, 208, true, true},
               {TForm27::kGeneral, 304, false, false}};
  for (const Case& c : cases) {
    Open(c.mode, 2, 2023);  // 28 days: 29..31 hidden, the name column 60 wider
    EXPECT_EQ(hidden("s_night"), !c.night) << c.mode;
    EXPECT_EQ(hidden("average_price"), !c.hourly) << c.mode;
    for (int d = 1; d <= 31; ++d) EXPECT_EQ(hidden(QStringLiteral("d%1").arg(d)), d > 28) << d;
    EXPECT_EQ(nameWidth(), c.width + 60) << c.mode;
    const auto header = [](int day) {
      return Form27->DBGrid->model()->headerData(platform::ColumnIndex(Form27->DBGrid->Columns(),
                                                                      QStringLiteral("d%1").arg(day)),
                                                 Qt::Horizontal, Qt::ForegroundRole);
    };
    EXPECT_EQ(header(4).value<QColor>(), TForm27::WeekendColor());
    EXPECT_EQ(header(5).value<QColor>(), TForm27::WeekendColor());
    EXPECT_FALSE(header(6).isValid());
    EXPECT_EQ(header(29).value<QColor>(), TForm27::SilverColor());

    // A month of 31 days shows them all again at the opener's width.
    Form27->ComboBox1->setCurrentIndex(2);
    Form27->ComboBox1Change();
    for (int d = 29; d <= 31; ++d) EXPECT_FALSE(hidden(QStringLiteral("d%1").arg(d))) << d;
    EXPECT_EQ(nameWidth(), c.width) << c.mode;
  }
}

TEST_F(PieceworkTimesheetTest, DecemberRunsToNewYearsDayExcluded) {
  Open(TForm27::kPiecework, 12, 2022);
  platform::TADOQuery* q = Form27->ActiveTable;
  EXPECT_EQ(q->ParamByName("d_date2")->Value.toDate(), QDate(2022, 12, 1));
  EXPECT_EQ(q->ParamByName("d_date1")->Value.toDate(), QDate(2023, 1, 1));
  EXPECT_EQ(Lines(), QStringList({"Акулов А.А.||31=6|6|3|0.5"}));
  EXPECT_EQ(Footer(), " /  / 3,00 / 3,00");

  Open(TForm27::kGeneral, 12, 2022);
  EXPECT_EQ(Form27->ActiveTable->ParamByName("d_date2")->Value.toDate(), QDate(2022, 12, 1));
  EXPECT_EQ(Form27->ActiveTable->ParamByName("d_date1")->Value.toDate(), QDate(2023, 1, 1));
  EXPECT_EQ(Lines(), QStringList({"Акулов А.А.||31=6|6|3|"}));
}

TEST_F(PieceworkTimesheetTest, FooterTotalsCountAMissingSideAsZero) {
  struct Case {
    int month;
    QString footer;  // Ср. сдел. / Хоз. работы / Сделка / Итого
  } cases[] = {
      {2, "30,00 / 106,00 / 24,00 / 160,00"},
      {3, " /  / 1,00 / 1,00"},     // journal money only
      {4, "10,00 /  /  / 10,00"},   // hours money only
      {5, " /  /  / "},             // neither
  };
  for (const Case& c : cases) {
    Open(TForm27::kMaintenance, c.month, 2023);
    EXPECT_EQ(Footer(), c.footer) << c.month;
  }
}

TEST_F(PieceworkTimesheetTest, YearListHasTheGridsYearsAndTheCurrentYear) {
  Open(TForm27::kPiecework, 2, 2023);
  QStringList years;
  for (int i = 0; i < Form27->cb_year->count(); ++i) years << Form27->cb_year->itemText(i);
  QStringList expected{"2022", "2023"};
  const QString now = QString::number(QDate::currentDate().year());
  if (!expected.contains(now)) expected << now;
  EXPECT_EQ(years, expected);
  EXPECT_EQ(Form27->Year(), 2023);
}

TEST_F(PieceworkTimesheetTest, ExportWritesEachModesColumns) {
  struct Case {
    int mode;
    int lines;
    // (column, row) -> value; "<none>" for a cell never written.
    std::vector<std::tuple<int, int, QString>> cells;
  } cases[] = {
      // The columns in the grid's order: money before hours.
      {TForm27::kPiecework, 2,
       {{1, 1, "Февраль 2023"}, {1, 2, "Фамилия И.О."}, {2, 2, "<none>"}, {3, 2, "1"}, {33, 2, "31"},
        {34, 2, "Итого (р.)"}, {35, 2, "Итого (ч.)"}, {36, 2, "Час (р.)"}, {1, 3, "Акулов А.А."},
        {2, 3, "<none>"}, {3, 3, "8"}, {30, 3, "4"}, {34, 3, "24"}, {35, 3, "12"}, {36, 3, "2"},
        {1, 4, "Борисов Б.Б."}, {34, 4, "<none>"}, {35, 4, "<none>"}, {36, 4, "0"}}},
      {TForm27::kMaintenance, 3,
       {{2, 3, "дн."}, {2, 4, "дн."}, {2, 5, "ноч."}, {5, 5, "3"}, {34, 5, "36"}, {35, 5, "3"}, {36, 5, "12"}}},
      {TForm27::kAveragePiecework, 1, {{2, 3, "дн."}, {8, 3, "4"}, {36, 3, "7.5"}}},
      {TForm27::kGeneral, 4,
       {{34, 2, "Итого (р.)"}, {35, 2, "Итого (ч.)"}, {36, 2, "<none>"}, {3, 3, "10"}, {34, 3, "44"},
        {35, 3, "14"}, {36, 3, "<none>"}, {2, 3, "<none>"}}},
  };
  for (const Case& c : cases) {
    Open(c.mode, 2, 2023);
    const int current = qMin(2, c.lines);
    Form27->ActiveTable->SetRecNo(current);
    Form27->Button2Click();
    EXPECT_EQ(Form27->ActiveTable->RecNo(), current);  // the grid's line is where it was
    const platform::TWorkbook* book = Form27->Excel.Workbook();
    ASSERT_NE(book, nullptr);
    const auto cell = [&](int column, int row) {
      const platform::TCell* x = book->Cell(1, column, row);
      return x ? x->value : QStringLiteral("<none>");
    };
    for (const auto& [column, row, value] : c.cells)
      EXPECT_EQ(cell(column, row), value) << "mode " << c.mode << " column " << column << " row " << row;
    EXPECT_NE(cell(1, c.lines + 2), "<none>") << c.mode;
    EXPECT_EQ(cell(1, c.lines + 3), "Итого:") << c.mode;
    EXPECT_EQ(cell(1, c.lines + 4), "<none>") << c.mode;
    for (int column = 37; column <= 40; ++column) EXPECT_EQ(cell(column, 2), "<none>");
    EXPECT_TRUE(book->Cell(1, 1, 2)->bold && book->Cell(1, 1, 2)->asText);
    EXPECT_FALSE(book->Cell(1, 1, 3)->bold);
  }
  for (const auto& m : messages_.Calls()) ADD_FAILURE() << qPrintable(m.text);
}

// The totals row carries the month's money as the window's footer shows it for the mode,
// money is written as numbers with two places, and the button keeps the count of the rows
// written (the lines and the totals) until the window is shown again or closed.
TEST_F(PieceworkTimesheetTest, ExportTotalsRowIsTheFootersMoney) {
  // Громов's piece work: he has no shift row, so the piecework lines leave it out while the
  // footer's piecework money counts it.
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values "
      "('2023-02-10', 1, 204, 1, 1, 3, 2, 0, 8)");
  struct Case {
    int mode;
    QLabel* footer;
    const char* money;  // the footer's figure
  } cases[] = {
      {TForm27::kPiecework, Form27->DBText2, "30,00"},
      {TForm27::kMaintenance, Form27->DBText3, "106,00"},
      {TForm27::kAveragePiecework, Form27->DBText4, "30,00"},
      {TForm27::kGeneral, Form27->DBText1, "166,00"},
  };
  const QString money = TExcelExport::kMoneyFormat;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Open(c.mode, 2, 2023);
    Form27->Button2Click();
    const platform::TWorkbook* book = Form27->Excel.Workbook();
    ASSERT_NE(book, nullptr);
    const int lines = Form27->ActiveTable->RecordCount();
    const int totals = lines + 3;
    EXPECT_EQ(c.footer->text(), c.money);
    const platform::TCell* sum = book->Cell(1, 34, totals);
    ASSERT_NE(sum, nullptr);
    double value = -1, shown = -2;
    EXPECT_TRUE(platform::NumericText(sum->value, &value)) << sum->value.toStdString();
    ASSERT_TRUE(platform::NumericText(c.footer->text(), &shown));
    EXPECT_DOUBLE_EQ(value, shown);
    EXPECT_EQ(sum->numberFormat, money);
    EXPECT_TRUE(sum->bold);
    EXPECT_EQ(book->Cell(1, 1, totals)->value, "Итого:");
    for (int row = 3; row < totals; ++row) {
      for (int column : {34, 36})
        if (const platform::TCell* x = book->Cell(1, column, row)) EXPECT_EQ(x->numberFormat, money) << row;
      if (const platform::TCell* hours = book->Cell(1, 35, row)) EXPECT_TRUE(hours->numberFormat.isEmpty()) << row;
    }
    const platform::TSheetLayout layout = book->Layout(1);
    EXPECT_EQ(layout.frozenRows, 2);
    EXPECT_EQ(layout.frozenColumns, 1);
    EXPECT_TRUE(layout.landscape && layout.fitToPageWidth);
    EXPECT_EQ(Form27->Button2->text(), QString("Excel (%1 из %1)").arg(lines + 1));
  }
  // In February the 4th and 5th are a weekend; the 29th to 31st are past the month's end.
  const platform::TWorkbook* book = Form27->Excel.Workbook();
  EXPECT_EQ(book->Cell(1, 6, 2)->color, TForm27::WeekendColor());
  EXPECT_FALSE(book->Cell(1, 8, 2)->color.isValid());
  EXPECT_EQ(book->Cell(1, 33, 2)->color, TForm27::SilverColor());
  Form27->FormActivate();
  EXPECT_EQ(Form27->Button2->text(), "Excel");
  Form27->Button2Click();
  Form27->Button1Click();
  EXPECT_EQ(Form27->Button2->text(), "Excel");
  for (const auto& m : messages_.Calls()) ADD_FAILURE() << qPrintable(m.text);
}

TEST_F(PieceworkTimesheetTest, RebuildDerivesTheMonthsTypeRowsAgain) {
  Open(TForm27::kMaintenance, 2, 2023);
  Sql("delete from accounts_dep.h_tabel where i_type=7777");
  Form27->Button5Click();
  EXPECT_EQ(Form27->ActiveTable->RecordCount(), 0);
  Form27->Button3Click();
  EXPECT_EQ(Lines(), QStringList({"Акулов А.А.|дн.|1=2|2|20|10", "Волков В.В.|дн.|3=5|5|50|10",
                                  "Волков В.В.|ноч.|3=3|3|36|12"}));
  EXPECT_FALSE(Form27->PB->isVisibleTo(Form27));
  // The shift rows are left alone.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where smena>0 and month=2 and year=2023"), 3);
}

TEST_F(PieceworkTimesheetTest, JournalMenuOpensEachModeAndPutsTheColumnsBack) {
  OpenJournal(QDate(2023, 2, 10));
  const auto find = [](QMenu* menu, const QString& text) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  };
  QMenu* menu = Form1->MenuTimesheet;
  QMenu* maint = find(menu, "Табель хоз. работ")->menu();
  QMenu* avg = find(menu, "Табель ср. сдельная")->menu();
  struct Case {
    QAction* item;
    int mode;
  } cases[] = {{find(menu, "Табель сделка"), TForm27::kPiecework},
               {find(maint, "По людям"), TForm27::kMaintenance},
               {find(avg, "По людям"), TForm27::kAveragePiecework},
               {find(menu, "Общий табель"), TForm27::kGeneral}};
  for (const Case& c : cases) {
    ASSERT_NE(c.item, nullptr);
    EXPECT_TRUE(c.item->isEnabled());
    int tag = 0, month = 0;
    bool open = false;
    OnModal([&](QDialog* w) {
      EXPECT_EQ(w, Form27);
      tag = Form27->Tag;
      open = Form27->ActiveTable->Active();
      month = Form27->Month();
      Form27->Button1Click();
      return int(platform::mrCancel);
    });
    c.item->trigger();
    EXPECT_EQ(tag, c.mode);
    EXPECT_TRUE(open);
    EXPECT_EQ(month, QDate::currentDate().month());  // the current month, not the journal's
    EXPECT_FALSE(Form27->ActiveTable->Active());
    EXPECT_FALSE(Form27->q_year->Active());
    const auto& columns = Form27->DBGrid->Columns();
    EXPECT_FALSE(Form27->DBGrid->isColumnHidden(platform::ColumnIndex(columns, "s_night")));
    EXPECT_FALSE(Form27->DBGrid->isColumnHidden(platform::ColumnIndex(columns, "average_price")));
  }
  EXPECT_TRUE(messages_.Calls().empty());
}

namespace {

// Namesakes (two workers called Дроздов, one with journal and hours of other years only, the
// other with a night line), a grid line without any journal or hours, hours of a worker
// without grid rows (not listed) and an hour without a price.
const char* kHardCases = R"sql(
insert into accounts_dep.person(id, fio) values (205, 'Дроздов Д.Д.'), (206, 'Дроздов Д.Д.'), (207, 'Ершов Е.Е.');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values
  ('2023-02-10', 1, 206, 1, 1, 0.335, 3, 0, 2), ('2023-02-11', 1, 206, 1, 1, 0.335, 3, 0, 2),
  ('2022-02-10', 1, 205, 1, 1, 9, 9, 0, 9), ('2023-02-12', 1, 207, 1, 1, 1, 1, 0, 1);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d10) values (205, 1, 2, 2023, 1), (206, 1, 2, 2023, 2);
insert into accounts_dep.h_tabel(w_id, smena, i_type, i_night, id_nom, month, year, d7) values
  (205, 0, 7777, 1, 55, 2, 2023, 1), (206, 0, 7777, 1, 55, 2, 2023, 2), (206, 0, 7777, 0, 55, 2, 2023, 3);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price, i_night) values
  (206, 7777, 55, '2023-02-07', 2, 2023, 2, 12.5, 1), (206, 7777, 55, '2023-02-08', 2, 2023, 3, null, 0),
  (205, 7777, 55, '2024-02-07', 2, 2024, 4, 10, 1), (207, 7777, 55, '2023-02-07', 2, 2023, 1, 10, 0);
)sql";

// The lines of each mode said the long way: a subquery per line and column.
QString ReferenceLines(int mode, const QDate& first) {
  const QString range = QStringLiteral("<'%1' and %3>='%2'")
                            .arg(first.addMonths(1).toString(Qt::ISODate), first.toString(Qt::ISODate));
  const QString journal = QStringLiteral("s.data") + range.arg(QStringLiteral("s.data"));
  const QString hours = QStringLiteral("f.d_date") + range.arg(QStringLiteral("f.d_date"));
  const QString pm = QStringLiteral("round((s.kol_vo-s.brak)*s.cena::numeric, 2)");
  const QString hm = QStringLiteral("round(f.cnt*f.price, 2)");
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("sum(h.d%1) as d%1").arg(d);
  const QString grid = QStringLiteral("h.year=%1 and h.month=%2 and h.w_id=p.id").arg(first.year()).arg(first.month());
  if (mode == TForm27::kPiecework)
    return QStringLiteral(
               "select p.s_caption fio, p.id, h.i_type, (select sum(s.time) from accounts_dep.smena s where %1 and "
               "s.w_id=p.id) i_time, (select sum(%2) from accounts_dep.smena s where %1 and s.w_id=p.id) f_price, "
               "(select case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else coalesce(sum(%2)/sum(time),0)"
               "::numeric(10,2) end from accounts_dep.smena s where %1 and s.w_id=p.id) average_price, %3 "
               "from cmn_contractor.person p, accounts_dep.h_tabel h where %4 and i_type=0 "
               "group by p.id, p.s_caption, h.i_type order by fio, p.id")
        .arg(journal, pm, days.join(", "), grid);
  if (mode == TForm27::kGeneral)
    return QStringLiteral(
               "select p.s_caption fio, p.id, coalesce((select sum(s.time) from accounts_dep.smena s where %1 and "
               "s.w_id=p.id),0) + coalesce((select sum(f.cnt) from accounts_dep.fatigue f where %2 and f.id_p=p.id),0) "
               "i_time, coalesce((select sum(%3) from accounts_dep.smena s where %1 and s.w_id=p.id),0) + "
               "coalesce((select sum(%4) from accounts_dep.fatigue f where %2 and f.id_p=p.id),0) f_price, %5 "
               "from cmn_contractor.person p, accounts_dep.h_tabel h where %6 group by p.id, p.s_caption "
               "order by fio, p.id")
        .arg(journal, hours, pm, hm, days.join(", "), grid);
  const QString type = QString::number(mode == TForm27::kMaintenance ? 7777 : 7778);
  const QString line = hours + QStringLiteral(" and f.id_p=p.id and f.id_o=") + type + QStringLiteral(" and f.i_night=h.i_night");
  return QStringLiteral(
             "select p.s_caption fio, p.id, h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, "
             "h.i_night, (select sum(f.cnt) from accounts_dep.fatigue f where %1) i_time, (select sum(%2) from "
             "accounts_dep.fatigue f where %1) f_price, (select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 "
             "then 0 else coalesce(sum(%2)/sum(f.cnt),0)::numeric(10,2) end from accounts_dep.fatigue f where %1) "
             "average_price, %3 from cmn_contractor.person p, accounts_dep.h_tabel h where %4 and i_type=%5 "
             "group by p.id, p.s_caption, h.i_type, h.i_night order by fio, p.id, h.i_night")
      .arg(line, hm, days.join(", "), grid, type);
}

}  // namespace

// Each mode's statement gives, row for row and in order, what the long way gives, in months
// with and without lines.
TEST_F(PieceworkTimesheetTest, StatementsGiveTheRowsOfTheLongWay) {
  Sql(kHardCases);
  for (int mode : {TForm27::kPiecework, TForm27::kMaintenance, TForm27::kAveragePiecework, TForm27::kGeneral})
    for (const QDate& first : {QDate(2023, 2, 1), QDate(2022, 12, 1), QDate(2023, 6, 1)}) {
      SCOPED_TRACE(testing::Message() << mode << " " << first.toString(Qt::ISODate).toStdString());
      Open(mode, first.month(), first.year());
      platform::TADOQuery* q = Form27->ActiveTable;
      const platform::ResultSet program =
          platform::RunStatement(platform::BindParameters(q->SQLText(), q->Parameters()), true);
      const platform::ResultSet reference = platform::RunStatement(ReferenceLines(mode, first), true);
      EXPECT_EQ(program.fields, reference.fields);
      EXPECT_EQ(program.rows, reference.rows);
      if (first.month() == 2 && mode != TForm27::kAveragePiecework) EXPECT_GE(program.rows.size(), 3);
    }
}
