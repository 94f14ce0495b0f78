/*
 * Sets up the global data module that holds the shared datasets and commands, finds the server to
 * connect to, and signs the user in. ConfiguredServer and ConnectionFromCommandLine build the
 * start-up connection settings. LogIn runs over that connection: it lists the job logins, tries
 * the password on each one, and keeps the first whose job role is known. LookupInteger and
 * CheckExists share the Control query, so one must close it before the other reopens it.
 */
#include "db/data_module.h"

#include <QSettings>

#include "db/sql_texts.h"
#include "platform/app_seams.h"
#include "platform/db_error.h"

// The destructor clears this pointer only when it still points at the module being destroyed.
TDataModule6* DataModule6 = nullptr;

namespace {
// The start-up login: it reads the build record and lists the job logins, nothing else, so its
// password may be known to everybody.
constexpr const char* kStartUser = "tabel_start";
constexpr const char* kStartPassword = "tabel-start";

// An unknown or empty job text gives Role::None, and LogIn then moves on to the next login.
Role RoleOf(const QString& job) {
  if (job == QLatin1String("full")) return Role::Full;
  if (job == QLatin1String("storekeeper")) return Role::Storekeeper;
  if (job == QLatin1String("foreman")) return Role::Foreman;
  if (job == QLatin1String("viewing")) return Role::Viewing;
  return Role::None;
}
}  // namespace

ServerChoice ConfiguredServer() {
  // The user's settings fall back to the computer's key by key; the computer's file is asked
  // once more on its own so that a key the user left empty does not hide it.
  const QSettings user(QSettings::UserScope, QStringLiteral("tabel"), QStringLiteral("tabel"));
  const QSettings system(QSettings::SystemScope, QStringLiteral("tabel"), QStringLiteral("tabel"));
  ServerChoice choice;
  // Takes the first non-empty trimmed value, user scope before system scope; when both are empty,
  // the field keeps its empty default.
  const auto read = [&](const QString& key, QString& into) {
    for (const QSettings* s : {&user, &system}) {
      const QString value = s->value(key).toString().trimmed();
      if (!value.isEmpty()) {
        into = value;
        return;
      }
    }
  };
  read(QStringLiteral("connection/database"), choice.database);
  read(QStringLiteral("connection/server"), choice.server);
  return choice;
}

platform::ConnectionSettings ConnectionFromCommandLine(const QStringList& arguments, const ServerChoice& configured) {
  platform::ConnectionSettings s;
  s.user = QLatin1String(kStartUser);
  s.password = QLatin1String(kStartPassword);
  s.port = 5432;
  // A missing argument reads as an empty string. The server argument decides the source: with only
  // a database given, database and host both come from the settings; with a server given, the
  // database argument is used even when empty.
  const QString database = arguments.value(0);
  const QString server = arguments.value(1);
  if (!server.isEmpty()) {
    s.database = database;
    s.host = server;
  } else {
    s.database = configured.database;
    s.host = configured.server;
  }
  return s;
}

TDataModule6::TDataModule6(QObject* parent) : QObject(parent) {
  Workers = new TADOQuery(this, sqltext::Workers());
  Control = new TADOQuery(this);
  Izdel = new TADOQuery(this, sqltext::Izdel());
  Oper = new TADOQuery(this, sqltext::Oper());
  Vid_oper = new TADOQuery(this, sqltext::Vid_oper());
  Smena1 = new TADOQuery(this, sqltext::JournalQuery(1));
  Smena2 = new TADOQuery(this, sqltext::JournalQuery(2));
  Smena3 = new TADOQuery(this, sqltext::JournalQuery(3));
  Smena4 = new TADOQuery(this, sqltext::JournalQuery(4));
  DelSmena = new TADOCommand(this);
  H_Tabel_ins = new TADOCommand(this);
  SQL_exec = new TADOCommand(this);
  H_Tabel_1 = new TADOQuery(this, sqltext::H_Tabel(1));
  H_Tabel_2 = new TADOQuery(this, sqltext::H_Tabel(2));
  H_Tabel_3 = new TADOQuery(this, sqltext::H_Tabel(3));
  w_Report = new TADOQuery(this, sqltext::w_Report());
  i_Report = new TADOQuery(this, sqltext::i_Report());
  Oper_ins = new TADOCommand(this, sqltext::Oper_ins());
  Oper_ed = new TADOCommand(this, sqltext::Oper_ed());
  Oper_del = new TADOCommand(this, sqltext::Oper_del());
}

TDataModule6::~TDataModule6() {
  // The datasets hold no server resources; the connection closes with ADO_DB.
  if (DataModule6 == this) DataModule6 = nullptr;
}

// Shifts 2 to 4 get their own query; any other value, such as 0 or 5, gets Smena1.
TADOQuery* TDataModule6::JournalQuery(int shift) const {
  switch (shift) {
    case 2: return Smena2;
    case 3: return Smena3;
    case 4: return Smena4;
    default: return Smena1;
  }
}

// Returns 0 for an empty result, the same as a row whose value is 0; the statement text replaces
// whatever Control held before.
int TDataModule6::LookupInteger(const QString& statement, const QString& field) {
  Control->Close();
  Control->ClearSQL();
  Control->AddSQL(statement);
  Control->Open();
  const int value = Control->IsEmpty() ? 0 : Control->FieldByName(field).AsInteger();
  Control->Close();
  return value;
}

// The statement must name its count column cnt; any count above zero shows the message and returns
// true.
bool TDataModule6::CheckExists(const QString& statement, const QString& message) {
  const bool exists = LookupInteger(statement, QStringLiteral("cnt")) > 0;
  if (exists) platform::MessageDlg(message, QStringLiteral("Ошибка"), platform::MsgIcon::Error, platform::mbOK);
  return exists;
}

// Only the first comma, or the first dot when there is no comma, becomes Delim, which defaults to
// "."; so "1,5" gives "1.5".
QString TDataModule6::NormalizeDecimalPoint(const QString& text) {
  int pos = text.indexOf(QLatin1Char(','));
  if (pos < 0) pos = text.indexOf(QLatin1Char('.'));
  if (pos < 0) return text;
  if (Delim.isEmpty()) Delim = QStringLiteral(".");
  QString out = text;
  out.replace(pos, 1, Delim);
  return out;
}

Role TDataModule6::LogIn(const QString& password) {
  // An empty password returns at once and leaves the start-up connection open.
  if (password.isEmpty()) return Role::None;
  QStringList logins;
  {
    const platform::ResultSet r =
        platform::RunStatement(QStringLiteral("select l from accounts_dep.job_logins() l"), true);
    for (const auto& row : r.rows) logins << row.value(0).toString();
  }
  // Kept so the start-up login can be restored when no login accepts the password.
  const platform::ConnectionSettings start = ADO_DB.Settings();
  for (const QString& login : logins) {
    platform::ConnectionSettings s = start;
    s.user = login;
    s.password = password;
    ADO_DB.SetSettings(s);
    // A login that opens but reports no known role is also skipped; the connection stays on it
    // until the next SetSettings.
    try {
      ADO_DB.Open();
    } catch (const platform::EDatabaseError&) {
      continue;  // not this login's password
    }
    const platform::ResultSet r = platform::RunStatement(QStringLiteral("select accounts_dep.job_role()"), true);
    const Role role = RoleOf(r.rows.value(0).value(0).toString());
    if (role != Role::None) return role;
  }
  // None took it: back to the start-up login (an error here means the server is gone).
  ADO_DB.SetSettings(start);
  ADO_DB.Open();
  return Role::None;
}
