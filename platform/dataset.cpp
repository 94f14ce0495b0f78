/*
 * Runs SQL on the single named connection and gives callers in-memory results. RunStatement is the
 * one path to the server: outside a unit of work it first reopens a lost connection, and it counts
 * statements and turns failures into EDatabaseError. TADOQuery writes its named parameters into
 * its text as literals, reads all rows into memory, and keeps a list of visible row indexes with a
 * cursor over it; inserts, updates and deletes go straight to its update table. TTransaction and
 * RunUnit nest units of work as one server transaction with savepoints, sharing a global depth
 * counter.
 */
#include "platform/dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>
#include <stdexcept>

#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/sql_quote.h"

namespace platform {

namespace {

// Counts every statement sent, failed ones included, until ResetStatementCount. g_openUnits is the
// depth of open TTransaction units and is 0 when none is open.
int g_statementCount = 0;
int g_openUnits = 0;

const QString kNotUpdatable = QStringLiteral("Внутренняя ошибка программы: запрос не допускает изменения строк.");
const QString kNoRow = QStringLiteral("Внутренняя ошибка программы: нет текущей строки.");
const QString kNotEditing = QStringLiteral("Внутренняя ошибка программы: строка не редактируется.");

EProgramError FieldNotFound(const QString& name) {
  return EProgramError(QStringLiteral("Внутренняя ошибка программы: в запросе нет поля «%1».").arg(name),
                       QStringLiteral("Field '%1' not found").arg(name));
}

bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Walks an SQL text and calls onParam(start, length, name) for every named parameter.
template <typename F>
void ScanParameters(const QString& sql, F onParam) {
  // Text inside single or double quotes, line and block comments, and dollar-quoted bodies is
  // skipped, so a colon there never starts a parameter.
  const int n = sql.size();
  int i = 0;
  while (i < n) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      const QChar q = c;
      ++i;
      while (i < n) {
        if (sql[i] == q) {
          // A doubled quote is an escaped quote, not the end: in 'it''s :x' the whole text stays
          // one string and :x is no parameter.
          if (i + 1 < n && sql[i + 1] == q) { i += 2; continue; }
          break;
        }
        ++i;
      }
      // Steps past the closing quote; a quote that is never closed runs to the end of the text.
      ++i;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int end = sql.indexOf(QLatin1String("*/"), i + 2);
      // A block comment that is never closed takes the rest of the text.
      i = end < 0 ? n : end + 2;
    } else if (c == u'$') {
      // Dollar quoting: $$...$$ or $tag$...$tag$.
      int j = i + 1;
      while (j < n && IsIdentChar(sql[j])) ++j;
      // A tag may not start with a digit, so $1 is passed over as a positional reference, while $$
      // or $f$ opens a body that runs to the same tag again.
      if (j < n && sql[j] == u'$' && (j == i + 1 || !sql[i + 1].isDigit())) {
        const QString tag = sql.mid(i, j - i + 1);
        const int end = sql.indexOf(tag, j + 1);
        i = end < 0 ? n : end + tag.size();
      } else {
        i = j;
      }
    } else if (c == u':') {
      // In x::int the name int is not taken as a parameter.
      if (i + 1 < n && sql[i + 1] == u':') { i += 2; continue; }  // a cast
      int j = i + 1;
      while (j < n && IsIdentChar(sql[j])) ++j;
      // A colon followed by a digit stays text: in 10:30 nothing is bound. For :id the callback
      // gets the colon's position, length 3 and the name id.
      if (j > i + 1 && !sql[i + 1].isDigit()) onParam(i, j - i, sql.mid(i + 1, j - i - 1));
      i = j;
    } else {
      ++i;
    }
  }
}

}  // namespace

// ---- TField ----

QString TField::AsString() const {
  if (v_.isNull()) return {};
  switch (v_.typeId()) {
    // Timestamps are written day first, and doubles with 15 significant digits, so 0.1 shows as
    // 0.1 rather than with its binary tail.
    case QMetaType::QDate: return DateText(v_.toDate());
    case QMetaType::QDateTime: return v_.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::Double: return QString::number(v_.toDouble(), 'g', 15);
    default: return v_.toString();
  }
}

