#include "db/hours_grid.h"

#include <algorithm>
#include <QStringList>

#include "platform/dataset.h"

namespace hoursgrid {

namespace {

QString N(qlonglong v) { return QString::number(v); }

// Advisory lock spaces (the first of the two keys of a two-key lock): a month of a family
// (second key year * 100 + month) and a worker of a family (second key his id).
constexpr int kShiftMonthLock = 1951001;
constexpr int kTypeMonthLock = 1951002;
constexpr int kShiftWorkerLock = 1951003;
constexpr int kTypeWorkerLock = 1951004;

int MonthKey(const QDate& date) { return date.year() * 100 + date.month(); }
int MonthLock(Family f) { return f == Family::Shift ? kShiftMonthLock : kTypeMonthLock; }
int WorkerLock(Family f) { return f == Family::Shift ? kShiftWorkerLock : kTypeWorkerLock; }

int Execute(const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
  platform::TADOCommand c(nullptr, sql);
  for (const auto& [name, value] : params) c.ParamByName(QLatin1String(name))->Value = value;
  return c.Execute();
}

// The key of a grid row, as the constraint h_tabel_key names it; an upkeep that finds the
// row there writes its day into it instead of inserting a second one.
const char* kOnKey = " on conflict on constraint h_tabel_key do update set d%1=excluded.d%1";

const char* kShiftKey = " where w_id=:w_id and smena=:smena and month=:month and year=:year";
const char* kTypeKey =
    " where w_id=:w_id and i_type=:i_type and month=:month and year=:year and i_night=:i_night and id_nom=:id_nom";

// The hours of a worker's shift on one day, 0 when he has none.
const char* kShiftDaySum =
    "(select coalesce(sum(time), 0) from accounts_dep.smena where w_id=:w_id and smena=:smena and data=:data)";
const char* kTypeDaySum =
    "(select coalesce(sum(f.cnt), 0) from accounts_dep.fatigue f where f.id_p=:w_id and f.id_o=:i_type and "
    "f.i_night=:i_night and f.id_nom=:id_nom and f.d_date=:data)";

}  // namespace

void LockCells(std::vector<Cell> cells) {
  struct Lock {
    int space;
    qlonglong key;
    bool operator<(const Lock& o) const { return space != o.space ? space < o.space : key < o.key; }
    bool operator==(const Lock& o) const { return space == o.space && key == o.key; }
  };
  std::vector<Lock> months, workers;
  for (const Cell& c : cells) {
    months.push_back({MonthLock(c.family), MonthKey(c.date)});
    workers.push_back({WorkerLock(c.family), c.w_id});
  }
  for (auto* list : {&months, &workers}) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  // One statement; its locks are taken from left to right.
  QStringList calls;
  for (const Lock& m : months) calls << QStringLiteral("pg_advisory_xact_lock_shared(%1, %2)").arg(m.space).arg(m.key);
  for (const Lock& w : workers)
    calls << QStringLiteral("pg_advisory_xact_lock(%1, %2::integer)").arg(w.space).arg(w.key);
  if (calls.isEmpty()) return;
  platform::RunStatement(QStringLiteral("select ") + calls.join(QStringLiteral(", ")), false);
}

void ShiftCellSave(qlonglong w_id, int shift, const QDate& date) {
  LockCells({{Family::Shift, w_id, date}});
  Execute(QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) "
                         "values(:smena, :w_id, :month, :year, %2)")
                  .arg(date.day())
                  .arg(QLatin1String(kShiftDaySum)) +
              QString::fromLatin1(kOnKey).arg(date.day()),
          {{"smena", shift}, {"w_id", w_id}, {"month", date.month()}, {"year", date.year()}, {"data", date}});
}

void ShiftCellDelete(qlonglong w_id, int shift, const QDate& date) {
  LockCells({{Family::Shift, w_id, date}});
  Execute(QStringLiteral("update accounts_dep.h_tabel set d%1=%2").arg(date.day()).arg(QLatin1String(kShiftDaySum)) +
              QLatin1String(kShiftKey),
          {{"w_id", w_id}, {"smena", shift}, {"month", date.month()}, {"year", date.year()}, {"data", date}});
}

