#include "db/piecework_timesheet_sql.h"

#include <QStringList>

#include "db/sql_texts.h"

namespace sqltext {

namespace {

// sum(h.d1) as d1, ..., sum(h.d31) as d31: each day cell summed over the grid rows of a line.
QString DaySums() {
  QStringList terms;
  for (int d = 1; d <= 31; ++d) terms << QStringLiteral("sum(h.d%1) as d%1").arg(d);
  return terms.join(QStringLiteral(", "));
}

}  // namespace

QString H_Tabel0() {
  return QStringLiteral(
             "select p.s_caption fio, p.id,h.i_type, (select sum(s.time) from accounts_dep.smena s where "
             "s.data<:d_date1 and s.data>=:d_date2 and s.w_id=p.id) i_time, (select "
             "sum(%2) from accounts_dep.smena s where s.data<:d_date3 and "
             "s.data>=:d_date4 and s.w_id=p.id) f_price, (select case when coalesce(sum(s.time),0)::numeric(10,2)=0 "
             "then 0 else coalesce(sum(%2)/sum(time),0)::numeric(10,2) end from "
             "accounts_dep.smena s where s.data<:d_date5 and s.data>=:d_date6 and s.w_id=p.id) average_price, %1 "
             "from cmn_contractor.person p, accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month and "
             "h.w_id=p.id and i_type=0 group by p.id, p.s_caption, h.i_type order by fio")
      .arg(DaySums(), PositionMoney(QStringLiteral("s")));
}

QString H_Tabel_Type(int type) {
  return QStringLiteral(
             "select p.s_caption fio, p.id,h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, "
             "h.i_night, (select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and "
             "f.d_date>=:d_date2 and f.id_p=p.id and f.id_o=%2 and f.i_night=h.i_night) i_time, (select "
             "sum(%3) from accounts_dep.fatigue f where f.d_date<:d_date3 and "
             "f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=%2 and f.i_night=h.i_night) f_price, (select case when "
             "coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum(%3)/sum(f.cnt),0)::"
             "numeric(10,2) end from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and "
             "f.id_p=p.id and f.id_o=%2 and f.i_night=h.i_night) average_price, %1 from cmn_contractor.person p, "
             "accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=%2 group "
             "by p.id, p.s_caption, h.i_type, h.i_night order by fio, h.i_night")
      .arg(DaySums())
      .arg(type)
      .arg(HoursMoney(QStringLiteral("f")));
}

QString H_Tabel_all() {
  return QStringLiteral(
             "select p.s_caption fio, p.id, coalesce((select sum(s.time) from accounts_dep.smena s where "
             "s.data<:d_date1 and s.data>=:d_date2 and s.w_id=p.id),0)+ coalesce((select sum(f.cnt) from "
             "accounts_dep.fatigue f where f.d_date<:d_date7 and f.d_date>=:d_date8 and f.id_p=p.id),0) i_time, "
             "coalesce((select sum(%2) from accounts_dep.smena s where "
             "s.data<:d_date3 and s.data>=:d_date4 and s.w_id=p.id),0)+ coalesce((select "
             "sum(%3) from accounts_dep.fatigue f where f.d_date<:d_date5 and "
             "f.d_date>=:d_date6 and f.id_p=p.id),0) f_price, %1 from cmn_contractor.person p, accounts_dep.h_tabel "
             "h where h.year=:i_year and h.month=:i_month and h.w_id=p.id group by p.id, p.s_caption order by fio")
      .arg(DaySums(), PositionMoney(QStringLiteral("s")), HoursMoney(QStringLiteral("f")));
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
