#pragma once
// The scratch rows of one open window: the auxiliary workers of the position window
// (accounts_dep.person_temp) and the basis rows of a pay distribution
// (accounts_dep.painting_temp). Each window writes its rows under a key of its own, taken
// from a sequence, and holds a session advisory lock on that key while it is open. No other
// window, here or at another workstation, sees, changes or deletes them; two workstations
// may pay the same worker or open the same position at once, each with its own rows. The
// rows of a workstation that is gone (its lock went with its connection) are cleared when
// the next window of either table starts, and no window ever shows or pays them. The server
// lets each session see and write only the rows whose key it holds.
#include <QString>

class TScratchSession {
 public:
  // table: the scratch table, with the column id_session.
  explicit TScratchSession(const char* table) : table_(QLatin1String(table)) {}
  TScratchSession(const TScratchSession&) = delete;
  TScratchSession& operator=(const TScratchSession&) = delete;

  // The window's key, taken on first use: a new key is locked and the table's rows of
  // workstations that are gone are cleared.
  qlonglong Key();
  // 0 until Key() has been asked for, and again after End().
  qlonglong CurrentKey() const { return key_; }

  // Deletes the window's rows and keeps the key (the window starts its rows afresh).
  void ClearRows();

  // Deletes the window's rows and lets the key go (the window closes).
  void End();

 private:
  QString table_;
  qlonglong key_ = 0;
};
