#include "db/scratch_session.h"

#include "platform/connection.h"
#include "platform/dataset.h"

qlonglong TScratchSession::Key() {
  if (key_ != 0) return key_;
  const platform::ResultSet r =
      platform::RunStatement(QStringLiteral("select nextval('accounts_dep.scratch_session_seq')"), true);
  const qlonglong key = r.rows.value(0).value(0).toLongLong();
  platform::HoldSessionLock(key);
  key_ = key;
  // The rows of workstations that are gone, of every scratch table (they are seen only by the
  // server's function, each session seeing its own rows only).
  platform::RunStatement(QStringLiteral("select accounts_dep.scratch_clear_gone()"), false);
  return key_;
}

void TScratchSession::ClearRows() {
  if (key_ == 0) return;
  platform::TADOCommand del(nullptr, QStringLiteral("delete from %1 where id_session=:id_session").arg(table_));
  del.ParamByName(QStringLiteral("id_session"))->Value = key_;
  del.Execute();
}

void TScratchSession::End() {
  if (key_ == 0) return;
  const qlonglong key = key_;
  try {
    ClearRows();
  } catch (...) {
    // The rows stay behind without a live key: the next window of the table clears them.
    key_ = 0;
    platform::ReleaseSessionLock(key);
    throw;
  }
  key_ = 0;
  platform::ReleaseSessionLock(key);
}
