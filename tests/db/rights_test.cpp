// What each login may do, as the server answers it: every action is run through each job
// login (and the start-up login) on its own connection, inside a unit of work that is rolled
// back, and judged by whether the server carried it out or refused it. The record of changes
// is written by the server for every change of pay data, and nobody may change it.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <map>

#include "db/data_module.h"
#include "db/journal_rows.h"
#include "platform/connection.h"
#include "platform/dataset.h"
#include "tests/support/app_fixture.h"
#include "tests/support/pg_harness.h"

namespace {

// A position (id 1) of worker 101 on 4 March 2024 with its grid row, an hours entry (id 1),
// a price row with its norm, a product in a group; January 2024 closed.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 10);
insert into accounts_dep.norm(id, o_id, norma, price, prize) values (100, 100, 10, 10, 0);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'сборщик');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok) values
  (1, '2024-03-04', 1, 101, 100, 100, 10, 12, 2, 0, 8, 0, 'no');
insert into accounts_dep.h_tabel(w_id, smena, month, year, d4) values (101, 1, 3, 2024, 8);
insert into accounts_dep.fatigue(id, id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price) values
  (1, 101, 7777, 100, '2024-03-04', 3, 2024, 2, 150);
select accounts_dep.month_close(2024, 1);
)sql";

// kWhoCount ends the enum and sizes kLogins and kNames, so all three must stay in the same order.
enum Who { kStart, kViewing, kForeman, kStorekeeper, kFull, kWhoCount };
const char* const kLogins[kWhoCount] = {"tabel_start", "tabel_viewer", "tabel_foreman", "tabel_storekeeper",
                                        "tabel_planner"};
const char* const kNames[kWhoCount] = {"start-up", "viewing", "foreman", "storekeeper", "full access"};

// Who may: a set of the logins above.
using Allowed = std::initializer_list<Who>;
// Every login except the start-up one.
const Allowed kJob = {kViewing, kForeman, kStorekeeper, kFull};
// Every login, the start-up one included, must be refused.
const Allowed kNobody = {};

class RightsTest : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Sql(kFixture);
  }
  // Each handle is released in its own scope before removeDatabase, since Qt warns when a
  // connection is removed while still in use.
  void TearDown() override {
    for (const QString& name : opened_) {
      {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) db.close();
      }
      QSqlDatabase::removeDatabase(name);
    }
    DbTest::TearDown();
  }

  // The connection of a login, opened once with its password.
  QSqlDatabase Connection(Who who) {
    // One named connection per login, opened on first use and reused by every case of the test
    // until TearDown removes it.
    const QString name = QStringLiteral("rights_%1").arg(kLogins[who]);
    if (!QSqlDatabase::contains(name)) {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
      db.setDatabaseName(database_);
      db.setHostName(testdb::socketDir());
      db.setPort(5432);
      db.setUserName(QLatin1String(kLogins[who]));
      // The start-up password is taken from the program's own command-line parsing, whose
      // two-argument call is used here only for its password; the job logins use the test's demo
      // passwords.
      db.setPassword(who == kStart ? ConnectionFromCommandLine({database_, "x"}).password
                                   : testsupport::DemoPassword(QLatin1String(kLogins[who])));
      // A failed open is reported without stopping the test.
      EXPECT_TRUE(db.open()) << kLogins[who] << ": " << db.lastError().text().toStdString();
      opened_ << name;
    }
    return QSqlDatabase::database(name);
  }

  // Runs the statements as the login in a unit of work that is rolled back: the server's
  // SQLSTATE when it refused one, empty when it carried them all out.
  QString Try(Who who, const QStringList& statements) {
    // Every statement runs inside one begin/rollback pair, so a case never leaves changes for the
    // next case or login.
    QSqlDatabase db = Connection(who);
    QSqlQuery q(db);
    q.exec(QStringLiteral("begin"));
    QString refused;
    for (const QString& s : statements) {
      // Stops at the first refusal; later statements of the case are not run.
      if (!q.exec(s)) {
        // The server's SQLSTATE, such as 42501 for a missing privilege.
        refused = q.lastError().nativeErrorCode();
        break;
      }
    }
    // Rolled back whether the statements went through or not.
    q.exec(QStringLiteral("rollback"));
    return refused;
  }

  QStringList opened_;
};

}  // namespace

