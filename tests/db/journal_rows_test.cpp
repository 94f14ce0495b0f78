/*
 * Drives the journalrows writes against a live database and reads back both the journal row
 * (accounts_dep.smena) and the worker's hours grid row (accounts_dep.h_tabel). Each case of the
 * main test reloads kFixture, performs one insert, update or delete, then compares the row as
 * pipe-joined text and a few day cells. Updates and deletes carry a version read through
 * PositionVersion, and return Gone, Changed or Duplicate instead of writing when the row is
 * missing, was written since it was read, or would copy another position. The other tests check
 * that statements bind every value as a named parameter, that a refused grid write rolls back the
 * journal too, and that a unit losing a race is retried exactly once.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <vector>

#include "db/journal_rows.h"
#include "platform/dataset.h"
#include "platform/db_error.h"
#include "tests/support/app_fixture.h"

namespace {

// 4 March 2024 is a Monday; it is day 4 of the grid's March row.
const QDate kMonday(2024, 3, 4);

// Worker 101 has two positions on 4 March in shift 1 (4 and 3 hours) and his grid row
// with those 7 hours; position 1 carries a bonus and document links that a change clears.
const char* kFixture = R"sql(
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok, vvod,
  id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values
  (1, '2024-03-04', 1, 101, 100, 100, 0.95, 10, 1, 0, 4, 5, 'да', '2024-03-04', 9, 9, 9, 9, 9),
  (2, '2024-03-04', 1, 101, 100, 100, 0.95, 4, 0, 2, 3, 0, 'no', '2024-03-04', 0, 0, 0, 0, 0);
insert into accounts_dep.h_tabel(w_id, smena, month, year, d4) values (101, 1, 3, 2024, 7);
)sql";

// The eighteen columns of a row as text; vvod as whether it is today.
const char* kRowText =
    "select concat_ws('|', w_id, i_id, o_id, cena, kol_vo, brak, to_char(data, 'DD.MM.YYYY'), smena, color, time, "
    "vvod = current_date, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) "
    "from accounts_dep.smena where id=%1";

// Shorthand for the outcome of a write that went through.
constexpr auto kDone = journalrows::Outcome::Done;

// Matches position 1 of kFixture in worker, product, operation, price, quantities, date, shift,
// colour and time, but leaves bonus, links and ok unset; cases change single fields from here.
journalrows::Position Sample() {
  journalrows::Position p;
  p.w_id = 101;
  p.i_id = 100;
  p.o_id = 100;
  p.cena = 0.95;
  p.kol_vo = 10;
  p.brak = 1;
  p.data = kMonday;
  p.smena = 1;
  p.color = 0;
  p.time = 4;
  return p;
}

// A day cell that must hold a value: worker, shift, day of March 2024; -1 for NULL, -2 for no row.
struct Cell {
  qlonglong w_id;
  int smena;
  int day;
  qlonglong value;
};

// SetUp loads kFixture once; the main test reloads it before every case, after deleting both
// tables.
class JournalRowsTest : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Sql(kFixture);
  }
  // Returns the first column of the first record as text, or an empty string when the query yields
  // no record, so Row gives "" for a missing or deleted id such as 99.
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    // Records are counted from 1 here.
    return q.IsEmpty() ? QString() : q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  QString Row(qlonglong id) { return Text(QString::fromLatin1(kRowText).arg(id)); }
  // Two queries: the first tells whether the grid row exists at all (-2 if not), the second reads
  // the day column with NULL mapped to -1; after inserting on the 5th for worker 102, {102, 2, 4}
  // gives -1 because only d5 was set.
  qlonglong CellValue(const Cell& c) {
    const QString where =
        QStringLiteral("from accounts_dep.h_tabel where w_id=%1 and smena=%2 and month=3 and year=2024")
            .arg(c.w_id)
            .arg(c.smena);
    if (Scalar("select count(*) " + where) == 0) return -2;
    return Scalar(QStringLiteral("select coalesce(d%1, -1) ").arg(c.day) + where);
  }
  // The whole journal and grid as text, to show that a failed write left both as they were.
  QString Snapshot() {
    // Each table is aggregated in id order, so equal contents always give equal text; "#"
    // separates the two tables.
    return Text("select string_agg(s::text, ';' order by id) from accounts_dep.smena s") + "#" +
           Text("select string_agg(h::text, ';' order by id) from accounts_dep.h_tabel h");
  }
};

}  // namespace

TEST_F(JournalRowsTest, WritesTheEighteenColumnsAndTheGridDays) {
  struct Case {
    const char* what;
    std::function<qlonglong()> write;  // returns the id of the row to read back (0: none)
    QString row;
    std::vector<Cell> cells;
  } cases[] = {
      {"insert on a new worker, shift and day",
       [] {
         // Worker 102 has no grid row yet: the insert creates one for shift 2 with d5 = 5 and
         // other days NULL, and 1.23456789 reads back as 1.2346.
         journalrows::Position p = Sample();
         p.w_id = 102;
         p.cena = 1.23456789;
         p.kol_vo = 12;
         p.brak = 2;
         p.data = kMonday.addDays(1);
         p.smena = 2;
         p.color = 7;
         p.time = 5;
         return journalrows::InsertPosition(p);
       },
       "102|100|100|1.2346|12|2|05.03.2024|2|7|5|t|no|0|0|0|0|0|0",
       {{102, 2, 5, 5}, {102, 2, 4, -1}, {101, 1, 4, 7}}},
      {"insert beside the worker's other positions of the day",
       [] {
         journalrows::Position p = Sample();
         // 1.4249999999999998 is expected back as 1.425, and day 4 grows from 7 to 9 by the new 2
         // hours.
         p.cena = 1.4249999999999998;
         p.color = 3;
         p.time = 2;
         return journalrows::InsertPosition(p);
       },
       "101|100|100|1.425|10|1|04.03.2024|1|3|2|t|no|0|0|0|0|0|0",
       {{101, 1, 4, 9}}},
      {"update in place keeps acceptance and clears bonus and links",
       [] {
         // Time 4 → 6 lifts day 4 from 7 to 9; the row keeps its ok mark while prize and the five
         // link columns come back as 0.
         journalrows::Position p = Sample();
         p.kol_vo = 12;
         p.time = 6;
         EXPECT_EQ(journalrows::UpdatePosition(1, testsupport::PositionVersion(1), p), kDone);
         return qlonglong(1);
       },
       "101|100|100|0.95|12|1|04.03.2024|1|0|6|t|да|0|0|0|0|0|0",
       {{101, 1, 4, 9}}},
      {"update to another worker",
       [] {
         // Position 1's 4 hours move to worker 102: worker 101 keeps 7 − 4 = 3, and 102 gets a new
         // row holding 4.
         journalrows::Position p = Sample();
         p.w_id = 102;
         EXPECT_EQ(journalrows::UpdatePosition(1, testsupport::PositionVersion(1), p), kDone);
         return qlonglong(1);
       },
       "102|100|100|0.95|10|1|04.03.2024|1|0|4|t|да|0|0|0|0|0|0",
       {{101, 1, 4, 3}, {102, 1, 4, 4}}},
      {"update to another date",
       [] {
         // The hours move from day 4 (7 → 3) to day 6 (4) within the same March row.
         journalrows::Position p = Sample();
         p.data = kMonday.addDays(2);
         EXPECT_EQ(journalrows::UpdatePosition(1, testsupport::PositionVersion(1), p), kDone);
         return qlonglong(1);
       },
       "101|100|100|0.95|10|1|06.03.2024|1|0|4|t|да|0|0|0|0|0|0",
       {{101, 1, 4, 3}, {101, 1, 6, 4}}},
      {"update to another shift",
       [] {
         // The hours move to a shift 3 row of the same day, leaving 3 on shift 1.
         journalrows::Position p = Sample();
         p.smena = 3;
         EXPECT_EQ(journalrows::UpdatePosition(1, testsupport::PositionVersion(1), p), kDone);
         return qlonglong(1);
       },
       "101|100|100|0.95|10|1|04.03.2024|3|0|4|t|да|0|0|0|0|0|0",
       {{101, 1, 4, 3}, {101, 3, 4, 4}}},
      {"update of a row that is gone",
       [] {
         // No row 99 exists, so nothing is written and day 4 stays at 7.
         EXPECT_EQ(journalrows::UpdatePosition(99, "1", Sample()), journalrows::Outcome::Gone);
         return qlonglong(99);
       },
       "",
       {{101, 1, 4, 7}}},
      {"update of a row written since it was read",
       [] {
         // The version is read before the other write, so UpdatePosition's version no longer
         // matches and returns Changed; the row keeps kol_vo 11, its bonus and links, and worker
         // 102 gets no grid row.
         const QString read = testsupport::PositionVersion(1);
         platform::RunStatement("update accounts_dep.smena set kol_vo=11 where id=1", false);
         journalrows::Position p = Sample();
         p.w_id = 102;
         EXPECT_EQ(journalrows::UpdatePosition(1, read, p), journalrows::Outcome::Changed);
         return qlonglong(1);
       },
       "101|100|100|0.95|11|1|04.03.2024|1|0|4|f|да|5|9|9|9|9|9",
       {{101, 1, 4, 7}, {102, 1, 4, -2}}},
      {"update into a copy of another position",
       [] {
         journalrows::Position p = Sample();
         p.color = 2;
         // A Duplicate outcome leaves position 1 and the grid exactly as loaded.
         EXPECT_EQ(journalrows::UpdatePosition(1, testsupport::PositionVersion(1), p), journalrows::Outcome::Duplicate);
         return qlonglong(1);
       },
       "101|100|100|0.95|10|1|04.03.2024|1|0|4|f|да|5|9|9|9|9|9",
       {{101, 1, 4, 7}}},
      {"insert of a position that exists",
       [] {
         qlonglong id = 0;
         // On Duplicate the id out-parameter stays 0, and reading row 3 back gives empty text: no
         // row with that id was written.
         EXPECT_EQ(journalrows::InsertNewPosition(Sample(), &id), journalrows::Outcome::Duplicate);
         EXPECT_EQ(id, 0);
         return qlonglong(3);
       },
       "",
       {{101, 1, 4, 7}}},
      {"delete",
       [] {
         // Deleting position 1 takes its 4 hours off day 4, leaving 3.
         EXPECT_EQ(journalrows::DeletePosition(1, testsupport::PositionVersion(1)), kDone);
         return qlonglong(1);
       },
       "",
       {{101, 1, 4, 3}}},
      {"delete of a row that is gone",
       [] {
         EXPECT_EQ(journalrows::DeletePosition(99, "1"), journalrows::Outcome::Gone);
         return qlonglong(99);
       },
       "",
       {{101, 1, 4, 7}}},
      {"delete of a row written since it was read",
       [] {
         const QString read = testsupport::PositionVersion(1);
         // The changed version makes DeletePosition refuse, so the row survives with the other
         // write's time 5.
         platform::RunStatement("update accounts_dep.smena set time=5 where id=1", false);
         EXPECT_EQ(journalrows::DeletePosition(1, read), journalrows::Outcome::Changed);
         return qlonglong(1);
       },
       "101|100|100|0.95|10|1|04.03.2024|1|0|5|f|да|5|9|9|9|9|9",
       {{101, 1, 4, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reload is needed because each write shifts the grid values the next case expects.
    Sql(QStringLiteral("delete from accounts_dep.smena; delete from accounts_dep.h_tabel;") + kFixture);
    const qlonglong id = c.write();
    EXPECT_EQ(Row(id), c.row);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(CellValue(cell), cell.value) << "worker " << cell.w_id << " shift " << cell.smena << " day " << cell.day;
  }
}

TEST_F(JournalRowsTest, StatementsCarryEveryValueAsANamedParameter) {
  const QStringList values = {"w_id",  "i_id",  "o_id", "cena",   "kol_vo", "brak",        "data",
                              "smena", "color", "time", "vvod",   "ok",     "prize",       "id_doc",
                              "id_doc_item", "f_gds_qty_use", "id_gds_use", "id_cons_use"};
  // The update binds every value but ok, then id last.
  QStringList updated = values;
  updated.removeAll("ok");  // the acceptance mark is the journal window's
  updated << "id";
  struct Case {
    const char* what;
    QString statement;
    QStringList parameters;
  } cases[] = {
      {"insert", journalrows::InsertStatement(), values},
      {"update", journalrows::UpdateStatement(), updated},
      {"delete", journalrows::DeleteStatement(), {"id"}},
  };
  for (const Case& c : cases) {
    // The lists are compared in order, so the order of parameters in each statement is asserted
    // too.
    EXPECT_EQ(platform::ParameterNames(c.statement), c.parameters) << c.what;
    // No literal of any kind is pasted into the text.
    EXPECT_FALSE(c.statement.contains('\'')) << c.what;
    // Catches a digit right after =, ( or a comma, that is a number written into the text rather
    // than bound.
    EXPECT_FALSE(c.statement.contains(QRegularExpression("[=(,]\\s*\\d"))) << c.what;
  }
  // The date binds as a date, whatever the session's date style.
  platform::RunStatement("set datestyle = 'ISO, MDY'", false);
  journalrows::Position p = Sample();
  p.data = QDate(2024, 3, 12);
  // Reading the date back in ISO form checks that day 12 and month 3 were not swapped under the
  // MDY style.
  const qlonglong id = journalrows::InsertPosition(p);
  EXPECT_EQ(Text(QStringLiteral("select to_char(data, 'YYYY-MM-DD') from accounts_dep.smena where id=%1").arg(id)),
            "2024-03-12");
}

TEST_F(JournalRowsTest, AFailingGridUpkeepLeavesNeitherHalf) {
  // Installs a trigger named refuse_writes that raises "grid refused" on any insert or update of
  // the grid table.
  Sql(testsupport::RefuseWrites("accounts_dep.h_tabel", "insert or update", "grid refused"));
  struct Case {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"insert", [] { journalrows::InsertPosition(Sample()); }},
      {"insert of a worker without grid row",
       [] {
         journalrows::Position p = Sample();
         p.w_id = 102;
         journalrows::InsertPosition(p);
       }},
      {"update",
       [] {
         journalrows::Position p = Sample();
         p.time = 8;
         journalrows::UpdatePosition(1, testsupport::PositionVersion(1), p);
       }},
      {"delete", [] { journalrows::DeletePosition(1, testsupport::PositionVersion(1)); }},
  };
  // One snapshot serves all cases, because each failed write must leave both tables unchanged.
  const QString before = Snapshot();
  for (const Case& c : cases) {
    try {
      c.write();
      // Reached only when the write returned without an error.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const platform::EDatabaseError& e) {
      EXPECT_TRUE(e.Message().contains("grid refused")) << c.what << ": " << e.Message().toStdString();
    }
    // Compared after every case, so a half write left by one case is caught there and not blamed
    // on a later one.
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
  // The connection is usable afterwards: the next write goes through whole.
  Sql("drop trigger refuse_writes on accounts_dep.h_tabel");
  // With the trigger dropped, the delete goes through and day 4 drops from 7 to 3.
  EXPECT_EQ(journalrows::DeletePosition(1, testsupport::PositionVersion(1)), kDone);
  EXPECT_EQ(CellValue({101, 1, 4, 0}), 3);
}

// A unit of work that loses a race (a deadlock, a serialization failure) runs once more on
// its own; losing twice, the user reads that another workstation was changing the same data,
// with the server's words behind "Подробности...". Nothing stays half written either way.
TEST_F(JournalRowsTest, AUnitThatLosesARaceIsRunOnceMore) {
  // The grid upkeep fails as a lost race the first `failures` times it is run.
  Sql("create sequence lost_races; grant usage on sequence lost_races to public; create function accounts_dep.lose_race() returns trigger language plpgsql as $$ "
      "begin if nextval('public.lost_races') <= (select current_setting('test.failures')::int) then raise exception "
      "'deadlock detected' using errcode = '40P01'; end if; return new; end $$; create trigger lose_race before "
      "insert or update on accounts_dep.h_tabel for each row execute function accounts_dep.lose_race();");
  // With one lost race the retry writes the row; with two, both runs fail and the user's error is
  // raised.
  struct Case {
    int failures;
    const char* sqlState;
    bool written;
  } cases[] = {{1, "40P01", true}, {2, "40P01", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    // With is_called false, the next nextval returns 1, so trigger calls 1 to `failures` raise the
    // deadlock error.
    Sql("select setval('public.lost_races', 1, false)");
    // The custom setting holds the count the trigger compares against, set on the session the
    // writes use.
    platform::RunStatement(QStringLiteral("set test.failures = %1").arg(c.failures), false);
    const qlonglong before = Scalar("select count(*) from accounts_dep.smena");
    try {
      journalrows::InsertPosition(Sample());
      EXPECT_TRUE(c.written);
    } catch (const platform::EDatabaseError& e) {
      EXPECT_FALSE(c.written);
      EXPECT_EQ(e.Message(), platform::ConcurrentChangeText());
      EXPECT_EQ(e.SqlState(), c.sqlState);
      EXPECT_TRUE(e.ServerDetail().contains("deadlock detected")) << e.ServerDetail().toStdString();
    }
    // The journal grows by exactly one row only when the insert went through; a failed try leaves
    // no row.
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena"), before + (c.written ? 1 : 0));
    // No unit of work stays open after a retry or after the final failure.
    EXPECT_EQ(platform::OpenUnits(), 0);
  }
}
