#include "db/scratch_session.h"

#include "platform/connection.h"
#include "platform/dataset.h"

QString TScratchSession::ClearGoneStatement() const {
  // A key is live while some session of this database holds its advisory lock (a one-key
  // lock: objsubid 1, the key split into classid and objid).
  return QStringLiteral(
             "delete from %1 where id_session is null or id_session not in (select (l.classid::bigint << 32) | "
             "l.objid::bigint from pg_locks l where l.locktype = 'advisory' and l.objsubid = 1 and l.granted and "
             "l.database = (select oid from pg_database where datname = current_database()))")
      .arg(table_);
}

qlonglong TScratchSession::Key() {
  if (key_ != 0) return key_;
  const platform::ResultSet r =
      platform::RunStatement(QStringLiteral("select nextval('accounts_dep.scratch_session_seq')"), true);
  const qlonglong key = r.rows.value(0).value(0).toLongLong();
  platform::HoldSessionLock(key);
  key_ = key;
  platform::RunStatement(ClearGoneStatement(), false);
  return key_;
}

void TScratchSession::End() {
  if (key_ == 0) return;
  const qlonglong key = key_;
  key_ = 0;
  platform::TADOCommand del(nullptr, QStringLiteral("delete from %1 where id_session=:id_session").arg(table_));
  del.ParamByName(QStringLiteral("id_session"))->Value = key;
  try {
    del.Execute();
  } catch (...) {
    // The rows stay behind without a live key: the next window of the table clears them.
    platform::ReleaseSessionLock(key);
    throw;
  }
  platform::ReleaseSessionLock(key);
}