void TypeCellSave(const TypeKey& k, const QDate& date) {
  LockCells({{Family::Type, k.w_id, date}});
  Execute(QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, month, year, d%1, i_night, id_nom) "
                         "values(:i_type, :w_id, :month, :year, %2, :i_night, :id_nom)")
                  .arg(date.day())
                  .arg(QLatin1String(kTypeDaySum)) +
              QString::fromLatin1(kOnKey).arg(date.day()),
          {{"i_type", k.type}, {"w_id", k.w_id}, {"month", date.month()}, {"year", date.year()},
           {"i_night", k.night}, {"id_nom", k.id_nom}, {"data", date}});
}

void TypeCellDelete(const TypeKey& k, const QDate& date) {
  LockCells({{Family::Type, k.w_id, date}});
  Execute(QStringLiteral("update accounts_dep.h_tabel set d%1=%2").arg(date.day()).arg(QLatin1String(kTypeDaySum)) +
              QLatin1String(kTypeKey),
          {{"w_id", k.w_id}, {"i_type", k.type}, {"month", date.month()}, {"year", date.year()},
           {"i_night", k.night}, {"id_nom", k.id_nom}, {"data", date}});
}

namespace {

// A family of grid rows as a rebuild derives it: how the month is cleared, the source table
// with its date column and its hours column, the source columns that make the key and the
// grid columns they go into.
struct Source {
  Family family;
  const char* clear;
  const char* table;
  const char* dateColumn;
  const char* hoursColumn;
  const char* keyColumns;
  const char* gridColumns;
};

// The month in three steps: its lock (exclusive: the month's upkeep and another rebuild of
// it wait), the family's rows cleared, and one row per key inserted with every day of the
// month, summed from the source rows of that day; days without hours stay NULL. The dates
// are written as constants (DATE '...'), which the server compares without a call per row.
void RebuildMonth(const Source& s, int month, int year, const Progress& progress) {
  const QDate first(year, month, 1);
  const int days = first.daysInMonth();
  QStringList dayColumns, daySums;
  for (int d = 1; d <= days; ++d) {
    dayColumns << QStringLiteral("d%1").arg(d);
    daySums << QStringLiteral("sum(%1) filter (where %2=%3)")
                   .arg(QLatin1String(s.hoursColumn), QLatin1String(s.dateColumn),
                        platform::SqlLiteral(first.addDays(d - 1)));
  }
  const QString insert =
      QStringLiteral("insert into accounts_dep.h_tabel(%1, month, year, %2) select %3, %4, %5, %6 from %7 "
                     "where %8>=%9 and %8<%10 group by %3")
          .arg(QLatin1String(s.gridColumns), dayColumns.join(QStringLiteral(", ")), QLatin1String(s.keyColumns))
          .arg(month)
          .arg(year)
          .arg(daySums.join(QStringLiteral(", ")), QLatin1String(s.table), QLatin1String(s.dateColumn),
               platform::SqlLiteral(first), platform::SqlLiteral(first.addMonths(1)));
  const auto step = [&](int day) {
    if (progress) progress(day, days);
  };
  platform::RunUnit([&] {
    step(1);
    platform::RunStatement(
        QStringLiteral("select pg_advisory_xact_lock(%1, %2)").arg(MonthLock(s.family)).arg(MonthKey(first)), false);
    Execute(QLatin1String(s.clear), {{"month", month}, {"year", year}});
    step((days + 1) / 2);
    Execute(insert, {});
  });
  step(days);
}

}  // namespace

void RebuildShiftRows(int month, int year, const Progress& progress) {
  RebuildMonth({Family::Shift, "delete from accounts_dep.h_tabel where smena>0 and month=:month and year=:year",
                "accounts_dep.smena", "data", "time", "w_id, smena", "w_id, smena"},
               month, year, progress);
}

void RebuildTypeRows(int month, int year, const Progress& progress) {
  RebuildMonth({Family::Type, "delete from accounts_dep.h_tabel where smena=0 and month=:month and year=:year",
                "accounts_dep.fatigue", "d_date", "cnt", "id_p, id_o, i_night, id_nom", "w_id, i_type, i_night, id_nom"},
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
