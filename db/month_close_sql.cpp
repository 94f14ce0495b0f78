/*
 * Builds the month list statement and runs the server's month_close, month_reopen and
 * month_check_open functions with bound parameters. Close and Reopen each run in a unit of their
 * own. CheckOpen runs as a plain command, so inside a caller's unit it becomes part of that unit.
 */
#include "db/month_close_sql.h"

#include "platform/dataset.h"

namespace monthclose {

namespace {

// A month of a dated table found by stepping through its index on the date: one probe per
// month instead of reading every row.
QString MonthsOf(const QString& name, const QString& table, const QString& column) {
  // Recursive CTE producing one row per month with data. The seed is the earliest month. Each step
  // takes the smallest date at or after the first day of the next month, truncated to its month.
  // When no later date exists, min gives null and the "m is not null" condition stops the
  // recursion, leaving a trailing null row. For example, dates only in January and March give
  // January, March and null. An empty table gives a single null row.
  return QStringLiteral(
             "%1(m) as (select date_trunc('month', min(%3))::date from %2 union all select (select "
             "date_trunc('month', min(x.%3))::date from %2 x where x.%3 >= (%1.m + interval '1 month')::date) "
             "from %1 where %1.m is not null)")
      .arg(name, table, column);
}

// Parameters are bound before the unit starts. Only the Execute runs inside RunUnit, so a retried
// unit reuses the same bound command.
void Run(const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
  platform::TADOCommand c(nullptr, sql);
  for (const auto& [name, value] : params) c.ParamByName(QLatin1String(name))->Value = value;
  platform::RunUnit([&] { c.Execute(); });
}

}  // namespace

// The union removes months found in more than one source. The month of :today is always listed
// even without data. The left join on month_closed sets closed to 1 and fills closed_by and
// closed_at only for closed months. Null rows from the month CTEs are filtered out here.
QString ListStatement() {
  return QStringLiteral("with recursive ") +
         MonthsOf(QStringLiteral("journal"), QStringLiteral("accounts_dep.smena"), QStringLiteral("data")) +
         QStringLiteral(", ") +
         MonthsOf(QStringLiteral("hours"), QStringLiteral("accounts_dep.fatigue"), QStringLiteral("d_date")) +
         QStringLiteral(
             ", months(m) as (select m from journal where m is not null union select m from hours where m is not null "
             "union select make_date(year, month, 1) from accounts_dep.month_closed "
             "union select date_trunc('month', :today::date)::date) "
             "select extract(year from months.m)::integer as year, extract(month from months.m)::integer as month, "
             "accounts_dep.month_text(extract(year from months.m)::integer, extract(month from months.m)::integer) "
             "as period, (c.year is not null)::integer as closed, "
             "case when c.year is null then 'открыт' else 'закрыт' end as state, coalesce(c.closed_by::text, '') "
             "as closed_by, coalesce(to_char(c.closed_at, 'DD.MM.YYYY HH24:MI'), '') as closed_at from months "
             "left join accounts_dep.month_closed c on c.year = extract(year from months.m) "
             "and c.month = extract(month from months.m) order by months.m desc");
}

void Close(int year, int month) {
  Run(QStringLiteral("select accounts_dep.month_close(:year, :month)"), {{"year", year}, {"month", month}});
}

void Reopen(int year, int month, const QString& reason) {
  Run(QStringLiteral("select accounts_dep.month_reopen(:year, :month, :reason)"),
      {{"year", year}, {"month", month}, {"reason", reason}});
}

// This passes a single-month array to the server function. Nothing is returned to the caller: a
// closed month surfaces as the exception thrown by Execute.
void CheckOpen(int year, int month) {
  platform::TADOCommand c(nullptr,
                          QStringLiteral("select accounts_dep.month_check_open(array[make_date(:year, :month, 1)])"));
  c.ParamByName(QStringLiteral("year"))->Value = year;
  c.ParamByName(QStringLiteral("month"))->Value = month;
  c.Execute();
}

}  // namespace monthclose
