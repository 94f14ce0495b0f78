/*
 * Runs this same test binary as a child workstation and drives it over a line protocol. The test
 * side writes one line per step, the step name and its arguments joined by tabs and flattened by
 * OneLine. The child answers with "kind text" lines: "ready <pid>" once, then per step any of
 * result, error and message lines, closed by "end ". Steps, modal plays and box answers live in
 * process-wide statics; the plays and answers are emptied before each step. ControlSession, a
 * superuser connection, pauses a workstation's writes with advisory locks and watches its server
 * session in pg_stat_activity.
 */
#include "tests/support/workstation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "app/forms.h"
#include "db/data_module.h"
#include "journal/journal_window.h"
#include "platform/app_seams.h"
#include "platform/db_error.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/line_text.h"
#include "tests/support/app_fixture.h"
#include "tests/support/pg_harness.h"

namespace testsupport {

namespace {

// The child knows itself by a non-empty database variable; the host variable carries the socket
// directory of the test's server.
constexpr const char* kDatabaseVariable = "TABEL_WORKSTATION_DB";
constexpr const char* kHostVariable = "TABEL_WORKSTATION_HOST";
// How long a test waits for a workstation before it gives up.
constexpr int kPatienceMs = 60000;

// A function-local static is built on first call, so StepRegistration objects in other files,
// constructed before main, always find the map ready.
std::map<std::string, WorkstationStep>& Steps() {
  static std::map<std::string, WorkstationStep> steps;
  return steps;
}

std::deque<std::function<int(QDialog*)>>& Plays() {
  static std::deque<std::function<int(QDialog*)>> plays;
  return plays;
}

std::deque<int>& Answers() {
  static std::deque<int> answers;
  return answers;
}

// OneLine keeps a newline inside text from splitting the protocol line; an empty text still leaves
// the space, giving exactly "end ". The flush lets the waiting parent see each line at once.
void Say(const QString& kind, const QString& text = {}) {
  const QByteArray line = (kind + QLatin1Char(' ') + platform::OneLine(text) + QLatin1Char('\n')).toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fflush(stdout);
}

}  // namespace

StepRegistration::StepRegistration(const char* name, WorkstationStep step) { Steps()[name] = std::move(step); }

void StepModal(std::function<int(QDialog*)> play) { Plays().push_back(std::move(play)); }
void StepAnswer(int modalResult) { Answers().push_back(modalResult); }

// ---- the child process ----

bool IsWorkstationProcess() { return !qEnvironmentVariableIsEmpty(kDatabaseVariable); }

int RunWorkstationProcess() {
  QStringList messages;
  // Each box's text is recorded for the step's reply; scripted answers are used in order, and
  // after that mrOk when the box has an OK button, otherwise mrYes.
  platform::SetMessageHandler([&messages](const platform::MessageCall& m) {
    messages << m.text;
    if (!Answers().empty()) {
      const int a = Answers().front();
      Answers().pop_front();
      return a;
    }
    return (m.buttons & platform::mbOK) ? int(platform::mrOk) : int(platform::mrYes);
  });
  // A TForm is activated before the play runs, as showing it would do; a modal window with no
  // queued play gets mrCancel.
  platform::SetModalHandler([](QDialog* w) {
    if (auto* f = qobject_cast<platform::TForm*>(w)) f->FormActivate();
    if (Plays().empty()) return int(platform::mrCancel);
    auto play = std::move(Plays().front());
    Plays().pop_front();
    return play(w);
  });
  platform::SetTerminateHandler([] {});
  // A failure here or at login sends a "failed" line instead of "ready", so the parent's
  // constructor throws with that line in its text.
  if (!CreateForms({qEnvironmentVariable(kDatabaseVariable), qEnvironmentVariable(kHostVariable)}, false)) {
    Say(QStringLiteral("failed"), messages.join(QLatin1Char(' ')));
    return 1;
  }
  // The journal as full access finds it after login: every position, accepted or not.
  if (DataModule6->LogIn(DemoPassword(QLatin1String(kFullLogin))) != Role::Full) {
    Say(QStringLiteral("failed"), QStringLiteral("no full access"));
    return 1;
  }
  // The parameter is set on all four journal queries before FormActivate, so the form opens them
  // with this value.
  for (int s = 1; s <= 4; ++s) DataModule6->JournalQuery(s)->ParamByName("ok")->Value = QStringLiteral("ta");
  Form1->JobRole = Role::Full;
  Form1->FormActivate();
  // The backend pid of the application's own connection goes out in the ready line; ControlSession
  // uses it to look up this session.
  const platform::ResultSet pid = platform::RunStatement(QStringLiteral("select pg_backend_pid()"), true);
  Say(QStringLiteral("ready"), pid.rows.value(0).value(0).toString());

  std::string line;
  // The loop ends when stdin reaches EOF, which the parent's destructor causes by closing the
  // write channel.
  while (std::getline(std::cin, line)) {
    const QStringList parts = QString::fromStdString(line).split(QLatin1Char('\t'));
    QStringList args;
    // For example "save\t105\t2" gives step "save" with args {"105", "2"}.
    for (int i = 1; i < parts.size(); ++i) args << platform::FromOneLine(parts[i]);
    messages.clear();
    Plays().clear();
    Answers().clear();
    const auto step = Steps().find(parts.value(0).toStdString());
    if (step == Steps().end()) {
      Say(QStringLiteral("error"), QStringLiteral("no step ") + parts.value(0));
    } else {
      try {
        // An exception from a step becomes an error line and the process keeps serving; the
        // messages follow the result or error, still before "end ".
        Say(QStringLiteral("result"), step->second(args));
      } catch (const std::exception& e) {
        Say(QStringLiteral("error"), platform::ExceptionText(e));
      }
    }
    for (const QString& m : messages) Say(QStringLiteral("message"), m);
    Say(QStringLiteral("end"));
  }
  DestroyForms();
  return 0;
}

// ---- the test's side ----

Workstation::Workstation(const QString& database) : process_(std::make_unique<QProcess>()) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QLatin1String(kDatabaseVariable), database);
  env.insert(QLatin1String(kHostVariable), testdb::socketDir());
  process_->setProcessEnvironment(env);
  // Only stdout carries the protocol; the child's stderr goes straight to the test's stderr.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->start(QCoreApplication::applicationFilePath(), {});
  if (!process_->waitForStarted(kPatienceMs)) throw std::runtime_error("the workstation did not start");
  done_ = false;
  QElapsedTimer t;
  t.start();
  // Waits up to kPatienceMs for the first line; if none comes, first is empty and the check below
  // throws.
  while (lines_.isEmpty() && t.elapsed() < kPatienceMs)
    if (!ReadAvailable(kPatienceMs)) break;
  const QString first = lines_.value(0);
  if (!first.startsWith(QLatin1String("ready ")))
    throw std::runtime_error("the workstation did not come up: " + first.toStdString());
  // "ready " is six characters, so "ready 4321" gives 4321.
  backendPid_ = first.mid(6).toInt();
  lines_.clear();
  done_ = true;
}

