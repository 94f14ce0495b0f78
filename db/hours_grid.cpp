#include "db/hours_grid.h"

#include <QStringList>

#include "platform/dataset.h"

namespace hoursgrid {

namespace {

int Execute(const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
  platform::TADOCommand c(nullptr, sql);
  for (const auto& [name, value] : params) c.ParamByName(QLatin1String(name))->Value = value;
  return c.Execute();
}

QString TypeFlag(Family f) { return f == Family::Type ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// The grid is written by the server's functions (db/upgrade.sql), with the rights of the
// schema's owner: each takes the locks of its cell, then sets the cell to what its source
// gives, in one statement of its own.

void LockCells(std::vector<Cell> cells) {
  // One statement per family present, shift rows first; the server sorts each.
  for (const Family family : {Family::Shift, Family::Type}) {
    QStringList workers, days;
    for (const Cell& c : cells) {
      if (c.family != family) continue;
      workers << QString::number(c.w_id);
      days << platform::SqlLiteral(c.date);
    }
    if (workers.isEmpty()) continue;
    platform::RunStatement(QStringLiteral("select accounts_dep.h_tabel_lock(%1, array[%2]::integer[], array[%3]::date[])")
                               .arg(TypeFlag(family), workers.join(QStringLiteral(", ")),
                                    days.join(QStringLiteral(", "))),
                           false);
  }
}

void ShiftCellSave(qlonglong w_id, int shift, const QDate& date) {
  Execute(QStringLiteral("select accounts_dep.h_tabel_shift_save(:w_id, :smena, :data)"),
          {{"w_id", w_id}, {"smena", shift}, {"data", date}});
}

void ShiftCellDelete(qlonglong w_id, int shift, const QDate& date) {
  Execute(QStringLiteral("select accounts_dep.h_tabel_shift_delete(:w_id, :smena, :data)"),
          {{"w_id", w_id}, {"smena", shift}, {"data", date}});
}

void TypeCellSave(const TypeKey& k, const QDate& date) {
  Execute(QStringLiteral("select accounts_dep.h_tabel_type_save(:w_id, :i_type, :i_night, :id_nom, :data)"),
          {{"w_id", k.w_id}, {"i_type", k.type}, {"i_night", k.night}, {"id_nom", k.id_nom}, {"data", date}});
}

void TypeCellDelete(const TypeKey& k, const QDate& date) {
  Execute(QStringLiteral("select accounts_dep.h_tabel_type_delete(:w_id, :i_type, :i_night, :id_nom, :data)"),
          {{"w_id", k.w_id}, {"i_type", k.type}, {"i_night", k.night}, {"id_nom", k.id_nom}, {"data", date}});
}

namespace {

// The month in two steps of one unit of work under the month's exclusive lock: the family's
// rows cleared, then one row per key inserted with every day of the month summed from its
// source (days without hours stay NULL).
void RebuildMonth(Family family, int month, int year, const Progress& progress) {
  const int days = QDate(year, month, 1).daysInMonth();
  const auto step = [&](int day) {
    if (progress) progress(day, days);
  };
  const QVariant type = family == Family::Type;
  platform::RunUnit([&] {
    step(1);
    Execute(QStringLiteral("select accounts_dep.h_tabel_clear_month(:type, :month, :year)"),
            {{"type", type}, {"month", month}, {"year", year}});
    step((days + 1) / 2);
    Execute(QStringLiteral("select accounts_dep.h_tabel_fill_month(:type, :month, :year)"),
            {{"type", type}, {"month", month}, {"year", year}});
  });
  step(days);
}

}  // namespace

void RebuildShiftRows(int month, int year, const Progress& progress) {
  RebuildMonth(Family::Shift, month, year, progress);
}

void RebuildTypeRows(int month, int year, const Progress& progress) {
  RebuildMonth(Family::Type, month, year, progress);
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
