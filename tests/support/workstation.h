#pragma once
// Several workstations on one database, for tests of what happens when they work at once.
//
// A Workstation is this same test binary started again as a child process: its own
// connection to the test's database and its own set of real windows, logged in with full
// access. The test tells it which step to run (a function registered with WORKSTATION_STEP
// that drives its windows) and reads back what the step returned and the messages its
// windows showed. A step can be started and left running: it may be waiting for a lock.
//
// A ControlSession is a superuser connection of the test process: it holds locks that stop a
// workstation at a chosen point (a trigger that waits for such a lock), sees whether a
// workstation's server session is waiting for a lock, and lets it go. So each interleaving
// is forced and observed on the server, never left to timing.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QProcess;

namespace testsupport {

// A step: its arguments as texts; what it returns goes back to the test.
using WorkstationStep = std::function<QString(const QStringList& args)>;

// Registers a step under a name; a static object of the test file.
struct StepRegistration {
  StepRegistration(const char* name, WorkstationStep step);
};

#define WORKSTATION_STEP(name)                                                        \
  static QString name##_step(const QStringList& args);                               \
  static const testsupport::StepRegistration name##_registration(#name, name##_step); \
  static QString name##_step([[maybe_unused]] const QStringList& args)

// Inside a step: the next modal window is handed to play, which plays the user's part and
// returns the modal result (a modal window without a play is cancelled).
void StepModal(std::function<int(QDialog*)> play);
// Inside a step: the answer to the next message box (without one, OK or Yes).
void StepAnswer(int modalResult);

// What a step left behind.
struct StepResult {
  QString result;        // what the step returned
  QStringList messages;  // the texts of the message boxes its windows showed
  QString error;         // an exception that escaped the step (shown as the application shows it)
};

class Workstation {
 public:
  explicit Workstation(const QString& database);
  ~Workstation();
  Workstation(const Workstation&) = delete;
  Workstation& operator=(const Workstation&) = delete;

  // Starts a step and returns at once.
  void Start(const QString& step, const QStringList& args = {});
  // Waits for the step started last to end.
  StepResult Wait();
  StepResult Run(const QString& step, const QStringList& args = {});
  // Whether the step started last has ended (without waiting).
  bool Done();
  // Ends the process at once, as a power cut would: its connection drops without a word.
  void Kill();
  // The process id of its server session (pg_stat_activity.pid).
  int BackendPid() const { return backendPid_; }

 private:
  bool ReadAvailable(int waitMs);
  std::unique_ptr<QProcess> process_;
  int backendPid_ = 0;
  QString pending_;          // output read, not yet a whole line
  QStringList lines_;        // lines of the step running now
  bool done_ = true;
  StepResult last_;
};

class ControlSession {
 public:
  explicit ControlSession(const QString& database);
  ~ControlSession();
  ControlSession(const ControlSession&) = delete;
  ControlSession& operator=(const ControlSession&) = delete;

  void Exec(const QString& sql);
  QVariant Value(const QString& sql);

  // Waits until the workstation's server session waits for a lock: true. False when its step
  // ends first (it never had to wait).
  bool WaitUntilBlocked(Workstation& w);
  // Waits until a server session is gone (its workstation was killed).
  void WaitUntilGone(int backendPid);

  // The pause: Hold() takes the lock that PauseTrigger's triggers wait for; Release() lets
  // them go. PauseFunction() is the trigger function, created by the constructor.
  void Hold();
  void Release();
  // A trigger on a table that makes a writing session wait while the pause is held:
  // `timing` e.g. "after delete", "before insert"; `level` "row" or "statement"; an
  // optional row condition ("new.w_id = 105").
  void PauseTrigger(const QString& name, const QString& table, const QString& timing, const QString& level,
                    const QString& when = {});

 private:
  QString name_;
};

// In the child process: true, and main() runs the workstation instead of the tests.
bool IsWorkstationProcess();
int RunWorkstationProcess();

}  // namespace testsupport