Workstation::~Workstation() {
  // Closing stdin lets the child leave its loop and destroy its forms; it is killed only if it has
  // not finished within 10 s.
  if (process_->state() == QProcess::NotRunning) return;
  process_->closeWriteChannel();
  if (!process_->waitForFinished(10000)) {
    process_->kill();
    process_->waitForFinished(10000);
  }
}

// Returns false only when nothing arrived within waitMs. A trailing partial line waits in
// pending_; the "end " line sets done_ and is not kept in lines_.
bool Workstation::ReadAvailable(int waitMs) {
  if (process_->bytesAvailable() == 0 && !process_->waitForReadyRead(waitMs)) return false;
  pending_ += QString::fromUtf8(process_->readAll());
  int nl;
  while ((nl = pending_.indexOf(QLatin1Char('\n'))) >= 0) {
    const QString line = pending_.left(nl);
    pending_.remove(0, nl + 1);
    if (line == QLatin1String("end ")) {
      done_ = true;
      continue;
    }
    lines_ << line;
  }
  return true;
}

void Workstation::Start(const QString& step, const QStringList& args) {
  // Lines carry no step id, so one step at a time keeps the output of two steps from mixing.
  if (!done_) throw std::runtime_error("a step is still running on this workstation");
  QStringList parts{step};
  for (const QString& a : args) parts << platform::OneLine(a);
  lines_.clear();
  done_ = false;
  process_->write((parts.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
  process_->waitForBytesWritten(kPatienceMs);
}

bool Workstation::Done() {
  // A wait of 0 only polls what has already arrived.
  if (!done_) ReadAvailable(0);
  return done_;
}

StepResult Workstation::Wait() {
  QElapsedTimer t;
  t.start();
  while (!done_ && t.elapsed() < kPatienceMs)
    if (!ReadAvailable(int(kPatienceMs - t.elapsed())) && process_->state() == QProcess::NotRunning) break;
  if (!done_) throw std::runtime_error("the workstation's step did not end");
  StepResult r;
  for (const QString& line : lines_) {
    // Each line is split at its first space; other kinds are ignored, and a second result or error
    // replaces the first.
    const int space = line.indexOf(QLatin1Char(' '));
    const QString kind = line.left(space), text = platform::FromOneLine(line.mid(space + 1));
    if (kind == QLatin1String("result")) r.result = text;
    else if (kind == QLatin1String("message")) r.messages << text;
    else if (kind == QLatin1String("error")) r.error = text;
  }
  lines_.clear();
  return r;
}

StepResult Workstation::Run(const QString& step, const QStringList& args) {
  Start(step, args);
  return Wait();
}

void Workstation::Kill() {
  process_->kill();
  process_->waitForFinished(kPatienceMs);
}

// ---- the control session ----

namespace {

QSqlQuery Exec(const QString& connection, const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connection));
  if (!q.exec(sql)) throw std::runtime_error(("control session: " + q.lastError().text() + " in " + sql).toStdString());
  return q;
}

// The two keys of the pause lock.
constexpr const char* kPauseKeys = "77, 1";

}  // namespace