TEST_F(RightsTest, EachLoginMayDoWhatTheProgramLetsItsRoleDoAndNothingMore) {
  // Dates as yyyyMMdd numbers for advance_build: today must be accepted for the start-up login,
  // tomorrow refused for everyone.
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
  const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
  const QString position = "insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, "
                           "time) values ('2024-03-04', 1, 101, 100, 100, 10, 5, 0, 0, 2) returning id";
  struct Case {
    const char* action;
    QStringList statements;
    // The logins the server must let through; every other login must be refused.
    Allowed allowed;
  } cases[] = {
      {"read the journal", {"select count(*) from accounts_dep.smena"}, kJob},
      {"read the reports' data", {"select count(*) from accounts_dep.v_nom_s, accounts_dep.izdel"}, kJob},
      {"add a position", {position}, {kForeman, kFull}},
      {"add a brigade pay",
       {"insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values "
        "('2024-03-04', 1, 101, 7781, 7781, 560, 1, 0, 7781, 8)"},
       kJob},
      {"add a position dressed as a pay of 1000 pieces",
       {"insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time) values "
        "('2024-03-04', 1, 101, 7781, 7781, 560, 1000, 0, 7781, 8)"},
       {kForeman, kFull}},
      {"change a position", {"update accounts_dep.smena set kol_vo = 120 where id = 1"}, {kFull}},
      {"mark a position accepted", {"update accounts_dep.smena set ok = 'ok' where id = 1"}, {kStorekeeper, kFull}},
      {"delete a position", {"delete from accounts_dep.smena where id = 1"}, {kFull}},
      {"enter hours",
       {"insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt, price) values "
        "(101, 7777, 100, '2024-03-05', 3, 2024, 3, 150)"},
       kJob},
      {"change and delete hours",
       {"update accounts_dep.fatigue set cnt = 3 where id = 1", "delete from accounts_dep.fatigue where id = 1"},
       kJob},
      {"keep the grid", {"select accounts_dep.h_tabel_shift_save(101, 1, '2024-03-04')"}, kJob},
      {"write the grid directly", {"update accounts_dep.h_tabel set d4 = 80"}, kNobody},
      {"delete the grid", {"delete from accounts_dep.h_tabel"}, kNobody},
      {"rebuild a month",
       {"select accounts_dep.h_tabel_clear_month(false, 3, 2024)",
        "select accounts_dep.h_tabel_fill_month(false, 3, 2024)"},
       {kFull}},
      {"a distribution's own scratch rows",
       {"select pg_advisory_xact_lock(987654)",
        "insert into accounts_dep.painting_temp(id_p, id_w, v_id, f_count, f_time, color, id_session) values "
        "(101, 101, 100, 10, 8, 0, 987654)"},
       kJob},
      {"auxiliary workers' own scratch rows",
       {"select pg_advisory_xact_lock(987654)",
        "insert into accounts_dep.person_temp(id_smena, id_person, f_count, f_time, id_session) values "
        "(1, 101, 7, 4, 987654)"},
       {kForeman, kFull}},
      {"scratch rows under another session's key",
       {"insert into accounts_dep.painting_temp(id_p, id_w, v_id, f_count, f_time, color, id_session) values "
        "(101, 101, 100, 10, 8, 0, 123456)"},
       kNobody},
      {"add a worker", {"insert into accounts_dep.person(fio) values ('Новиков Н.Н.')"}, {kFull}},
      {"change a norm's price", {"update accounts_dep.norm set price = 11 where id = 100"}, {kFull}},
      {"add an operation type", {"insert into accounts_dep.vid_oper(vid) values ('Сварка')"}, {kFull}},
      {"add a product", {"insert into cmn_gds_and_srv.gds_and_srv(s_caption) values ('ШИ-10')"}, {kFull}},
      {"rename a nomenclature group", {"update cmn_classifier.item set s_caption = 'Шкафы' where id = 100"}, {kFull}},
      {"move a group in the classifier", {"update cmn_classifier.item set id_level = 3 where id = 100"}, kNobody},
      {"delete the ERP's roles", {"delete from adm_role.roles"}, kNobody},
      {"write the contractor register", {"update cmn_contractor.person set s_caption = 'x'"}, kNobody},
      {"read the closed months", {"select count(*) from accounts_dep.month_closed"}, kJob},
      {"close a month", {"select accounts_dep.month_close(2024, 2)"}, {kFull}},
      {"reopen a month", {"select accounts_dep.month_reopen(2024, 1, 'исправление')"}, {kFull}},
      {"close a month directly",
       {"insert into accounts_dep.month_closed(year, month) values (2024, 5)"},
       kNobody},
      {"reopen a month directly", {"delete from accounts_dep.month_closed"}, kNobody},
      {"read the record of changes", {"select count(*) from accounts_dep.change_log"}, {kFull}},
      {"change the record of changes", {"update accounts_dep.change_log set login = 'x'"}, kNobody},
      {"delete the record of changes", {"delete from accounts_dep.change_log"}, kNobody},
      {"write into the record of changes",
       {"insert into accounts_dep.change_log(kind, action, row_id) values ('smena', 'D', 1)"},
       kNobody},
      {"read the build record", {"select d, t, delim from accounts_dep.ver"}, {kStart}},
      {"write the build record", {"update accounts_dep.ver set d = 29991231"}, kNobody},
      {"advance the build record to today", {"select accounts_dep.advance_build(" + today + ", 100)"}, {kStart}},
      {"advance the build record past the server's date",
       {"select accounts_dep.advance_build(" + tomorrow + ", 0)"},
       kNobody},
  };
  for (const Case& c : cases) {
    for (int who = kStart; who < kWhoCount; ++who) {
      // Whether the current login is in the case's allowed list.
      const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), Who(who)) != c.allowed.end();
      const QString refused = Try(Who(who), c.statements);
      // An empty SQLSTATE means carried out, so it must be empty exactly for the allowed logins;
      // the message names the login, the action and the code.
      EXPECT_EQ(refused.isEmpty(), allowed) << kNames[who] << ": " << c.action << " (" << refused.toStdString() << ")";
      // Any other refusal must be 42501, so a statement that fails for another reason, such as a
      // wrong column, does not pass as a denial.
      if (!allowed && refused != "P0001")  // the build record's own refusal is the function's
        EXPECT_EQ(refused, "42501") << kNames[who] << ": " << c.action;
    }
  }
}

