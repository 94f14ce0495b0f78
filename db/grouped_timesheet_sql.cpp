#include "db/grouped_timesheet_sql.h"

#include <QStringList>

namespace sqltext {

QString H_TabelPayroll() {
  return QStringLiteral(
      "select slct.fio, slct.s_caption s_nom, slct.id id_nom, sum(slct.sum)::numeric(15,2) sum_all, "
      "(sum(slct.sum)/1.2)::numeric(15,2) sum_all_12 from ("
      "SELECT p.fio, i.s_caption, i.id, sum(nf.f_sum)::numeric(15,2) AS sum, nf.d_date "
      "FROM accounts_dep.v_nom_f nf, cmn_classifier.item i, accounts_dep.person p "
      "WHERE i.id = nf.id_nom AND p.id::numeric = nf.id_p::numeric and nf.d_date<:data2 and nf.d_date>=:data1 "
      "GROUP BY i.id, i.s_caption, p.fio, nf.d_date "
      "UNION "
      "SELECT p.fio, i.s_caption, i.id, sum(ns.f_sum)::numeric(15,2) AS sum, ns.d_date "
      "FROM accounts_dep.v_nom_s ns, cmn_classifier.item i, accounts_dep.person p "
      "WHERE i.id::numeric = ns.id_nom::numeric AND p.id = ns.id_p and ns.d_date<:data4 and ns.d_date>=:data3 "
      "GROUP BY i.id, i.s_caption, p.fio, ns.d_date) slct "
      "group by slct.fio, slct.s_caption, slct.id order by slct.s_caption, slct.fio");
}

QString H_TabelByGroup(int type) {
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QStringLiteral("sum(h.d%1) as d%1").arg(d);
  const QString t = QString::number(type);
  return QStringLiteral(
             "select distinct Trim(i.s_caption) as s_nom, Trim(p.s_caption) as fio, h.id_nom, "
             "case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night, "
             "(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 "
             "and f.id_p=p.id and f.id_o=%1 and f.i_night=h.i_night and f.id_nom=h.id_nom) i_time, "
             "(select sum(f.cnt*f.price)::numeric(10,2) from accounts_dep.fatigue f where f.d_date<:d_date3 "
             "and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=%1 and f.i_night=h.i_night and f.id_nom=h.id_nom) "
             "f_price, "
             "(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else "
             "coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2) end from accounts_dep.fatigue f "
             "where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=%1 and "
             "f.i_night=h.i_night) average_price, "
             "(select sum(coalesce(f3.cnt*f3.price,0))::numeric(10,2) from accounts_dep.fatigue f3 "
             "where f3.d_date<:d_date7 and f3.d_date>=:d_date8 and f3.id_nom=h.id_nom and f3.id_o=%1) f_price_nom, "
             "%2, p.id, h.i_type "
             "from cmn_contractor.person p, accounts_dep.h_tabel h, cmn_classifier.item i "
             "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=%1 and h.id_nom=i.id "
             "group by p.id, p.s_caption, h.i_type, h.i_night, h.id_nom, i.s_caption order by s_nom, fio")
      .arg(t, days.join(QStringLiteral(", ")));
}

}  // namespace sqltext
