#include "db/piecework_timesheet_sql.h"

#include <QStringList>

#include "db/sql_texts.h"

namespace sqltext {

namespace {

// The month's grid lines summed per worker (and the given keys): d1..d31 each day cell summed
// over the worker's grid rows of the month that the condition keeps.
QString GridLines(const QString& keys, const QString& condition) {
  QStringList terms;
  for (int d = 1; d <= 31; ++d) terms << QStringLiteral("sum(h.d%1) as d%1").arg(d);
  return QStringLiteral("select h.w_id%1, %2 from accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month%3 "
                        "group by h.w_id%1")
      .arg(keys, terms.join(QStringLiteral(", ")), condition);
}

// h.d1, ..., h.d31: the day cells of a summed grid line.
QString GridDays() {
  QStringList terms;
  for (int d = 1; d <= 31; ++d) terms << QStringLiteral("h.d%1").arg(d);
  return terms.join(QStringLiteral(", "));
}

// The month's journal per worker: hours (t) and money (m), each position's money as the
// journal shows it.
QString JournalSums() {
  return QStringLiteral("select s.w_id, sum(s.time) t, sum(%1) m from accounts_dep.smena s where s.data<:d_date1 and "
                        "s.data>=:d_date2 group by s.w_id")
      .arg(PositionMoney(QStringLiteral("s")));
}

// The month's hours rows per worker (and the given keys) that the condition keeps: hours (c)
// and money (m), each row's money rounded once.
QString HoursSums(const QString& keys, const QString& condition) {
  return QStringLiteral("select f.id_p%1, sum(f.cnt) c, sum(%2) m from accounts_dep.fatigue f where f.d_date<:d_date1 "
                        "and f.d_date>=:d_date2%3 group by f.id_p%1")
      .arg(keys, HoursMoney(QStringLiteral("f")), condition);
}

// Money per hour: 0 without hours.
QString PerHour(const QString& hours, const QString& money) {
  return QStringLiteral("case when coalesce(%1,0)::numeric(10,2)=0 then 0 else coalesce(%2/%1,0)::numeric(10,2) end")
      .arg(hours, money);
}

}  // namespace

// Each statement sums the month's journal or hours rows once per worker (not once per line
// and column) and joins the sums to the grid's lines; namesakes come in the order of their ids.
QString H_Tabel0() {
  return QStringLiteral(
             "with s as (%1), h as (%2) select p.s_caption fio, p.id, h.i_type, s.t i_time, s.m f_price, %3 "
             "average_price, %4 from h join cmn_contractor.person p on p.id=h.w_id left join s on s.w_id=h.w_id "
             "order by fio, p.id")
      .arg(JournalSums(), GridLines(QStringLiteral(", h.i_type"), QStringLiteral(" and h.i_type=0")),
           PerHour(QStringLiteral("s.t"), QStringLiteral("s.m")), GridDays());
}

QString H_Tabel_Type(int type) {
  const QString t = QString::number(type);
  return QStringLiteral(
             "with f as (%1), h as (%2) select p.s_caption fio, p.id, h.i_type, case when h.i_night=0 then 'дн.' "
             "else 'ноч.' end as s_night, h.i_night, f.c i_time, f.m f_price, %3 average_price, %4 from h join "
             "cmn_contractor.person p on p.id=h.w_id left join f on f.id_p=h.w_id and f.i_night=h.i_night "
             "order by fio, p.id, h.i_night")
      .arg(HoursSums(QStringLiteral(", f.i_night"), QStringLiteral(" and f.id_o=") + t),
           GridLines(QStringLiteral(", h.i_type, h.i_night"), QStringLiteral(" and h.i_type=") + t),
           PerHour(QStringLiteral("f.c"), QStringLiteral("f.m")), GridDays());
}

QString H_Tabel_all() {
  return QStringLiteral(
             "with s as (%1), f as (%2), h as (%3) select p.s_caption fio, p.id, coalesce(s.t,0)+coalesce(f.c,0) "
             "i_time, coalesce(s.m,0)+coalesce(f.m,0) f_price, %4 from h join cmn_contractor.person p on "
             "p.id=h.w_id left join s on s.w_id=h.w_id left join f on f.id_p=h.w_id order by fio, p.id")
      .arg(JournalSums(), HoursSums(QString(), QString()), GridLines(QString(), QString()), GridDays());
}

// The month's journal and hours rows are each read once for all four totals, each the sum of
// its lines' money as the lines show it. A month without journal or without hours still has a
// total: the missing side counts as 0.
QString PieceworkFooter() {
  return QStringLiteral(
             "select j.price, f.price7, f.price8, "
             "case when j.price is null and f.price_all is null then null else "
             "coalesce(j.price,0)+coalesce(f.price_all,0) end all_price from "
             "(select sum(%1) price from accounts_dep.smena s where s.data<:d_date1 and "
             "s.data>=:d_date2 and s.cena>0 and s.kol_vo>0) j, "
             "(select sum(%2) filter (where f.id_o=7777) price7, sum(%2) filter (where "
             "f.id_o=7778) price8, sum(%2) price_all from accounts_dep.fatigue f where f.d_date<:d_date1 and "
             "f.d_date>=:d_date2 and f.cnt>0 and f.price>0) f")
      .arg(PositionMoney(QStringLiteral("s")), HoursMoney(QStringLiteral("f")));
}

}  // namespace sqltext
