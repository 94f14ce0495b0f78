/*
 * Writes journal positions (rows of accounts_dep.smena) and keeps the worker's day in the hours
 * grid in step with them. Every public writer runs inside platform::RunUnitFor, so the row
 * statement and the grid upkeep either both stay or both go. Locks are always taken before any
 * check or write. Updates and deletes first lock the row and compare its xmin text with the
 * version the window read, then lock the grid cells the row leaves and enters. The row statement
 * comes next, then ShiftCellSave recomputes the day the row is now in, and ShiftCellDelete
 * recomputes the day it left.
 */
#include "db/journal_rows.h"

#include "db/hours_grid.h"
#include "platform/dataset.h"
#include "platform/number_text.h"

namespace journalrows {

namespace {

// The worker, shift and date a row belongs to in the hours grid.
struct GridKey {
  qlonglong w_id = 0;
  int smena = 0;
  QDate data;
};

// Reads the key from the current record of a query that selected w_id, smena and data. LockRow's
// query selects exactly these columns.
GridKey KeyOf(const platform::TADOQuery& q) {
  return {q.FieldByName(QStringLiteral("w_id")).AsLargeInt(), q.FieldByName(QStringLiteral("smena")).AsInteger(),
          q.FieldByName(QStringLiteral("data")).AsDate()};
}

GridKey KeyOf(const Position& p) { return {p.w_id, p.smena, p.data}; }

// The shift is not part of the cell, so shifts 1 and 4 of one worker on one date name the same
// cell.
hoursgrid::Cell CellOf(const GridKey& k) { return {hoursgrid::Family::Shift, k.w_id, k.data}; }

// Binds the values every writer sets, insert and update alike (all but :ok and :id).
template <class DataSet>
void BindValues(DataSet& d, const Position& p) {
  // Only ParamByName is needed, so the same binder serves the insert's TADOQuery and the update's
  // TADOCommand. vvod is always the workstation's current date. cena goes through StoredPrice, so
  // 12.34567 is stored as 12.3457.
  const auto set = [&d](const char* name, const QVariant& value) {
    d.ParamByName(QLatin1String(name))->Value = value;
  };
  set("w_id", p.w_id);
  set("i_id", p.i_id);
  set("o_id", p.o_id);
  set("cena", StoredPrice(p.cena));
  set("kol_vo", p.kol_vo);
  set("brak", p.brak);
  set("data", p.data);
  set("smena", p.smena);
  set("color", p.color);
  set("time", p.time);
  set("vvod", QDate::currentDate());
  set("prize", p.prize);
  set("id_doc", p.id_doc);
  set("id_doc_item", p.id_doc_item);
  set("f_gds_qty_use", p.f_gds_qty_use);
  set("id_gds_use", p.id_gds_use);
  set("id_cons_use", p.id_cons_use);
}

// Whether another row than `except` holds the same position (worker, operation, product,
// date, shift and colour).
bool DuplicateExists(const Position& p, qlonglong except) {
  // InsertNewPosition passes 0 as except. UpdatePosition passes the row's own id, so the row being
  // rewritten is not counted as its own duplicate.
  platform::TADOQuery q(nullptr, QStringLiteral(
                                     "select exists (select 1 from accounts_dep.smena where w_id=:w_id and "
                                     "o_id=:o_id and i_id=:i_id and data=:data and smena=:smena and color=:color "
                                     "and id<>:id) as found"));
  q.ParamByName(QStringLiteral("w_id"))->Value = p.w_id;
  q.ParamByName(QStringLiteral("o_id"))->Value = p.o_id;
  q.ParamByName(QStringLiteral("i_id"))->Value = p.i_id;
  q.ParamByName(QStringLiteral("data"))->Value = p.data;
  q.ParamByName(QStringLiteral("smena"))->Value = p.smena;
  q.ParamByName(QStringLiteral("color"))->Value = p.color;
  q.ParamByName(QStringLiteral("id"))->Value = except;
  q.Open();
  // The exists query always returns exactly one row, so the result needs no emptiness check.
  return q.FieldByName(QStringLiteral("found")).Value().toBool();
}

// Row id locked for the rest of the unit, with its grid key and its version; Gone when it
// is not there, Changed when its version is not the expected one.
Outcome LockRow(qlonglong id, const QString& version, GridKey* key) {
  // "for update" keeps the row locked until the unit ends, so a concurrent update or delete of the
  // same row waits. xmin::text is the version compared with row_ver from the journal queries.
  platform::TADOQuery row(nullptr, QStringLiteral("select w_id, smena, data, xmin::text as row_ver from "
                                                  "accounts_dep.smena where id=:id for update"));
  row.ParamByName(QStringLiteral("id"))->Value = id;
  row.Open();
  // On Gone, *key is left as the caller created it. Every caller returns before reading it.
  if (row.IsEmpty()) return Outcome::Gone;
  *key = KeyOf(row);
  // *key is filled even when the outcome is Changed, but callers return before using it.
  return row.FieldByName(QStringLiteral("row_ver")).AsString() == version ? Outcome::Done : Outcome::Changed;
}

qlonglong Insert(const Position& p) {
  platform::TADOQuery insert(nullptr, InsertStatement());
  BindValues(insert, p);
  // Every new row starts with ok = 'no'. UpdateStatement has no :ok, so an update leaves
  // acceptance as it was.
  insert.ParamByName(QStringLiteral("ok"))->Value = QStringLiteral("no");
  insert.Open();
  // The id comes from the statement's "returning id as cur_id", read before Close.
  const qlonglong id = insert.FieldByName(QStringLiteral("cur_id")).AsLargeInt();
  insert.Close();
  // The grid day is recomputed inside the same unit, after the row exists, so it counts the new
  // position.
  hoursgrid::ShiftCellSave(p.w_id, p.smena, p.data);
  return id;
}

}  // namespace

// Done maps to an empty string. The return after the switch covers a value outside the enum.
QString OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Done: return {};
    case Outcome::Duplicate: return QStringLiteral("Позиция с такими параметрами уже заведена!");
    case Outcome::Gone:
      return QStringLiteral("Позиция удалена на другом рабочем месте. Ничего не записано.");
    case Outcome::Changed:
      return QStringLiteral("Позиция изменена на другом рабочем месте. Ничего не записано: журнал перечитан, "
                            "проверьте позицию и повторите действие.");
  }
  return {};
}

