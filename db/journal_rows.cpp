#include "db/journal_rows.h"

#include "platform/dataset.h"
#include "platform/number_text.h"
#include "timesheet/hours_grid.h"

namespace journalrows {

namespace {

// The worker, shift and date a row belongs to in the hours grid.
struct GridKey {
  qlonglong w_id = 0;
  int smena = 0;
  QDate data;
};

GridKey KeyOf(const platform::TADOQuery& q) {
  return {q.FieldByName(QStringLiteral("w_id")).AsLargeInt(), q.FieldByName(QStringLiteral("smena")).AsInteger(),
          q.FieldByName(QStringLiteral("data")).AsDate()};
}

// Binds the values every writer sets, insert and update alike (all but :ok and :id).
template <class DataSet>
void BindValues(DataSet& d, const Position& p) {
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

}  // namespace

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

QString DeleteStatement() {
  return QStringLiteral("delete from accounts_dep.smena where id=:id returning w_id, smena, data");
}

qlonglong InsertPosition(const Position& p) {
  platform::TTransaction unit;
  platform::TADOQuery insert(nullptr, InsertStatement());
  BindValues(insert, p);
  insert.ParamByName(QStringLiteral("ok"))->Value = QStringLiteral("no");
  insert.Open();
  const qlonglong id = insert.FieldByName(QStringLiteral("cur_id")).AsLargeInt();
  insert.Close();
  hoursgrid::ShiftCellSave(p.w_id, p.smena, p.data);
  unit.Commit();
  return id;
}

bool UpdatePosition(qlonglong id, const Position& p) {
  platform::TTransaction unit;
  // The day the row leaves, read from the row itself and held until the unit ends.
  platform::TADOQuery old(nullptr, QStringLiteral("select w_id, smena, data from accounts_dep.smena where id=:id "
                                                  "for update"));
  old.ParamByName(QStringLiteral("id"))->Value = id;
  old.Open();
  if (old.IsEmpty()) return false;
  const GridKey was = KeyOf(old);
  old.Close();

  platform::TADOCommand update(nullptr, UpdateStatement());
  BindValues(update, p);
  update.ParamByName(QStringLiteral("id"))->Value = id;
  update.Execute();
  hoursgrid::ShiftCellSave(p.w_id, p.smena, p.data);
  if (was.w_id != p.w_id || was.smena != p.smena || was.data != p.data)
    hoursgrid::ShiftCellDelete(was.w_id, was.smena, was.data);
  unit.Commit();
  return true;
}

bool DeletePosition(qlonglong id) {
  platform::TTransaction unit;
  platform::TADOQuery del(nullptr, DeleteStatement());
  del.ParamByName(QStringLiteral("id"))->Value = id;
  del.Open();
  if (del.IsEmpty()) return false;
  const GridKey was = KeyOf(del);
  del.Close();
  hoursgrid::ShiftCellDelete(was.w_id, was.smena, was.data);
  unit.Commit();
  return true;
}

}  // namespace journalrows
