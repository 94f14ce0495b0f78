#pragma once
// The application's one database connection (PostgreSQL through QPSQL).
#include <QString>

namespace platform {

struct ConnectionSettings {
  QString database;
  QString host;  // a host name, an address, or a directory holding the server's socket
  int port = 5432;
  QString user;
  QString password;
};

class TADOConnection {
 public:
  TADOConnection() = default;
  ~TADOConnection();
  TADOConnection(const TADOConnection&) = delete;
  TADOConnection& operator=(const TADOConnection&) = delete;

  void SetSettings(const ConnectionSettings& s) { settings_ = s; }
  const ConnectionSettings& Settings() const { return settings_; }

  // Opens the connection and prepares the session: dates read day first (statements
  // write DD.MM.YYYY literals), UTF-8, backslashes literal in quoted texts (the quoting
  // doubles single quotes only), no JIT, the workstation named. Throws EDatabaseError when
  // it fails.
  void Open();
  void Close();
  bool Connected() const;

 private:
  ConnectionSettings settings_;
};

// The computer and the user the program runs as ("host / user"), told to the server on
// every connection for its record of changes.
QString WorkstationName();

// Whether the open connection has been dropped by the server (or could not be opened
// again); answered by the client library without a round trip.
bool ConnectionLost();

// Called with the SQLSTATE of a failed statement: remembers a loss that the server
// announced (administrator shutdown, connection errors) and says whether the connection
// is lost now.
bool NoteStatementError(const QString& sqlState);

// Opens the last opened connection again when it has been lost; throws EDatabaseError
// when the server still cannot be reached.
void ReconnectIfLost();

// Session advisory locks the program holds while a window is open (the key of its scratch
// rows): taken now, and taken again whenever the connection is opened anew, so that a
// reconnected workstation still holds them. Released by ReleaseSessionLock.
void HoldSessionLock(qlonglong key);
void ReleaseSessionLock(qlonglong key);

}  // namespace platform