int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

qlonglong TField::AsLargeInt() const {
  if (v_.isNull()) return 0;
  // Doubles are rounded, so 2.5 gives 3. Other values are tried as integer text, then as decimal
  // text that is rounded ("12.6" gives 13); any other text throws.
  if (v_.typeId() == QMetaType::Double) return qRound64(v_.toDouble());
  bool ok = false;
  const qlonglong r = v_.toString().trimmed().toLongLong(&ok);
  if (ok) return r;
  const double d = v_.toString().trimmed().toDouble(&ok);
  if (!ok)
    throw EProgramError(QStringLiteral("«%1» не является целым числом.").arg(v_.toString()),
                        QStringLiteral("'%1' is not a valid integer value").arg(v_.toString()));
  return qRound64(d);
}

double TField::AsFloat() const {
  if (v_.isNull()) return 0.0;
  bool ok = false;
  const double d = v_.toString().trimmed().toDouble(&ok);
  if (!ok && v_.typeId() != QMetaType::Double)
    throw EProgramError(QStringLiteral("«%1» не является числом.").arg(v_.toString()),
                        QStringLiteral("'%1' is not a valid number").arg(v_.toString()));
  return ok ? d : v_.toDouble();
}

QDate TField::AsDate() const {
  if (v_.typeId() == QMetaType::QDate) return v_.toDate();
  if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime().date();
  // Any other value must be dd.MM.yyyy text; anything else, null included, gives an invalid QDate
  // rather than an error.
  return QDate::fromString(v_.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// ---- parameters ----

QStringList ParameterNames(const QString& sql) {
  QStringList names;
  ScanParameters(sql, [&](int, int, const QString& name) {
    // Names are kept once each in order of first appearance and compared ignoring case, so :Id and
    // :id are one parameter.
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  });
  return names;
}

// Rebuilds the list from the new text. A name that survives keeps its value, a new name starts
// null, and a name no longer in the text is dropped.
void TParameters::Sync(const QString& sql) {
  QVector<TParameter> next;
  for (const QString& name : ParameterNames(sql)) {
    TParameter p{name, {}};
    for (const TParameter& old : list_)
      if (old.Name.compare(name, Qt::CaseInsensitive) == 0) p.Value = old.Value;
    next << p;
  }
  list_ = next;
}

TParameter* TParameters::ParamByName(const QString& name) {
  for (TParameter& p : list_)
    if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  throw EProgramError(QStringLiteral("Внутренняя ошибка программы: у запроса нет параметра «%1».").arg(name),
                      QStringLiteral("Parameter '%1' not found").arg(name));
}

QString SqlLiteral(const QVariant& v) {
  // An unset parameter binds as SQL NULL.
  if (v.isNull() || !v.isValid()) return QStringLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
      return QString::number(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
      return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
      // Dates and timestamps are written in ISO form with a type prefix, so they do not depend on
      // the session's date style; strings and any other type go through QuotedStr.
      return QStringLiteral("DATE '%1'").arg(v.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
      return QStringLiteral("TIMESTAMP '%1'").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default:
      return QuotedStr(v.toString());
  }
}

// Copies the text between parameters unchanged and puts each parameter's literal in its place:
// with id = 5, "where id = :id" becomes "where id = 5". A name missing from params binds as NULL,
// and when a name appears twice in params the last value wins.
QString BindParameters(const QString& sql, const TParameters& params) {
  QString out;
  int last = 0;
  ScanParameters(sql, [&](int start, int len, const QString& name) {
    out += QStringView(sql).mid(last, start - last);
    QVariant value;
    for (int i = 0; i < params.Count(); ++i)
      if (params[i].Name.compare(name, Qt::CaseInsensitive) == 0) value = params[i].Value;
    out += SqlLiteral(value);
    last = start + len;
  });
  out += QStringView(sql).mid(last);
  return out;
}

ResultSet RunStatement(const QString& statement, bool wantRows, int* rowsAffected) {
  // A connection the server dropped is opened again before the next statement; inside an
  // open unit of work it is not, since the unit's earlier statements are gone with it.
  if (OpenUnits() == 0) ReconnectIfLost();
  // With open set to false this never connects; a closed connection fails here without contacting
  // the server.
  QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnectionName), false);
  if (!db.isOpen()) throw EDatabaseError(QStringLiteral("Нет соединения с базой данных"), {}, statement);
  QSqlQuery q(db);
  // Rows are copied once into the result, so the query does not need to move backwards.
  q.setForwardOnly(true);
  // Counted before exec, so failed statements are counted too.
  ++g_statementCount;
  if (!q.exec(statement)) {
    const QSqlError e = q.lastError();
    const ServerText text = SplitServerText(e.databaseText(), e.nativeErrorCode(), e.text());
    // When the failure ended the session, the message says the next action will reconnect and the
    // server's text moves into the detail; otherwise the server's primary text is the message.
    if (NoteStatementError(e.nativeErrorCode()))
      throw EDatabaseError(QStringLiteral("Связь с сервером базы данных прервана. Следующее действие "
                                          "подключится к нему заново."),
                           e.nativeErrorCode(), statement, (text.primary + QLatin1Char('\n') + text.detail).trimmed());
    throw EDatabaseError(text.primary, e.nativeErrorCode(), statement, text.detail);
  }
  ResultSet rs;
  // Rows are read only when asked for and only when the statement returned a result, so an update
  // yields empty fields and rows.
  if (rowsAffected) *rowsAffected = q.numRowsAffected();
  if (wantRows && q.isSelect()) {
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) rs.fields << rec.fieldName(i);
    while (q.next()) {
      QVector<QVariant> row(rec.count());
      for (int i = 0; i < rec.count(); ++i) row[i] = q.value(i);
      rs.rows << row;
    }
  }
  return rs;
}

