#include "platform/connection.h"

#include <libpq-fe.h>

#include <QDir>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSysInfo>

#include "platform/dataset.h"
#include "platform/db_error.h"
#include "platform/sql_quote.h"

namespace platform {

namespace {

// The connection the program opened last: the one to open again after a loss.
TADOConnection* g_current = nullptr;
// Set by an error that ended the server's side of the session.
bool g_lost = false;
// Session advisory locks to hold on every connection the program opens.
QList<qlonglong> g_sessionLocks;

QString AdvisoryLock(const char* function, qlonglong key) {
  return QStringLiteral("select %1(%2)").arg(QLatin1String(function)).arg(key);
}

PGconn* Handle(const QSqlDatabase& db) {
  if (!db.isValid() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
    return nullptr;
  return *static_cast<PGconn* const*>(v.constData());
}

}  // namespace

QString WorkstationName() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  if (user.isEmpty()) user = QDir::home().dirName();
  return QSysInfo::machineHostName() + QStringLiteral(" / ") + user;
}

TADOConnection::~TADOConnection() {
  if (g_current == this) {
    g_current = nullptr;
    g_sessionLocks.clear();  // they end with the session
  }
  Close();
}

void TADOConnection::Open() {
  Close();
  g_current = this;
  g_lost = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QLatin1String(kConnectionName));
    db.setDatabaseName(settings_.database);
    db.setHostName(settings_.host);
    db.setPort(settings_.port);
    db.setUserName(settings_.user);
    db.setPassword(settings_.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
      const QSqlError e = db.lastError();
      const ServerText text = SplitServerText(e.databaseText(), e.nativeErrorCode(), e.text());
      throw EDatabaseError(text.primary, e.nativeErrorCode(), {}, text.detail);
    }
  }
  RunStatement(QStringLiteral("set datestyle = 'ISO, DMY'"), false);
  RunStatement(QStringLiteral("set client_encoding = 'UTF8'"), false);
  RunStatement(QStringLiteral("set standard_conforming_strings = on"), false);
  RunStatement(QStringLiteral("set jit = off"), false);
  // The computer and the user that work on this connection, for the record of changes.
  RunStatement(QStringLiteral("select set_config('tabel.workstation', %1, false)").arg(QuotedStr(WorkstationName())),
               false);
  for (qlonglong key : g_sessionLocks) RunStatement(AdvisoryLock("pg_advisory_lock", key), false);
}

void TADOConnection::Close() {
  const QString name = QLatin1String(kConnectionName);
  if (!QSqlDatabase::contains(name)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

bool TADOConnection::Connected() const {
  const QString name = QLatin1String(kConnectionName);
  return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

bool ConnectionLost() {
  if (!g_current) return false;
  if (g_lost) return true;
  const QString name = QLatin1String(kConnectionName);
  // Opened once and then closed by a failed attempt to open it again.
  if (!QSqlDatabase::contains(name)) return true;
  const QSqlDatabase db = QSqlDatabase::database(name, false);
  if (!db.isOpen()) return true;
  PGconn* conn = Handle(db);
  return conn && PQstatus(conn) == CONNECTION_BAD;
}

bool EndsTheSession(const QString& sqlState) {
  // Connection exceptions, and the server shutting the session down (by an administrator,
  // a crash or a restart).
  return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
         sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

bool NoteStatementError(const QString& sqlState) {
  if (g_current && EndsTheSession(sqlState)) g_lost = true;
  return ConnectionLost();
}

void ReconnectIfLost() {
  if (!ConnectionLost()) return;
  try {
    g_current->Open();
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(QStringLiteral("Нет связи с сервером базы данных. Повторите действие, когда сервер "
                                        "станет доступен."),
                         e.SqlState(), {}, (e.Message() + QLatin1Char('\n') + e.ServerDetail()).trimmed());
  }
}

void HoldSessionLock(qlonglong key) {
  RunStatement(AdvisoryLock("pg_advisory_lock", key), false);
  g_sessionLocks << key;
}

void ReleaseSessionLock(qlonglong key) {
  if (!g_sessionLocks.removeOne(key)) return;
  RunStatement(AdvisoryLock("pg_advisory_unlock", key), false);
}

}  // namespace platform
