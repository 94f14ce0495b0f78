#include "db/grouped_timesheet_sql.h"

#include <QStringList>

#include "db/sql_texts.h"

namespace sqltext {

QString H_TabelPayroll() {
  // A line per worker and group: his journal money and his hours money of the group in the
  // month. Every row's amount is kept (rounded once, as the journal and the day list show it)
  // and added up once per worker and group, by their ids: two workers of one name are two
  // lines. The names are joined to the sums at the end and the lines put in order by each
  // name's rank, so the collation sorts the few names, not every line. The amount without
  // the regional coefficient is taken from the line's sum once.
  return QStringLiteral(
             "with t as (select m.id_p, m.id_nom, sum(m.f_sum) f_sum from ("
             "select f.id_p, f.id_nom, %1 f_sum from accounts_dep.fatigue f "
             "where f.d_date<:data2 and f.d_date>=:data1 "
             "union all "
             "select s.w_id, iz.id_nom, %2 from accounts_dep.smena s join accounts_dep.izdel iz on iz.id=s.i_id "
             "where s.data<:data4 and s.data>=:data3) m group by m.id_p, m.id_nom), "
             "p as (select id, fio, rank() over (order by fio) r from accounts_dep.person), "
             "i as (select id, s_caption, rank() over (order by s_caption) r from cmn_classifier.item) "
             "select p.fio, t.id_p w_id, i.s_caption s_nom, i.id id_nom, t.f_sum sum_all, %3 sum_all_12 "
             "from t join p on p.id=t.id_p join i on i.id=t.id_nom order by i.r, p.r, t.id_p, i.id")
      .arg(HoursMoney(QStringLiteral("f")), PositionMoney(QStringLiteral("s")),
           WithoutRegionalCoefficient(QStringLiteral("t.f_sum")));
}

QString H_TabelByGroup(int type) {
  QStringList daySums, days;
  for (int d = 1; d <= 31; ++d) {
    daySums << QStringLiteral("sum(d%1) d%1").arg(d);
    days << QStringLiteral("h.d%1").arg(d);
  }
  const QString t = QString::number(type);
  // The month's hours of the type are read once and summed per worker, group and night flag
  // (the line's hours and money); the worker's sums over all his groups (his average hourly
  // pay) and the group's sums over all its workers (the group's money, also of workers
  // without a grid row) are added up from those, and all of them joined to the grid's lines.
  return QStringLiteral(
             "with l as (select f.id_p, f.id_nom, f.i_night, sum(f.cnt) cnt, sum(%3) money "
             "from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_o=%1 "
             "group by f.id_p, f.id_nom, f.i_night), "
             "w as (select id_p, i_night, sum(cnt) cnt, sum(money) money from l group by id_p, i_night), "
             "g as (select id_nom, sum(coalesce(money, 0)) money from l group by id_nom), "
             "h as (select w_id, id_nom, i_night, i_type, %2 from accounts_dep.h_tabel "
             "where year=:i_year and month=:i_month and i_type=%1 group by w_id, id_nom, i_night, i_type) "
             "select Trim(i.s_caption) as s_nom, Trim(p.s_caption) as fio, h.id_nom, "
             "case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night, l.cnt i_time, l.money f_price, "
             "case when coalesce(w.cnt,0)::numeric(10,2)=0 then 0 else coalesce(w.money/w.cnt,0)::numeric(10,2) end "
             "average_price, g.money f_price_nom, %4, p.id, h.i_type "
             "from h join cmn_contractor.person p on p.id=h.w_id join cmn_classifier.item i on i.id=h.id_nom "
             "left join l on l.id_p=h.w_id and l.id_nom=h.id_nom and l.i_night=h.i_night "
             "left join w on w.id_p=h.w_id and w.i_night=h.i_night left join g on g.id_nom=h.id_nom "
             "order by s_nom, fio, p.id, h.i_night")
      .arg(t, daySums.join(QStringLiteral(", ")), HoursMoney(QStringLiteral("f")), days.join(QStringLiteral(", ")));
}

}  // namespace sqltext
