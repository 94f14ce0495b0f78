#include "timesheet/hours_grid.h"

#include <algorithm>
#include <map>
#include <vector>
#include <QStringList>

#include "platform/dataset.h"
#include "platform/sql_quote.h"

namespace hoursgrid {

namespace {

QString N(qlonglong v) { return QString::number(v); }

// The upkeep runs its own statements, so a window that holds a shared query open (the
// data module's lookup query among them) can call it at any point. Values are named
// parameters; only the day column (d1..d31) is written into the text.

// The first column of the first row as an integer, 0 when no row comes back.
qlonglong Scalar(const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
  platform::TADOQuery q(nullptr, sql);
  for (const auto& [name, value] : params) q.ParamByName(QLatin1String(name))->Value = value;
  q.Open();
  return q.IsEmpty() || q.FieldNames().isEmpty() ? 0 : q.FieldByName(q.FieldNames().first()).AsLargeInt();
}

int Execute(const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
  platform::TADOCommand c(nullptr, sql);
  for (const auto& [name, value] : params) c.ParamByName(QLatin1String(name))->Value = value;
  return c.Execute();
}

const char* kShiftKey = " where w_id=:w_id and smena=:smena and month=:month and year=:year";
const char* kTypeKey =
    " where w_id=:w_id and i_type=:i_type and month=:month and year=:year and i_night=:i_night and id_nom=:id_nom";

int ShiftDaySum(qlonglong w_id, int shift, const QDate& date) {
  return int(Scalar(QStringLiteral("select sum(time) as tim from accounts_dep.smena where w_id=:w_id and "
                                   "smena=:smena and data=:data"),
                    {{"w_id", w_id}, {"smena", shift}, {"data", date}}));
}

// Writes the day's hours into the shift row; returns the number of rows written (0 when
// the worker has no row for that shift and month).
int ShiftUpdate(qlonglong w_id, int shift, const QDate& date, int hours) {
  return Execute(QStringLiteral("update accounts_dep.h_tabel set d%1=:hours").arg(date.day()) +
                     QLatin1String(kShiftKey),
                 {{"hours", hours}, {"w_id", w_id}, {"smena", shift}, {"month", date.month()}, {"year", date.year()}});
}

int TypeDaySum(const TypeKey& k, const QDate& date) {
  return int(Scalar(QStringLiteral("select sum(f.cnt) as tim from accounts_dep.fatigue f where f.id_p=:w_id and "
                                   "f.id_o=:i_type and f.i_night=:i_night and f.id_nom=:id_nom and f.d_date=:data"),
                    {{"w_id", k.w_id}, {"i_type", k.type}, {"i_night", k.night}, {"id_nom", k.id_nom},
                     {"data", date}}));
}

int TypeUpdate(const TypeKey& k, const QDate& date, int hours) {
  return Execute(QStringLiteral("update accounts_dep.h_tabel set d%1=:hours").arg(date.day()) +
                     QLatin1String(kTypeKey),
                 {{"hours", hours}, {"w_id", k.w_id}, {"i_type", k.type}, {"month", date.month()},
                  {"year", date.year()}, {"i_night", k.night}, {"id_nom", k.id_nom}});
}

}  // namespace

void ShiftCellSave(qlonglong w_id, int shift, const QDate& date) {
  const qlonglong cnt = Scalar(QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel") +
                                   QLatin1String(kShiftKey),
                               {{"w_id", w_id}, {"smena", shift}, {"month", date.month()}, {"year", date.year()}});
  const int hours = ShiftDaySum(w_id, shift, date);
  if (cnt != 0) {
    ShiftUpdate(w_id, shift, date, hours);
    return;
  }
  Execute(QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) "
                         "values(:smena, :w_id, :month, :year, :hours)")
              .arg(date.day()),
          {{"smena", shift}, {"w_id", w_id}, {"month", date.month()}, {"year", date.year()}, {"hours", hours}});
}

void ShiftCellDelete(qlonglong w_id, int shift, const QDate& date) {
  ShiftUpdate(w_id, shift, date, ShiftDaySum(w_id, shift, date));
}

void TypeCellSave(const TypeKey& key, const QDate& date) {
  const qlonglong cnt = Scalar(QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel") +
                                   QLatin1String(kTypeKey),
                               {{"w_id", key.w_id}, {"i_type", key.type}, {"month", date.month()},
                                {"year", date.year()}, {"i_night", key.night}, {"id_nom", key.id_nom}});
  const int hours = TypeDaySum(key, date);
  if (cnt != 0) {
    TypeUpdate(key, date, hours);
    return;
  }
  Execute(QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, month, year, d%1, i_night, id_nom) "
                         "values(:i_type, :w_id, :month, :year, :hours, :i_night, :id_nom)")
              .arg(date.day()),
          {{"i_type", key.type}, {"w_id", key.w_id}, {"month", date.month()}, {"year", date.year()},
           {"hours", hours}, {"i_night", key.night}, {"id_nom", key.id_nom}});
}

