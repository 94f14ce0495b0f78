#include "db/grouped_timesheet_sql.h"

#include <QStringList>

#include "db/sql_texts.h"

namespace sqltext {

QString H_TabelPayroll() {
  // A line per worker and group: his journal money and his hours money of the group in the
  // month, every amount kept (two equal amounts of a day are two amounts), grouped by the
  // worker, not his name (two workers of one name are two lines). The amount without the
  // regional coefficient is taken from the line once.
  return QStringLiteral(
             "select slct.fio, slct.id_p w_id, slct.s_caption s_nom, slct.id id_nom, sum(slct.sum) sum_all, %1 "
             "sum_all_12 from ("
             "SELECT p.id id_p, p.fio, i.s_caption, i.id, nf.f_sum AS sum "
             "FROM accounts_dep.v_nom_f nf, cmn_classifier.item i, accounts_dep.person p "
             "WHERE i.id = nf.id_nom AND p.id = nf.id_p and nf.d_date<:data2 and nf.d_date>=:data1 "
             "UNION ALL "
             "SELECT p.id id_p, p.fio, i.s_caption, i.id, ns.f_sum AS sum "
             "FROM accounts_dep.v_nom_s ns, cmn_classifier.item i, accounts_dep.person p "
             "WHERE i.id = ns.id_nom AND p.id = ns.id_p and ns.d_date<:data4 and ns.d_date>=:data3) slct "
             "group by slct.id_p, slct.fio, slct.s_caption, slct.id order by slct.s_caption, slct.fio, slct.id_p")
      .arg(WithoutRegionalCoefficient(QStringLiteral("sum(slct.sum)")));
}

QString H_TabelByGroup(int type) {
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("sum(h.d%1) as d%1").arg(d);
  const QString t = QString::number(type);
  // The money of a whole group (f_price_nom) is the same on each of its lines: summed once per
  // group over the month's hours, not once per line.
  return QStringLiteral(
             "with nom as (select f3.id_nom, sum(coalesce(%4,0)) f_price_nom from accounts_dep.fatigue f3 "
             "where f3.d_date<:d_date7 and f3.d_date>=:d_date8 and f3.id_o=%1 group by f3.id_nom) "
             "select distinct Trim(i.s_caption) as s_nom, Trim(p.s_caption) as fio, h.id_nom, "
             "case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night, "
             "(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 "
             "and f.id_p=p.id and f.id_o=%1 and f.i_night=h.i_night and f.id_nom=h.id_nom) i_time, "
             "(select sum(%3) from accounts_dep.fatigue f where f.d_date<:d_date3 "
             "and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=%1 and f.i_night=h.i_night and f.id_nom=h.id_nom) "
             "f_price, "
             "(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else "
             "coalesce(sum(%3)/sum(f.cnt),0)::numeric(10,2) end from accounts_dep.fatigue f "
             "where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=%1 and "
             "f.i_night=h.i_night) average_price, "
             "nom.f_price_nom, %2, p.id, h.i_type "
             "from cmn_contractor.person p, accounts_dep.h_tabel h join cmn_classifier.item i on h.id_nom=i.id "
             "left join nom on nom.id_nom=h.id_nom "
             "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=%1 "
             "group by p.id, p.s_caption, h.i_type, h.i_night, h.id_nom, i.s_caption, nom.f_price_nom "
             "order by s_nom, fio")
      .arg(t, days.join(QStringLiteral(", ")), HoursMoney(QStringLiteral("f")), HoursMoney(QStringLiteral("f3")));
}

}  // namespace sqltext