// Every write of a position leaves its record: the login, the workstation and the values before
// and after, written by the server.
TEST_F(RightsTest, SavesChangesAndDeletesOfPayDataAreRecordedWithTheirValues) {
  // The fixture's own writes of pay data are logged too, so the table is emptied to leave just the
  // four rows checked below.
  Sql("truncate accounts_dep.change_log");
  journalrows::Position p;
  p.w_id = 101;
  p.i_id = 100;
  p.o_id = 100;
  p.cena = 10;
  p.kol_vo = 5;
  p.data = QDate(2024, 3, 5);
  p.smena = 2;
  p.time = 3;
  // The journal writes run on the program's connection, which the log records as tabel_planner.
  const qlonglong id = journalrows::InsertPosition(p);
  // The version is read just before each write, because the previous write changed it.
  const auto version = [id] { return testsupport::PositionVersion(id); };
  p.kol_vo = 7;
  ASSERT_EQ(journalrows::UpdatePosition(id, version(), p), journalrows::Outcome::Done);
  ASSERT_EQ(journalrows::DeletePosition(id, version()), journalrows::Outcome::Done);
  // A plain Sql statement runs under another login, recorded below as postgres.
  Sql("update accounts_dep.norm set price = 12 where id = 100");

  platform::TADOQuery log(nullptr, QStringLiteral(
                                       "select kind, action, row_id, w_id, work_date, login::text, workstation, "
                                       "client_addr is null as local, old_row->>'kol_vo' as old_q, "
                                       "new_row->>'kol_vo' as new_q, old_row->>'price' as old_price, "
                                       "new_row->>'price' as new_price from accounts_dep.change_log order by id"));
  log.Open();
  // Insert, update and delete of the position, then the norm change, in id order.
  ASSERT_EQ(log.RecordCount(), 4);
  const QString me = platform::WorkstationName();
  struct Row {
    const char* action;
    const char* oldValue;
    const char* newValue;
  } rows[] = {{"I", "", "5"}, {"U", "5", "7"}, {"D", "7", ""}};
  // Log records are counted from 1, so rows[r - 1] pairs with record r.
  for (int r = 1; r <= 3; ++r) {
    const Row& e = rows[r - 1];
    // Reads one column of record r as text.
    const auto f = [&](const char* name) { return log.FieldAt(r, QLatin1String(name)).AsString(); };
    EXPECT_EQ(f("kind"), "smena");
    EXPECT_EQ(f("action"), e.action);
    EXPECT_EQ(f("row_id"), QString::number(id));
    EXPECT_EQ(f("w_id"), "101");
    // The work date comes from the position's date, not from the day of writing.
    EXPECT_EQ(log.FieldAt(r, "work_date").AsDate(), QDate(2024, 3, 5));
    EXPECT_EQ(f("login"), "tabel_planner");
    // The workstation matches the one this process reports.
    EXPECT_EQ(f("workstation"), me);
    // An insert has no old row and a delete no new row; empty text stands for the missing side.
    EXPECT_EQ(f("old_q"), e.oldValue) << e.action;
    EXPECT_EQ(f("new_q"), e.newValue) << e.action;
  }
  // A norm changed by the administrator is recorded too, under his login.
  EXPECT_EQ(log.FieldAt(4, "kind").AsString(), "norm");
  // The norm change is recorded under the login that made it.
  EXPECT_EQ(log.FieldAt(4, "login").AsString(), "postgres");
  EXPECT_EQ(log.FieldAt(4, "old_price").AsString(), "10");
  // Old and new values come from the norm's price, 10 in the fixture and 12 after the update.
  EXPECT_EQ(log.FieldAt(4, "new_price").AsString(), "12");
}

// The program's executable carries the start-up login's password and none of the job logins'.
TEST(Executable, CarriesNoPasswordOfTheDemo) {
  QFile exe(QStringLiteral(TABEL_EXECUTABLE));
  // The path of the built program comes from the build through TABEL_EXECUTABLE.
  ASSERT_TRUE(exe.open(QIODevice::ReadOnly)) << TABEL_EXECUTABLE;
  const QByteArray bytes = exe.readAll();
  // tabel_chief is searched for as well, though it is not among the logins tried in RightsTest.
  for (const char* login : {"tabel_viewer", "tabel_foreman", "tabel_storekeeper", "tabel_chief", "tabel_planner"}) {
    const QByteArray password = testsupport::DemoPassword(QLatin1String(login)).toUtf8();
    // Without a password for a login the search would mean nothing, so the test stops there.
    ASSERT_FALSE(password.isEmpty()) << login;
    EXPECT_FALSE(bytes.contains(password)) << login;
  }
}
