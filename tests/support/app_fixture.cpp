/*
 * Supplies the shared test fixtures. DbTest connects the data module alone, while AppTest creates
 * the application's forms; both build a fresh database in SetUp, log in with the full demo login
 * (AppTest only when LogInAtStart allows) and drop the database in TearDown. AppTest and
 * MessageRecorder swap the platform's modal and message handlers for recorders that count calls
 * and play queued answers, putting the previous handlers back afterwards. Small helpers read a
 * scalar through the application's own query class, read a position's row version, and build SQL
 * that makes a table refuse writes.
 */
#include "tests/support/app_fixture.h"

#include <QDateEdit>

#include "db/data_module.h"
#include "db/demo_logins.h"
#include "app/forms.h"
#include "journal/journal_window.h"
#include "platform/dataset.h"
#include "platform/form.h"
#include "platform/sql_quote.h"
#include "tests/support/pg_harness.h"

namespace testsupport {

QString DemoPassword(const QString& login) { return ::DemoPassword(QStringLiteral(TABEL_SOURCE_DIR), login); }

// The function name is fixed and created without "or replace", so this text can run once per
// database; the message is quoted as an SQL literal for raise exception.
QString RefuseWrites(const QString& table, const QString& events, const QString& message) {
  return QStringLiteral(
             "create function accounts_dep.refuse_writes() returns trigger language plpgsql as $$ begin raise "
             "exception %1; end $$; create trigger refuse_writes before %2 on %3 for each row execute function "
             "accounts_dep.refuse_writes();")
      .arg(platform::QuotedStr(message), events, table);
}

// Returns PostgreSQL's xmin for the row, which changes whenever the row is rewritten, or an empty
// string when no row has this id.
QString PositionVersion(qlonglong id) {
  const platform::ResultSet r =
      platform::RunStatement(QStringLiteral("select xmin::text from accounts_dep.smena where id=%1").arg(id), true);
  return r.rows.isEmpty() ? QString() : r.rows[0][0].toString();
}

MessageRecorder::MessageRecorder() {
  // Queued answers are used first, in order; once they run out, a message with an OK button gets
  // mrOk and any other gets mrYes.
  previous_ = platform::SetMessageHandler([this](const platform::MessageCall& m) {
    calls_.push_back(m);
    if (!answers_.empty()) {
      const int a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return (m.buttons & platform::mbOK) ? int(platform::mrOk) : int(platform::mrYes);
  });
}

MessageRecorder::~MessageRecorder() { platform::SetMessageHandler(previous_); }

namespace {

qlonglong ScalarThroughApp(const QString& sql) {
  platform::TADOQuery q(nullptr, sql);
  q.Open();
  // An empty result gives 0, the same as a first value of 0.
  return q.IsEmpty() ? 0 : q.FieldByName(q.FieldNames().value(0)).AsLargeInt();
}

}  // namespace

void DbTest::SetUp() {
  database_ = testdb::freshDatabase();
  DataModule6 = new TDataModule6();
  DataModule6->ADO_DB.SetSettings(ConnectionFromCommandLine({database_, testdb::socketDir()}));
  DataModule6->ADO_DB.Open();
  ASSERT_EQ(DataModule6->LogIn(DemoPassword(QLatin1String(kFullLogin))), Role::Full);
}

void DbTest::TearDown() {
  // The module is deleted before the database is dropped, and the global is nulled so it does not
  // dangle.
  delete DataModule6;
  DataModule6 = nullptr;
  testdb::dropDatabase(database_);
}

void DbTest::Sql(const QString& sql) { testdb::runSql(database_, sql); }
qlonglong DbTest::Scalar(const QString& sql) { return ScalarThroughApp(sql); }

void AppTest::SetUp() {
  database_ = testdb::freshDatabase();
  // Counts every dialog and activates forms before answering; with no queued answer, the dialog is
  // cancelled.
  previousModal_ = platform::SetModalHandler([this](QDialog* w) {
    ++modalCount_;
    if (auto* f = qobject_cast<platform::TForm*>(w)) f->FormActivate();
    if (modal_.empty()) return int(platform::mrCancel);
    auto play = std::move(modal_.front());
    modal_.pop_front();
    return play(w);
  });
  platform::SetTerminateHandler([] {});
  ASSERT_TRUE(CreateForms({database_, testdb::socketDir()}, false));
  if (LogInAtStart()) ASSERT_EQ(DataModule6->LogIn(DemoPassword(QLatin1String(kFullLogin))), Role::Full);
}

void AppTest::TearDown() {
  DestroyForms();
  platform::SetModalHandler(previousModal_);
  testdb::dropDatabase(database_);
}

void AppTest::OpenJournal(const QDate& date) {
  // The login's setup of the journal queries: every position, accepted or not.
  for (int s = 1; s <= 4; ++s) DataModule6->JournalQuery(s)->ParamByName("ok")->Value = QStringLiteral("ta");
  Form1->JobRole = Role::Full;
  Form1->FormActivate();
  Form1->DateT->setDate(date);
  Form1->DateTCloseUp();
}

void AppTest::Sql(const QString& sql) { testdb::runSql(database_, sql); }
qlonglong AppTest::Scalar(const QString& sql) { return ScalarThroughApp(sql); }

}  // namespace testsupport