double StoredPrice(double cena) {
  // The same rounding as the price text shown to the user; the text has a decimal point.
  return platform::RoundTo(cena, 4);
}

QString InsertStatement() {
  return QStringLiteral(
      "insert into accounts_dep.smena(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, "
      "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(:w_id, :i_id, :o_id, :cena, "
      ":kol_vo, :brak, :data, :smena, :color, :time, :vvod, :ok, :prize, :id_doc, :id_doc_item, :f_gds_qty_use, "
      ":id_gds_use, :id_cons_use) returning id as cur_id");
}

QString UpdateStatement() {
  return QStringLiteral(
      "update accounts_dep.smena set w_id=:w_id, i_id=:i_id, o_id=:o_id, cena=:cena, kol_vo=:kol_vo, brak=:brak, "
      "data=:data, smena=:smena, color=:color, time=:time, vvod=:vvod, prize=:prize, id_doc=:id_doc, "
      "id_doc_item=:id_doc_item, f_gds_qty_use=:f_gds_qty_use, id_gds_use=:id_gds_use, id_cons_use=:id_cons_use "
      "where id=:id");
}

QString DeleteStatement() { return QStringLiteral("delete from accounts_dep.smena where id=:id"); }

qlonglong InsertPosition(const Position& p) {
  // No duplicate check is made here: these rows may legitimately repeat.
  return platform::RunUnitFor([&] {
    hoursgrid::LockCells({CellOf(KeyOf(p))});
    return Insert(p);
  });
}

Outcome InsertNewPosition(const Position& p, qlonglong* id) {
  return platform::RunUnitFor([&] {
    hoursgrid::LockCells({CellOf(KeyOf(p))});
    // The check runs only after the cell lock, so a second writer of the same worker and date
    // waits until this unit ends before it checks.
    if (DuplicateExists(p, 0)) return Outcome::Duplicate;
    *id = Insert(p);
    return Outcome::Done;
  });
}

Outcome UpdatePosition(qlonglong id, const QString& version, const Position& p) {
  return platform::RunUnitFor([&] {
    GridKey was;
    const Outcome found = LockRow(id, version, &was);
    if (found != Outcome::Done) return found;
    // Both the old and the new cell are locked before the duplicate check. When the row stays on
    // the same worker and date, the two cells are equal.
    hoursgrid::LockCells({CellOf(was), CellOf(KeyOf(p))});
    if (DuplicateExists(p, id)) return Outcome::Duplicate;
    platform::TADOCommand update(nullptr, UpdateStatement());
    BindValues(update, p);
    update.ParamByName(QStringLiteral("id"))->Value = id;
    update.Execute();
    hoursgrid::ShiftCellSave(p.w_id, p.smena, p.data);
    // Recomputing the new day already covers an unmoved row. The old day is recomputed only when
    // worker, shift or date changed; for example, a move from shift 1 to shift 4 of the same day
    // recomputes both.
    if (was.w_id != p.w_id || was.smena != p.smena || was.data != p.data)
      hoursgrid::ShiftCellDelete(was.w_id, was.smena, was.data);
    return Outcome::Done;
  });
}

Outcome DeletePosition(qlonglong id, const QString& version) {
  return platform::RunUnitFor([&] {
    GridKey was;
    const Outcome found = LockRow(id, version, &was);
    if (found != Outcome::Done) return found;
    hoursgrid::LockCells({CellOf(was)});
    platform::TADOCommand del(nullptr, DeleteStatement());
    del.ParamByName(QStringLiteral("id"))->Value = id;
    del.Execute();
    // The day is recomputed after the delete, so the removed position no longer counts.
    hoursgrid::ShiftCellDelete(was.w_id, was.smena, was.data);
    return Outcome::Done;
  });
}

}  // namespace journalrows
