#include <gtest/gtest.h>

#include "db/data_module.h"
#include "db/hours_rows.h"
#include "platform/db_error.h"
#include "tests/support/app_fixture.h"

namespace {

// Journal of March 2024 and its neighbours, and average-piecework rows to price.
//   101: 100 pieces at 2.00 with 10 defects and 30 at 1.50, 40 hours in March: (180 + 45) / 40 = 5.625;
//        his February and April positions and his April row are no part of March.
//   102: no journal at all.
//   103: 3 pieces at 207.295 in 1 hour: exactly 621.885.
//   104: a December journal (30.00 in 8 hours = 3.75), with positions in the Decembers and
//        Januaries around it that must not count.
//   105: journal positions in March without hours.
const char* kRateFixture = R"sql(
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values
 ('2024-03-01', 1, 101, 7777, 7777, 2.00, 100, 10, 25), ('2024-03-31', 1, 101, 7777, 7777, 1.50, 30, 0, 15),
 ('2024-02-29', 1, 101, 7777, 7777, 9.00, 100, 0, 1), ('2024-04-01', 1, 101, 7777, 7777, 9.00, 100, 0, 1),
 ('2024-03-12', 1, 103, 7777, 7777, 207.295, 3, 0, 1),
 ('2024-12-01', 1, 104, 7777, 7777, 3.00, 10, 0, 8), ('2024-12-31', 1, 104, 7777, 7777, 0, 5, 0, 0),
 ('2025-01-01', 1, 104, 7777, 7777, 1.00, 100, 0, 1), ('2023-12-15', 1, 104, 7777, 7777, 1.00, 100, 0, 1),
 ('2024-01-15', 1, 104, 7777, 7777, 1.00, 100, 0, 1),
 ('2024-03-05', 1, 105, 7777, 7777, 4.00, 10, 0, 0);
insert into accounts_dep.fatigue(id, id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price, i_holiday, i_night) values
 (1, 101, 7778, 7777, '2024-03-04', 3, 2024, 8, 180, 0, 0), (2, 101, 7778, 7777, '2024-03-04', 3, 2024, 8, 216, 0, 1),
 (3, 101, 7778, 7777, '2024-03-09', 3, 2024, 8, 360, 1, 0), (4, 101, 7778, 7777, '2024-03-09', 3, 2024, 8, 432, 1, 1),
 (5, 101, 7777, 7777, '2024-03-04', 3, 2024, 8, 150, 0, 0), (6, 101, 7778, 7777, '2024-04-01', 4, 2024, 8, 180, 0, 0),
 (7, 102, 7778, 7777, '2024-03-04', 3, 2024, 8, 180, 0, 0), (8, 103, 7778, 7777, '2024-03-12', 3, 2024, 1, 180, 0, 0),
 (9, 104, 7778, 7777, '2024-12-02', 12, 2024, 8, 180, 0, 0), (10, 104, 7778, 7777, '2025-01-02', 1, 2025, 8, 180, 0, 0),
 (11, 104, 7778, 7777, '2023-12-02', 12, 2023, 8, 180, 0, 0), (12, 105, 7778, 7777, '2024-03-05', 3, 2024, 8, 180, 0, 0);
)sql";

class HoursRowsTest : public testsupport::DbTest {
 protected:
  QString Price(int id) {
    platform::TADOQuery q(nullptr, QStringLiteral("select price::text as p from accounts_dep.fatigue where id=%1").arg(id));
    q.Open();
    return q.FieldByName("p").AsString();
  }
};

}  // namespace

TEST_F(HoursRowsTest, AverageRateOfMarchFromEachWorkersJournalRoundedHalfUp) {
  Sql(kRateFixture);
  EXPECT_EQ(hoursrows::UpdateAverageRates(3, 2024), 7);
  const struct {
    int id;
    const char* price;
    const char* what;
  } cases[] = {
      {1, "5.63", "day: 5.625 rounded half up"},
      {2, "6.75", "night: each price raised by 20 %"},
      {3, "11.25", "day off: doubled"},
      {4, "13.50", "day off at night"},
      {5, "150", "maintenance keeps its price"},
      {6, "180", "April is another month"},
      {7, "0", "no journal: 0"},
      {8, "621.89", "exactly 621.885 rounds up"},
      {12, "0", "positions without hours: 0"},
      {9, "180", "December untouched by March"},
  };
  for (const auto& c : cases) EXPECT_EQ(Price(c.id), c.price) << c.what;

  // Again, with the journal as it then stands.
  Sql("update accounts_dep.smena set time=45 where w_id=101 and data='2024-03-01'");
  hoursrows::UpdateAverageRates(3, 2024);
  EXPECT_EQ(Price(1), "3.75");
}

TEST_F(HoursRowsTest, DecemberTakesItsOwnJournalAndPricesItsOwnRows) {
  Sql(kRateFixture);
  EXPECT_EQ(hoursrows::UpdateAverageRates(12, 2024), 1);
  EXPECT_EQ(Price(9), "3.75");
  EXPECT_EQ(Price(10), "180");  // January of the next year
  EXPECT_EQ(Price(11), "180");  // December of the year before
  // Under a month-first date style the bounds still mean 1 December to 1 January.
  platform::RunStatement(QStringLiteral("set datestyle = 'SQL, MDY'"), false);
  Sql("update accounts_dep.fatigue set price=1 where id=9");
  hoursrows::UpdateAverageRates(12, 2024);
  EXPECT_EQ(Price(9), "3.75");
}