void TypeCellDelete(const TypeKey& key, const QDate& date) { TypeUpdate(key, date, TypeDaySum(key, date)); }

namespace {

// A family of grid rows as a rebuild sees it: how the month is cleared, the hours of one
// day from the source (query parameter :data), the fields of those rows that make the
// key, and the grid columns they go into.
struct Family {
  QString clear;
  QString daySource;
  QStringList keyFields;
  QStringList gridColumns;
};

// The month is read day by day from the source (one query per day, as the progress bar
// shows it), and each row of the month is written once, with all its days, when the
// month has been read: a key gets its row on the first day it has hours, days without
// hours stay NULL. Rows go to the server a few hundred at a time.
void RebuildMonth(const Family& f, int month, int year, const Progress& progress) {
  const int days = QDate(year, month, 1).daysInMonth();
  platform::TTransaction unit;
  Execute(f.clear, {{"month", month}, {"year", year}});
  if (progress) progress(1, days);
  platform::TADOQuery dt(nullptr, f.daySource);
  // Key text -> hours of days 1..31 ("NULL" where none), in the order keys first appear.
  std::map<QString, int> index;
  std::vector<std::pair<QString, QStringList>> rows;
  for (int day = 1; day <= days; ++day) {
    dt.ParamByName(QStringLiteral("data"))->Value = QDate(year, month, day);
    dt.Open();
    for (dt.First(); !dt.Eof(); dt.Next()) {
      QStringList key;
      for (const QString& field : f.keyFields) key << N(dt.FieldByName(field).AsLargeInt());
      const QString k = key.join(QStringLiteral(", "));
      auto [it, isNew] = index.emplace(k, int(rows.size()));
      if (isNew) rows.emplace_back(k, QStringList(31, QStringLiteral("NULL")));
      rows[it->second].second[day - 1] = N(dt.FieldByName(QStringLiteral("tim")).AsLargeInt());
      if (progress) progress(day, days);
    }
    dt.Close();
  }
  QStringList dayColumns;
  for (int d = 1; d <= 31; ++d) dayColumns << QStringLiteral("d%1").arg(d);
  const QString insert = QStringLiteral("insert into accounts_dep.h_tabel(%1, month, year, %2) values ")
                             .arg(f.gridColumns.join(QStringLiteral(", ")), dayColumns.join(QStringLiteral(", ")));
  constexpr size_t kRowsPerStatement = 500;
  for (size_t from = 0; from < rows.size(); from += kRowsPerStatement) {
    QStringList values;
    for (size_t i = from; i < std::min(rows.size(), from + kRowsPerStatement); ++i)
      values << QStringLiteral("(%1, %2, %3, %4)")
                    .arg(rows[i].first, N(month), N(year), rows[i].second.join(QStringLiteral(", ")));
    Execute(insert + values.join(QStringLiteral(", ")), {});
  }
  unit.Commit();
}

}  // namespace

void RebuildShiftRows(int month, int year, const Progress& progress) {
  RebuildMonth({QStringLiteral("delete from accounts_dep.h_tabel where smena>0 and month=:month and year=:year"),
                QStringLiteral(" select smena, w_id, sum(time) as tim from accounts_dep.smena where data=:data "
                               "group by smena,w_id;"),
                {QStringLiteral("w_id"), QStringLiteral("smena")},
                {QStringLiteral("w_id"), QStringLiteral("smena")}},
               month, year, progress);
}

void RebuildTypeRows(int month, int year, const Progress& progress) {
  RebuildMonth({QStringLiteral("delete from accounts_dep.h_tabel where smena=0 and month=:month and year=:year"),
                QStringLiteral(" select f.id_p, f.id_o, f.i_night, sum(f.cnt) as tim, f.id_nom from accounts_dep.fatigue f "
                               "where f.d_date =:data group by f.id_p, f.id_o, f.i_night, f.id_nom order by id_p;"),
                {QStringLiteral("id_p"), QStringLiteral("id_o"), QStringLiteral("i_night"), QStringLiteral("id_nom")},
                {QStringLiteral("w_id"), QStringLiteral("i_type"), QStringLiteral("i_night"), QStringLiteral("id_nom")}},
               month, year, progress);
}

// The distinct years are found by stepping through the index on (year, ...): one index probe
// per year instead of reading every grid row. The current year (:this_year) is listed even
// before the grid has rows for it.
QString YearsStatement() {
  return QStringLiteral(
      "with recursive y(year) as (select min(ht.year) from accounts_dep.h_tabel ht "
      "union all select (select min(ht.year) from accounts_dep.h_tabel ht where ht.year > y.year) "
      "from y where y.year is not null) "
      "select year from y where year is not null union select :this_year::integer order by year");
}

}  // namespace hoursgrid