int StatementCount() { return g_statementCount; }
void ResetStatementCount() { g_statementCount = 0; }

// ---- TADOQuery ----

TADOQuery::TADOQuery(QObject* parent, const QString& sql) : QObject(parent) {
  // With empty text the query has no SQL and no parameters.
  if (!sql.isEmpty()) SetSQL(sql);
}

void TADOQuery::SetSQL(const QString& sql) {
  // Replaces all lines with one; parameter values carry over by name.
  sql_ = QStringList{sql};
  params_.Sync(SQLText());
}

void TADOQuery::ClearSQL() {
  Close();
  sql_.clear();
  params_.Sync({});
}

void TADOQuery::AddSQL(const QString& line) {
  sql_ << line;
  params_.Sync(SQLText());
}

void TADOQuery::Open() {
  // Opening an active query does nothing. Parameters are bound at this point, so values changed
  // after Open take effect only through Requery.
  if (active_) return;
  ResultSet rs = RunStatement(BindParameters(SQLText(), params_), true);
  fields_ = rs.fields;
  rows_ = std::move(rs.rows);
  active_ = true;
  // ApplyFilter puts the cursor on the first visible row and emits layoutReset and recNoChanged.
  ApplyFilter();
}

void TADOQuery::Close() {
  // Drops any insert or edit not yet posted, even when the query is already closed.
  state_ = State::Browse;
  pending_.clear();
  if (!active_) return;
  active_ = false;
  fields_.clear();
  rows_.clear();
  visible_.clear();
  cur_ = -1;
  eof_ = bof_ = true;
  // Emitted only when the query was open, so attached grids empty themselves.
  emit layoutReset();
}

void TADOQuery::Requery() {
  Close();
  Open();
}

void TADOQuery::Refresh(bool toLastWhenShorter) {
  const int recNo = RecNo();
  Requery();
  // Keeps the record number, not the row: record 5 is current again if it still exists. If only 3
  // rows come back and toLastWhenShorter is set, row 3 becomes current; a recNo of 0 leaves the
  // first row that ApplyFilter chose.
  if (!SetRecNo(recNo) && toLastWhenShorter && recNo > 0) Last();
}

void TADOQuery::SetUpdateTable(const QString& table, const QString& keyField) {
  updateTable_ = table;
  keyField_ = keyField;
}

void TADOQuery::Insert() {
  // An insert needs no current row; values pending from an earlier edit are dropped.
  if (updateTable_.isEmpty()) throw EProgramError(kNotUpdatable, QStringLiteral("The query is not updatable"));
  state_ = State::Insert;
  pending_.clear();
}

