#pragma once
// A fresh database and a fresh set of windows per test, with the message and modal
// seams replaced: messages are recorded and answered from a script, modal windows are
// handed to a callback that plays the user's part.
#include <gtest/gtest.h>

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QtGlobal>
#include <ostream>
#include <deque>
#include <functional>
#include <vector>

#include "platform/app_seams.h"
#include "platform/dialogs.h"

// Failed comparisons show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

// The demo's password of a job login (db/demo_logins.sql); the logins of the tests' database
// are those of the demo. Full access logs in as kFullLogin.
QString DemoPassword(const QString& login);
inline const char* kFullLogin = "tabel_planner";

// SQL that makes the server refuse the given writes ("insert or update") of a table with
// the message, through a trigger: a fault injected where the program cannot see it coming.
QString RefuseWrites(const QString& table, const QString& events, const QString& message);

// The version of journal row id as the journal queries read it (row_ver); empty when the row
// is gone.
QString PositionVersion(qlonglong id);

// Collects what Qt prints while it lives (warnings such as "edit: index was invalid").
class QtMessageCatcher {
 public:
  QtMessageCatcher() {
    Caught().clear();
    previous_ = qInstallMessageHandler(&Catch);
  }
  ~QtMessageCatcher() { qInstallMessageHandler(previous_); }
  // The caught messages that start with a prefix.
  static QStringList Starting(const QString& prefix) {
    QStringList found;
    for (const QString& m : Caught())
      if (m.startsWith(prefix)) found << m;
    return found;
  }

 private:
  static QStringList& Caught() {
    static QStringList caught;
    return caught;
  }
  static void Catch(QtMsgType, const QMessageLogContext&, const QString& text) { Caught() << text; }
  QtMessageHandler previous_;
};

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  // Answers for the next boxes, in order; a box without a scripted answer gets mrOk
  // (or mrYes when it has no OK button).
  void Answer(int modalResult) { answers_.push_back(modalResult); }
  const std::vector<platform::MessageCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<platform::MessageCall> calls_;
  std::deque<int> answers_;
  platform::MessageHandler previous_;
};

// Database-only tests: a fresh database and the data module connected to it, logged in with
// full access.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs SQL as the superuser on this test's database.
  void Sql(const QString& sql);
  // A single integer (or 0 when no row) from a query run through the application's connection.
  qlonglong Scalar(const QString& sql);
  QString database_;
  MessageRecorder messages_;
};

// Window tests: a fresh database and the whole set of windows bound to it (the login
// window is created but not shown; tests drive it), logged in with full access unless the
// test says otherwise.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Whether SetUp logs in (with full access); tests of the login itself start before it.
  virtual bool LogInAtStart() const { return true; }
  void TearDown() override;
  void Sql(const QString& sql);
  qlonglong Scalar(const QString& sql);
  // The journal as full access finds it after login, on the given date.
  void OpenJournal(const QDate& date);
  // The next modal window is handed to this callback; its return value is the modal result.
  void OnModal(std::function<int(QDialog*)> play) { modal_.push_back(std::move(play)); }
  int ModalCount() const { return modalCount_; }
  QString database_;
  MessageRecorder messages_;

 private:
  std::deque<std::function<int(QDialog*)>> modal_;
  int modalCount_ = 0;
  platform::ModalHandler previousModal_;
};

}  // namespace testsupport
