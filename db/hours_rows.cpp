#include "db/hours_rows.h"

#include "db/hours_grid.h"
#include "db/month_close_sql.h"
#include "db/reserved_ids.h"
#include "db/sql_texts.h"
#include "platform/dataset.h"
#include "platform/number_text.h"

namespace hoursrows {

namespace {

hoursgrid::TypeKey KeyOf(const platform::TADOQuery& q) {
  return {q.FieldByName(QStringLiteral("id_p")).AsLargeInt(), q.FieldByName(QStringLiteral("id_o")).AsInteger(),
          q.FieldByName(QStringLiteral("i_night")).AsInteger(), q.FieldByName(QStringLiteral("id_nom")).AsLargeInt()};
}

hoursgrid::TypeKey KeyOf(const Entry& e) { return {e.id_p, e.id_o, e.i_night, e.id_nom}; }

bool SameKey(const hoursgrid::TypeKey& a, const hoursgrid::TypeKey& b) {
  return a.w_id == b.w_id && a.type == b.type && a.night == b.night && a.id_nom == b.id_nom;
}

// Binds the values an insert and an update both write.
template <class DataSet>
void BindValues(DataSet& d, const Entry& e) {
  const auto set = [&d](const char* name, const QVariant& value) {
    d.ParamByName(QLatin1String(name))->Value = value;
  };
  set("id_nom", e.id_nom);
  set("id_o", e.id_o);
  set("id_p", e.id_p);
  set("cnt", e.cnt);
  set("price", platform::RoundTo(e.price, 4));
  set("i_holiday", e.i_holiday);
  set("i_night", e.i_night);
}

}  // namespace

double HourPrice(double normPrice, bool dayOff, bool night) {
  double price = normPrice;
  if (dayOff) price *= kDayOffFactor;
  if (night) price *= kNightFactor;
  return platform::RoundTo(price, 4);
}

QString InsertStatement() {
  return QStringLiteral(
      "insert into accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, "
      "i_night) values(:id_nom, :id_o, :id_p, :d_date, :i_mnth, :i_year, :i_smena, :cnt, :price, :i_holiday, "
      ":i_night) returning id as cur_id");
}

QString UpdateStatement() {
  return QStringLiteral(
      "update accounts_dep.fatigue set id_nom=:id_nom, id_o=:id_o, id_p=:id_p, cnt=:cnt, price=:price, "
      "i_holiday=:i_holiday, i_night=:i_night where id=:id");
}

QString DeleteStatement() { return QStringLiteral("delete from accounts_dep.fatigue where id=:id"); }

namespace {

// The version of an hours row as the day list shows it: the values the user entered. The
// price is left out: the average-rate run of another workstation may write it at any time,
// and an entry priced again is still the entry the list shows.
const char* kEntryVersion =
    "md5(concat_ws('|', f.id_p, f.id_o, f.id_nom, f.d_date, f.cnt, f.i_holiday, f.i_night))";

hoursgrid::Cell CellOf(const hoursgrid::TypeKey& k, const QDate& day) {
  return {hoursgrid::Family::Type, k.w_id, day};
}

// Row id locked for the rest of the unit, with its grid key and day; Gone when it is not
// there, Changed when its version is not the expected one.
dbrows::Outcome LockRow(qlonglong id, const QString& version, hoursgrid::TypeKey* key, QDate* day) {
  platform::TADOQuery row(nullptr, QStringLiteral("select f.id_p, f.id_o, f.i_night, f.id_nom, f.d_date, %1 as row_ver "
                                                  "from accounts_dep.fatigue f where f.id=:id for update")
                                       .arg(QLatin1String(kEntryVersion)));
  row.ParamByName(QStringLiteral("id"))->Value = id;
  row.Open();
  if (row.IsEmpty()) return dbrows::Outcome::Gone;
  *key = KeyOf(row);
  *day = row.FieldByName(QStringLiteral("d_date")).AsDate();
  return row.FieldByName(QStringLiteral("row_ver")).AsString() == version ? dbrows::Outcome::Done
                                                                            : dbrows::Outcome::Changed;
}

}  // namespace

QString OutcomeText(dbrows::Outcome outcome) {
  switch (outcome) {
    case dbrows::Outcome::Gone:
      return QStringLiteral("Запись удалена на другом рабочем месте. Ничего не записано.");
    case dbrows::Outcome::Changed:
      return QStringLiteral("Запись изменена на другом рабочем месте. Ничего не записано: список перечитан, "
                            "проверьте запись и повторите действие.");
    default: return {};
  }
}

qlonglong InsertEntry(const Entry& e) {
  return platform::RunUnitFor([&] {
    hoursgrid::LockCells({CellOf(KeyOf(e), e.d_date)});
    platform::TADOQuery insert(nullptr, InsertStatement());
    BindValues(insert, e);
    insert.ParamByName(QStringLiteral("d_date"))->Value = e.d_date;
    insert.ParamByName(QStringLiteral("i_mnth"))->Value = e.d_date.month();
    insert.ParamByName(QStringLiteral("i_year"))->Value = e.d_date.year();
    insert.ParamByName(QStringLiteral("i_smena"))->Value = e.i_smena;
    insert.Open();
    const qlonglong id = insert.FieldByName(QStringLiteral("cur_id")).AsLargeInt();
    insert.Close();
    hoursgrid::TypeCellSave(KeyOf(e), e.d_date);
    return id;
  });
}

dbrows::Outcome UpdateEntry(qlonglong id, const QString& version, const Entry& e) {
  return platform::RunUnitFor([&] {
    hoursgrid::TypeKey was;
    QDate day;
    const dbrows::Outcome found = LockRow(id, version, &was, &day);
    if (found != dbrows::Outcome::Done) return found;
    hoursgrid::LockCells({CellOf(was, day), CellOf(KeyOf(e), day)});
    platform::TADOCommand update(nullptr, UpdateStatement());
    BindValues(update, e);
    update.ParamByName(QStringLiteral("id"))->Value = id;
    update.Execute();
    hoursgrid::TypeCellSave(KeyOf(e), day);
    if (!SameKey(was, KeyOf(e))) hoursgrid::TypeCellDelete(was, day);
    return dbrows::Outcome::Done;
  });
}

dbrows::Outcome DeleteEntry(qlonglong id, const QString& version) {
  return platform::RunUnitFor([&] {
    hoursgrid::TypeKey was;
    QDate day;
    const dbrows::Outcome found = LockRow(id, version, &was, &day);
    if (found != dbrows::Outcome::Done) return found;
    hoursgrid::LockCells({CellOf(was, day)});
    platform::TADOCommand del(nullptr, DeleteStatement());
    del.ParamByName(QStringLiteral("id"))->Value = id;
    del.Execute();
    hoursgrid::TypeCellDelete(was, day);
    return dbrows::Outcome::Done;
  });
}

QString AverageRateStatement() {
  // Per row: the worker's journal of the month, each position once, in exact decimals (the
  // journal's double prices as the decimals they were written as), summed once per worker who
  // has rows to price, not once per row. E x factor / H rounded half up to 2 places is
  // div(200 E factor + H, 2 H) hundredths, an exact integer quotient (earnings are never
  // negative: defects never exceed the quantity); a worker without journal hours gets 0. Only
  // rows whose price changes are written: a run that changes nothing leaves every row as it
  // was, so a change or deletion another workstation is making of such a row is not refused
  // for it. A row that another workstation gives another worker, work type or factor while
  // the run is computing keeps the price that change gave it, as if the run had come first.
  return QStringLiteral(
             "with m as (select f.id, f.id_p, f.i_night, f.i_holiday from accounts_dep.fatigue f "
             "where f.i_mnth=:month and f.i_year=:year and f.id_o=%1), "
             "w as (select s.w_id, sum((s.kol_vo-s.brak)*s.cena::numeric) earned, sum(s.time) hours "
             "from accounts_dep.smena s where s.data>=:first and s.data<:next and s.w_id in (select id_p from m) "
             "group by s.w_id), "
             "rate as (select m.id, m.id_p, m.i_night, m.i_holiday, coalesce(case when w.hours=0 then 0 else "
             "div(200*w.earned*(1+0.2*m.i_night)*(case when m.i_holiday=0 then 1 else 2 end)+w.hours, 2*w.hours)*0.01 "
             "end, 0) as price from m left join w on w.w_id=m.id_p) "
             "update accounts_dep.fatigue f set price=rate.price from rate where f.id=rate.id and f.id_o=%1 and "
             "f.id_p=rate.id_p and f.i_night=rate.i_night and f.i_holiday=rate.i_holiday and "
             "f.price is distinct from rate.price")
      .arg(reserved::kAverageRate);
}

int UpdateAverageRates(int month, int year) {
  const QDate first(year, month, 1);
  platform::TADOCommand update(nullptr, AverageRateStatement());
  update.ParamByName(QStringLiteral("first"))->Value = first;
  update.ParamByName(QStringLiteral("next"))->Value = first.addMonths(1);
  update.ParamByName(QStringLiteral("month"))->Value = month;
  update.ParamByName(QStringLiteral("year"))->Value = year;
  // A closed month is refused as a whole, also when no price of it would change.
  return platform::RunUnitFor([&] {
    monthclose::CheckOpen(year, month);
    return update.Execute();
  });
}

QString DayListStatement() {
  // The reserved price-list rows only have to exist: asked once, not joined to every row.
  return QStringLiteral(
      "select vo.vid, p.fio, i.s_caption, %2 as summ, f.*, %1 as row_ver, case when f.i_holiday=0 then '' else '+' "
      "end as s_holiday, case when f.i_night=0 then '' else '+' end as s_night from accounts_dep.fatigue f join "
      "cmn_classifier.item i on f.id_nom=i.id join accounts_dep.person p on p.id=f.id_p join accounts_dep.vid_oper vo "
      "on vo.id=f.id_o where f.d_date=:d_date and exists (select 1 from accounts_dep.oper o where o.i_id>=7777 and "
      "o.vid>=7777) order by p.fio, f.id")
      .arg(QLatin1String(kEntryVersion), sqltext::HoursMoney(QStringLiteral("f")));
}

}  // namespace hoursrows