TEST_F(HoursRowsTest, TheStatementCarriesNoValues) {
  // Month, year and the month's bounds are parameters; the bounds are dates, not texts.
  const QString s = hoursrows::AverageRateStatement();
  for (const char* p : {":first", ":next", ":month", ":year"}) EXPECT_TRUE(s.contains(QLatin1String(p))) << p;
  EXPECT_FALSE(s.contains(QLatin1String("'01.")));
  EXPECT_FALSE(s.contains(QLatin1String("izdel")));
}

namespace {

const char* kEntryFixture = R"sql(
insert into accounts_dep.person(id, fio) values (101, 'Иванов И.И.'), (102, 'Петров П.П.');
insert into cmn_classifier.item(id, s_caption) values (55, 'Корпуса'), (56, 'Шкафы');
insert into accounts_dep.fatigue(id, id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price) values
 (1, 101, 7777, 55, '2024-03-04', 3, 2024, 3, 150), (2, 101, 7777, 55, '2024-03-04', 3, 2024, 2, 150);
insert into accounts_dep.h_tabel(w_id, i_type, i_night, id_nom, month, year, d3, d4) values (101, 7777, 0, 55, 3, 2024, 7, 5);
)sql";

// The version of an hours row as the day list reads it.
QString Version(qlonglong id) {
  const platform::ResultSet day =
      platform::RunStatement(QStringLiteral("select d_date from accounts_dep.fatigue where id=%1").arg(id), true);
  if (day.rows.isEmpty()) return {};
  platform::TADOQuery list(nullptr, hoursrows::DayListStatement());
  list.ParamByName("d_date")->Value = day.rows[0][0].toDate();
  list.Open();
  return list.Locate("id", id) ? list.FieldByName("row_ver").AsString() : QString();
}

}  // namespace

TEST_F(HoursRowsTest, ChangeThatMovesAnEntryGivesBackTheHoursOfItsOldCell) {
  Sql(kEntryFixture);
  hoursrows::Entry e;
  e.id_p = 102;
  e.id_o = 7778;
  e.id_nom = 56;
  e.cnt = 4;
  e.price = 180;
  e.d_date = QDate(2030, 1, 1);  // a change keeps the row's own date
  ASSERT_EQ(hoursrows::UpdateEntry(2, Version(2), e), dbrows::Outcome::Done);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=101 and i_type=7777 and id_nom=55"), 3);
  EXPECT_EQ(Scalar("select d3 from accounts_dep.h_tabel where w_id=101 and i_type=7777 and id_nom=55"), 7);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=102 and i_type=7778 and id_nom=56 and month=3 "
                   "and year=2024 and i_night=0"),
            4);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.fatigue where id=2 and d_date='2024-03-04' and i_mnth=3"), 1);
  EXPECT_EQ(hoursrows::UpdateEntry(99, "1", e), dbrows::Outcome::Gone);
  EXPECT_EQ(hoursrows::DeleteEntry(99, "1"), dbrows::Outcome::Gone);
  // A row written by another workstation since the list read it is neither changed nor deleted;
  // a new price alone (the average-rate run) is no change of what the list shows.
  QString read = Version(1);
  Sql("update accounts_dep.fatigue set price=151 where id=1");
  EXPECT_EQ(Version(1), read);
  Sql("update accounts_dep.fatigue set cnt=6 where id=1");
  EXPECT_EQ(hoursrows::UpdateEntry(1, read, e), dbrows::Outcome::Changed);
  EXPECT_EQ(hoursrows::DeleteEntry(1, read), dbrows::Outcome::Changed);
  EXPECT_EQ(Scalar("select cnt from accounts_dep.fatigue where id=1 and id_p=101"), 6);
}

TEST_F(HoursRowsTest, AnEntryAndItsGridUpkeepStandOrFallTogether) {
  Sql(kEntryFixture);
  Sql(testsupport::RefuseWrites("accounts_dep.h_tabel", "insert or update", "grid locked"));
  hoursrows::Entry e;
  e.id_p = 101;
  e.id_o = 7777;
  e.id_nom = 55;
  e.cnt = 1;
  e.price = 150;
  e.d_date = QDate(2024, 3, 4);
  EXPECT_THROW(hoursrows::InsertEntry(e), platform::EDatabaseError);
  EXPECT_THROW(hoursrows::UpdateEntry(1, Version(1), e), platform::EDatabaseError);
  EXPECT_THROW(hoursrows::DeleteEntry(1, Version(1)), platform::EDatabaseError);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.fatigue"), 2);
  EXPECT_EQ(Scalar("select sum(cnt) from accounts_dep.fatigue"), 5);
  EXPECT_EQ(platform::OpenUnits(), 0);
}

TEST_F(HoursRowsTest, HourPriceFactors) {
  const struct {
    double norm;
    bool dayOff, night;
    double price;
  } cases[] = {{150, false, false, 150}, {150, true, false, 300}, {150, false, true, 180}, {150, true, true, 360},
               {93.5, true, true, 224.4}, {0.1234, false, true, 0.1481}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(hoursrows::HourPrice(c.norm, c.dayOff, c.night), c.price) << c.norm << c.dayOff << c.night;
}