void TADOQuery::Edit() {
  if (updateTable_.isEmpty()) throw EProgramError(kNotUpdatable, QStringLiteral("The query is not updatable"));
  if (cur_ < 0) throw EProgramError(kNoRow, QStringLiteral("No current row to edit"));
  state_ = State::Edit;
  pending_.clear();
}

void TADOQuery::SetFieldValue(const QString& name, const QVariant& value) {
  if (state_ == State::Browse) throw EProgramError(kNotEditing, QStringLiteral("The query is not in insert or edit state"));
  for (auto& p : pending_)
    if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
      p.second = value;
      return;
    }
  pending_.append({name, value});
}

void TADOQuery::Post() {
  if (state_ == State::Browse) return;
  QStringList names, values;
  for (const auto& p : pending_) {
    // Column names are written in lower case, and a null value writes NULL. An insert with no
    // values writes the table's default values.
    names << p.first.toLower();
    values << SqlLiteral(p.second);
  }
  QString sql;
  if (state_ == State::Insert) {
    sql = names.isEmpty() ? QStringLiteral("insert into %1 default values").arg(updateTable_)
                          : QStringLiteral("insert into %1(%2) values(%3)")
                                .arg(updateTable_, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
  } else {
    QStringList sets;
    for (int i = 0; i < names.size(); ++i) sets << names[i] + QLatin1Char('=') + values[i];
    // An edit with no changed fields sends nothing and only leaves edit state.
    if (sets.isEmpty()) {
      state_ = State::Browse;
      return;
    }
    // The key comes from the current row as it was read, so FieldByName throws when the query is
    // closed or lacks the key field. The row in memory keeps its old values until the query is
    // read again.
    sql = QStringLiteral("update %1 set %2 where %3=%4")
              .arg(updateTable_, sets.join(QStringLiteral(", ")), keyField_,
                   SqlLiteral(FieldByName(keyField_).Value()));
  }
  if (state_ == State::Insert) {
    // The new row's key, so that a caller can find the row once the query is read again.
    const ResultSet rs = RunStatement(sql + QStringLiteral(" returning ") + keyField_, true);
    insertedKey_ = rs.rows.isEmpty() || rs.rows[0].isEmpty() ? QVariant() : rs.rows[0][0];
  } else {
    RunStatement(sql, false);
  }
  // Only reached after the statement succeeded. If it throws, the query stays in insert or edit
  // state with its values pending, so Post can be called again or Cancel can end it.
  state_ = State::Browse;
  pending_.clear();
}

void TADOQuery::Cancel() {
  state_ = State::Browse;
  pending_.clear();
}

void TADOQuery::Delete() {
  if (updateTable_.isEmpty()) throw EProgramError(kNotUpdatable, QStringLiteral("The query is not updatable"));
  if (cur_ < 0) throw EProgramError(kNoRow, QStringLiteral("No current row to delete"));
  RunStatement(QStringLiteral("delete from %1 where %2=%3")
                   .arg(updateTable_, keyField_, SqlLiteral(FieldByName(keyField_).Value())),
               false);
  // After the server delete, the row leaves memory and the filter is rebuilt, which first moves to
  // row 1. The cursor then returns to the same visible position, or to the last row when the
  // deleted row was last: deleting row 4 of 4 leaves row 3 current.
  const int at = cur_;
  rows_.remove(visible_[at]);
  ApplyFilter();
  if (!visible_.isEmpty()) SetCurrent(qMin(at, int(visible_.size()) - 1));
}

void TADOQuery::ApplyFilter() {
  visible_.clear();
  for (int r = 0; r < rows_.size(); ++r) {
    // With filtering off or an empty filter every row is visible; the row's values are read
    // through Raw, which throws for a field the query lacks.
    if (filtered_ && !filter_.Empty()) {
      if (!filter_.Matches([&](const QString& f) { return Raw(r, f); })) continue;
    }
    visible_ << r;
  }
  // Every rebuild puts the cursor on the first visible row, or on none.
  cur_ = visible_.isEmpty() ? -1 : 0;
  eof_ = bof_ = visible_.isEmpty();
  emit layoutReset();
  emit recNoChanged(RecNo());
}

QVariant TADOQuery::Raw(int row, const QString& field) const {
  const int c = FieldIndex(field);
  if (c < 0) throw FieldNotFound(field);
  return rows_[row][c];
}

// RecNo is 1-based, and 0 means there is no current row.
int TADOQuery::RecNo() const { return cur_ < 0 ? 0 : cur_ + 1; }

void TADOQuery::SetCurrent(int index) {
  // recNoChanged fires only when the cursor really moves.
  const bool moved = index != cur_;
  cur_ = index;
  if (moved) emit recNoChanged(RecNo());
}

bool TADOQuery::SetRecNo(int recNo) {
  // A number out of range, 0 included, leaves the cursor where it is and returns false.
  if (recNo < 1 || recNo > visible_.size()) return false;
  eof_ = bof_ = false;
  SetCurrent(recNo - 1);
  return true;
}

void TADOQuery::First() {
  eof_ = bof_ = visible_.isEmpty();
  if (!visible_.isEmpty()) SetCurrent(0);
}

void TADOQuery::Last() {
  eof_ = bof_ = visible_.isEmpty();
  if (!visible_.isEmpty()) SetCurrent(visible_.size() - 1);
}

void TADOQuery::Next() {
  bof_ = false;
  // On the last row the cursor stays and eof is set; on an empty query cur_ is -1, so eof is set
  // too.
  if (cur_ + 1 < visible_.size()) SetCurrent(cur_ + 1);
  else eof_ = true;
}

void TADOQuery::Prior() {
  eof_ = false;
  if (cur_ > 0) SetCurrent(cur_ - 1);
  else bof_ = true;
}

int TADOQuery::FieldIndex(const QString& name) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TField TADOQuery::FieldByName(const QString& name) const {
  if (!active_) throw EProgramError(
        QStringLiteral("Внутренняя ошибка программы: поле «%1» читается из закрытого запроса.").arg(name),
        QStringLiteral("Cannot read field '%1': the query is closed").arg(name));
  const int c = FieldIndex(name);
  if (c < 0) throw FieldNotFound(name);
  // With no current row any known field reads as a null TField, while an unknown field still
  // throws.
  if (cur_ < 0) return TField();
  return TField(rows_[visible_[cur_]][c]);
}

QVariant TADOQuery::ValueAt(int visibleRow, int column) const {
  // Indexes out of range give an empty variant instead of throwing; FieldAt passes recNo - 1, so
  // FieldAt(1, ...) reads the first visible row.
  if (visibleRow < 0 || visibleRow >= visible_.size() || column < 0 || column >= fields_.size()) return {};
  return rows_[visible_[visibleRow]][column];
}

TField TADOQuery::FieldAt(int recNo, const QString& name) const {
  const int c = FieldIndex(name);
  if (c < 0) throw FieldNotFound(name);
  return TField(ValueAt(recNo - 1, c));
}

bool TADOQuery::Locate(const QString& field, const QVariant& value, bool caseInsensitive, bool partial) {
  const int c = FieldIndex(field);
  if (c < 0) throw FieldNotFound(field);
  const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (int i = 0; i < visible_.size(); ++i) {
    const QVariant& v = rows_[visible_[i]][c];
    bool hit;
    // Null matches only null. When either side is text, the row's value is compared as its
    // AsString text, as a prefix when partial is set. Otherwise the variants are compared
    // directly. Only visible rows are searched, from the first, and a miss leaves the cursor in
    // place.
    if (v.isNull()) {
      hit = value.isNull();
    } else if (value.typeId() == QMetaType::QString || v.typeId() == QMetaType::QString) {
      const QString s = TField(v).AsString();
      hit = partial ? s.startsWith(value.toString(), cs) : s.compare(value.toString(), cs) == 0;
    } else {
      hit = v == value;
    }
    if (hit) {
      eof_ = bof_ = false;
      SetCurrent(i);
      return true;
    }
  }
  return false;
}

void TADOQuery::SetFilter(const QString& filter) {
  filter_ = FilterExpr::Parse(filter);
  filterText_ = filter;
  // A new filter takes effect at once only on an open query with filtering on; otherwise it waits
  // for SetFiltered(true) or Open.
  if (active_ && filtered_) ApplyFilter();
}

void TADOQuery::SetFiltered(bool on) {
  if (on == filtered_) return;
  filtered_ = on;
  if (active_) ApplyFilter();
}

void TADOQuery::SearchByPrefix(const QString& field, const QString& typed) {
  if (typed.isEmpty()) {
    SetFiltered(false);
    return;
  }
  // An empty prefix turns filtering off but keeps the previous filter text.
  SetFilter(StartsWithFilter(field, typed));
  SetFiltered(true);
}

// ---- TADOCommand ----

TADOCommand::TADOCommand(QObject* parent, const QString& text) : QObject(parent) { SetCommandText(text); }

void TADOCommand::SetCommandText(const QString& text) {
  text_ = text;
  // Parameter values carry over by name when the text changes.
  params_.Sync(text_);
}

int TADOCommand::Execute() {
  int affected = 0;
  // The count is what the driver reports for the statement.
  RunStatement(BindParameters(text_, params_), false, &affected);
  return affected;
}

}  // namespace platform