ControlSession::ControlSession(const QString& database) : name_(QStringLiteral("control_") + database) {
  // The connection name includes the database, so control sessions on different databases can
  // exist side by side.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
  db.setDatabaseName(database);
  db.setHostName(testdb::socketDir());
  db.setPort(5432);
  db.setUserName(QStringLiteral("postgres"));
  if (!db.open()) throw std::runtime_error("control session: " + db.lastError().text().toStdString());
  // The shared transaction lock taken by pause_here does not block other workstations' shared
  // locks, only Hold's exclusive one, and it is released when the writing transaction ends.
  Exec(QStringLiteral(
      "create or replace function public.pause_here() returns trigger language plpgsql as $$ begin "
      "perform pg_advisory_xact_lock_shared(%1); return new; end $$")
           .arg(QLatin1String(kPauseKeys)));
}

ControlSession::~ControlSession() {
  {
    // The handle is scoped so it is gone before removeDatabase, which expects no copies of the
    // connection still in use.
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

void ControlSession::Exec(const QString& sql) { testsupport::Exec(name_, sql); }

// The first column of the first row, or an invalid QVariant when the query returns no row.
QVariant ControlSession::Value(const QString& sql) {
  QSqlQuery q = testsupport::Exec(name_, sql);
  return q.next() ? q.value(0) : QVariant();
}

// Polls every 2 ms, asking about the lock wait before Done; throws after kPatienceMs with neither.
bool ControlSession::WaitUntilBlocked(Workstation& w) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < kPatienceMs) {
    if (Value(QStringLiteral("select wait_event_type = 'Lock' from pg_stat_activity where pid = %1")
                  .arg(w.BackendPid()))
            .toBool())
      return true;
    if (w.Done()) return false;
    QThread::msleep(2);
  }
  throw std::runtime_error("the workstation neither waited for a lock nor finished its step");
}

void ControlSession::WaitUntilGone(int backendPid) {
  QElapsedTimer t;
  t.start();
  // The session stays in pg_stat_activity until the server notices the dropped connection.
  while (Value(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(backendPid)).toInt() > 0) {
    if (t.elapsed() > kPatienceMs) throw std::runtime_error("the server session of a killed workstation stays");
    QThread::msleep(2);
  }
}

// A session-level lock held by this connection until Release; PostgreSQL stacks advisory locks, so
// each Hold needs its own Release.
void ControlSession::Hold() { Exec(QStringLiteral("select pg_advisory_lock(%1)").arg(QLatin1String(kPauseKeys))); }

void ControlSession::Release() {
  Exec(QStringLiteral("select pg_advisory_unlock(%1)").arg(QLatin1String(kPauseKeys)));
}

void ControlSession::PauseTrigger(const QString& name, const QString& table, const QString& timing,
                                  const QString& level, const QString& when) {
  // For example ("p", "w", "after delete", "row", "old.w_id = 105") gives "create trigger p after
  // delete on w for each row when (old.w_id = 105) execute function public.pause_here()".
  Exec(QStringLiteral("create trigger %1 %2 on %3 for each %4 %5 execute function public.pause_here()")
           .arg(name, timing, table, level, when.isEmpty() ? QString() : QStringLiteral("when (%1)").arg(when)));
}

}  // namespace testsupport