namespace platform {

int OpenUnits() { return g_openUnits; }

// The outermost unit is the server's transaction; a unit opened inside it is a savepoint,
// so its commit keeps its statements for the outer unit to commit or roll back, and its
// rollback undoes only its own statements.
TTransaction::TTransaction() : level_(g_openUnits) {
  // level_ is the depth before this unit opens: at 0 a transaction begins, and at depth 2
  // savepoint unit_2 is made, so nested savepoints have distinct names.
  RunStatement(level_ == 0 ? QStringLiteral("begin") : QStringLiteral("savepoint unit_%1").arg(level_), false);
  ++g_openUnits;
  open_ = true;
}

TTransaction::~TTransaction() {
  // A committed unit does nothing here. An uncommitted one rolls back, so leaving its scope
  // through an exception undoes its statements.
  if (!open_) return;
  try {
    if (level_ == 0) {
      RunStatement(QStringLiteral("rollback"), false);
    } else {
      RunStatement(QStringLiteral("rollback to savepoint unit_%1").arg(level_), false);
      // Rolling back to a savepoint keeps the savepoint, so it is released to close the unit at
      // its level.
      RunStatement(QStringLiteral("release savepoint unit_%1").arg(level_), false);
    }
  } catch (...) {
    // The connection is gone; the server has dropped the transaction itself.
  }
  // The depth drops even when the rollback statements fail.
  --g_openUnits;
}

void TTransaction::Commit() {
  // If this throws, open_ stays true and the destructor rolls back and lowers the depth instead.
  RunStatement(level_ == 0 ? QStringLiteral("commit") : QStringLiteral("release savepoint unit_%1").arg(level_),
               false);
  open_ = false;
  --g_openUnits;
}

QString ConcurrentChangeText() {
  return QStringLiteral("Другое рабочее место в тот же момент изменяло те же данные. Ничего не записано; "
                        "действие можно повторить.");
}

bool IsConcurrencyFailure(const QString& sqlState) {
  // Deadlock and serialization failure, after which the whole transaction can be run again.
  return sqlState == QLatin1String("40P01") || sqlState == QLatin1String("40001");
}

void RunUnit(const std::function<void()>& work) {
  // Only the outermost unit retries: inside another unit, the failure has already broken the outer
  // transaction.
  const bool outermost = OpenUnits() == 0;
  for (int attempt = 1;; ++attempt) {
    try {
      TTransaction unit;
      work();
      unit.Commit();
      return;
    } catch (const EDatabaseError& e) {
      // The unit has rolled back in its destructor before this handler runs. A first concurrency
      // failure loops once more; a second one throws the general message with the server's text as
      // detail. Any other error rethrows unchanged.
      if (!outermost || !IsConcurrencyFailure(e.SqlState())) throw;
      if (attempt == 2)
        throw EDatabaseError(ConcurrentChangeText(), e.SqlState(), e.Statement(),
                             (e.Message() + QLatin1Char('\n') + e.ServerDetail()).trimmed());
    }
  }
}

}  // namespace platform
