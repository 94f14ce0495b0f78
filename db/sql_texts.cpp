/*
 * Builds the SQL texts of the journal, grid, report and painting windows. Small helpers such as
 * PositionMoney, HoursMoney, PositionBonus and ProducedOnly are spliced into the statements with
 * arg, so every report computes money the same way. Dates, shifts by parameter, sessions and ids
 * stay named parameters bound by the caller. Worker reports come in two forms: one with correlated
 * subqueries per line, and one that groups positions first, paired with a separate values
 * statement summing the hours in one pass with grouping sets.
 */
#include "db/sql_texts.h"

#include <QStringList>

#include "db/reserved_ids.h"
#include "platform/sql_quote.h"

namespace sqltext {

// Each position's money is rounded to 2 places before any sum, so a report total equals the sum of
// its shown lines. For example, 10 pieces with 2 defective at 1.2345 gives round(8*1.2345, 2) =
// 9.88.
QString PositionMoney(const QString& a) {
  return QStringLiteral("round((%1.kol_vo-%1.brak)*%1.cena::numeric, 2)").arg(a);
}

// Each hours row is rounded once in the same way: 7.5 hours at 123.456 gives round(925.92, 2) =
// 925.92.
QString HoursMoney(const QString& a) { return QStringLiteral("round(%1.cnt*%1.price, 2)").arg(a); }

// prize is a percentage of the unrounded position money. With prize 5 and 8 net pieces at 1.2345,
// this gives round(5*9.876/100, 2) = 0.49.
QString PositionBonus(const QString& a) {
  return QStringLiteral("round(%1.prize::numeric*(%1.kol_vo-%1.brak)*%1.cena::numeric/100, 2)").arg(a);
}

// Divides the whole expression by 1.2 and rounds to 2 places: 120.00 gives 100.00.
QString WithoutRegionalCoefficient(const QString& amount) { return QStringLiteral("round((%1)/1.2, 2)").arg(amount); }

namespace {

// The journal rows that are production: not the pay of auxiliary workers, painting operators
// or brigade workers (their operations and products 7779..7781), which the journal keeps as
// positions but nobody made.
QString ProducedOnly() {
  // Starts with " and" so it can be appended to an existing where clause. between is inclusive, so
  // a row is dropped when either its operation or its product is in 7779..7781.
  return QStringLiteral(" and smena.o_id not between %1 and %2 and smena.i_id not between %1 and %2")
      .arg(reserved::kAuxiliary)
      .arg(reserved::kBrigade);
}

}  // namespace

QString KindText(int naimen) {
  return naimen == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

// Both texts go through QuotedStr as SQL literals. naimen 0 gives the first text, and any other
// value, null included, falls to ELSE.
QString KindColumn() {
  return QStringLiteral("(CASE naimen WHEN 0 THEN %1 ELSE %2 END) as nmn")
      .arg(platform::QuotedStr(KindText(0)), platform::QuotedStr(KindText(1)));
}

QString JournalQuery(int shift) {
  // Any shift other than 2, 3 or 4 reads shift 1 rows, because this variant has smena=1 written
  // into the text. Both variants hide rows whose ok equals :ok and carry xmin::text as row_ver for
  // the writers' version check.
  if (shift != 2 && shift != 3 && shift != 4) {
    return QStringLiteral(
               "select smena.id, smena.xmin::text as row_ver, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena,"
               "person.s_caption fio, izdel.marka, vid_oper.vid, %1, oper.naimen,  smena.brak, "
               "smena.kol_vo::numeric, %2 as summa, smena.prize, "
               "color,time, smena.ok, vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, "
               "smena.id_gds_use, smena.id_cons_use from cmn_contractor.person person, accounts_dep.izdel,"
               "accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper where smena.i_id=izdel.id and "
               "smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and oper.vid=vid_oper.id and "
               "smena.smena=1 and smena.data=:data and ok!=:ok order by fio, izdel.marka, vid_oper.vid, "
               "oper.naimen, color")
        .arg(KindColumn(), PositionMoney(QStringLiteral("smena")));
  }
  // The shift number is placed in the text itself, and only :data and :ok are bound. A position
  // joins a person either by person.id or by the person's s_code.
  return QStringLiteral(
             "select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena, s_caption fio, "
             "izdel.marka, vid_oper.vid, %1, oper.naimen, smena.kol_vo::numeric, smena.brak, "
             "%3 as summa, smena.prize, smena.id, smena.xmin::text as row_ver, color,time,"
             "smena.ok,vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, "
             "smena.id_cons_use from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,"
             "accounts_dep.smena,accounts_dep.vid_oper where smena.i_id=izdel.id and smena.o_id=oper.id and "
             "(w_id=person.id or s_code::t_id=w_id) and oper.vid=vid_oper.id and smena.smena=%2 and "
             "smena.data=:data and ok<>:ok order by fio")
      .arg(KindColumn())
      .arg(shift)
      .arg(PositionMoney(QStringLiteral("smena")));
}

QString Workers() { return QStringLiteral("select * from accounts_dep.person order by fio"); }

QString Izdel() { return QStringLiteral("select *  from accounts_dep.IZDEL order by marka"); }

QString Vid_oper() { return QStringLiteral("select * from accounts_dep.VID_OPER order by vid"); }

// One line per operation. norma counts its norm rows and cena takes the lowest norm price.
QString Oper() {
  return QStringLiteral(
             "select izdel.MARKA, vid_oper.VID, oper.NAIMEN, i.s_caption  , %1, count(o_id) norma, "
             "min(price)::numeric cena, oper.id, oper.i_id, oper.VID as oper_vid from accounts_dep.norm,"
             "accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER, cmn_classifier.item i where "
             "OPER.i_id=IZDEL.id and norm.o_id=oper.id and oper.vid=vid_oper.id and i.id =izdel.id_class_item "
             "group by izdel.MARKA, vid_oper.VID, oper.NAIMEN, oper.id, oper.i_id, oper.VID, i.s_caption   "
             "order by izdel.marka, vid_oper.vid, oper.naimen")
      .arg(KindColumn());
}

// coalesce keeps an empty day from emptying the total: days 8, null and 4 add up to 12 rather than
// null.
QString DaysSum() {
  QStringList terms;
  for (int d = 1; d <= 31; ++d) terms << QStringLiteral("coalesce(d%1,0)").arg(d);
  return terms.join(QLatin1Char('+'));
}

// The day total appears twice in the text: once as summ and once as the divisor of average_price.
// average_price is 0 when the month has no hours. Grouping by h_tabel.id gives one line per grid
// row, with money summed over the worker's positions between :date1 (inclusive) and :date2
// (exclusive).
QString H_Tabel(int shift) {
  const QString days = DaysSum();
  return QStringLiteral(
             "select person.s_caption fio, (%1) as summ, case when (%1)=0 then 0 else "
             "(sum(%3)/(%1)) end ::numeric(10,2) as average_price, "
             "sum(%3) as cena_all, h_tabel.* from accounts_dep.h_tabel, "
             "cmn_contractor.person, accounts_dep.smena s where h_tabel.w_id=person.s_code::integer and "
             "h_tabel.smena=%2 and month=:mnth and s.w_id = h_tabel.w_id and h_tabel.year=:yea and "
             "s.data >=:date1 and s.data <:date2 group by person.s_caption,h_tabel.w_id,h_tabel.month,"
             "h_tabel.year,h_tabel.smena,h_tabel.id order by fio")
      .arg(days)
      .arg(shift)
      .arg(PositionMoney(QStringLiteral("s")));
}

// One line per worker, product, operation type and operation. The money is the period's summed
// position money, with :data1 inclusive and :data2 exclusive.
QString w_Report() {
  return QStringLiteral(
      "select workers.fio, izdel.marka, vid_oper.vid, oper.naimen, sum(smena.kol_vo) as kolvo, "
      "sum(smena.brak) as brk, sum(%1) as summa from accounts_dep.workers,"
      "accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper where "
      "smena.o_id=oper.id and smena.w_id=workers.id and smena.i_id=izdel.id and smena.o_id=oper.id and "
      "w_id=workers.id and oper.vid=vid_oper.id and smena.data<:data2 and smena.data>=:data1 group by workers.id, "
      "fio, marka, vid_oper.vid, oper.naimen order by fio, workers.id")
      .arg(PositionMoney(QStringLiteral("smena")));
}

// brak is in the group by, so positions of one operation with different defect counts stay on
// separate lines.
QString i_Report() {
  return QStringLiteral(
      "select izdel.marka, vid_oper.vid, oper.naimen, sum(smena.kol_vo) as kolvo, sum(smena.brak) as brk, "
      "sum(%1) as summa from accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,"
      "accounts_dep.vid_oper where smena.o_id=oper.id and smena.i_id=izdel.id and smena.o_id=oper.id and "
      "oper.vid=vid_oper.id and smena.data<:data2 and smena.data>=:data1 group by marka, vid_oper.vid, "
      "oper.naimen, brak order by marka")
      .arg(PositionMoney(QStringLiteral("smena")));
}

// The product reports sum the period's positions on the journal's own columns (product,
// operation, colour) first, then join the few sums to the products, operations and names and
// add them up per name.
QString t_Report() {
  // kolvo counts net pieces (made minus defective). mass is the product's massa times that count,
  // rounded to 2 places. Pay rows of auxiliary, painting and brigade workers are left out.
  return QStringLiteral(
             "select sum(a.kolvo)::numeric as kolvo, v.vid, i.s_caption nom, o.naimen, a.color, "
             "round((g.massa*sum(a.kolvo))::numeric,2) as mass from (select smena.i_id, smena.o_id, smena.color, "
             "sum(smena.kol_vo-smena.brak) kolvo from accounts_dep.smena smena where smena.data>=:data1 and "
             "smena.data<:data2%1 group by smena.i_id, smena.o_id, smena.color) a "
             "join accounts_dep.oper o on o.id=a.o_id join cmn_gds_and_srv.gds_and_srv g on g.id=a.i_id "
             "join accounts_dep.vid_oper v on v.id=o.vid left join cmn_classifier.item i on i.id=g.id_class_item "
             "group by i.s_caption, a.color, o.naimen, v.vid, g.massa order by nom, o.naimen, v.vid, a.color")
      .arg(ProducedOnly());
}

// Unlike t_Report, kolvo here is gross pieces, with defects in brk and money in summa. The same
// 7779..7781 rows are excluded.
QString i_ReportDetailed() {
  return QStringLiteral(
             "select g.s_caption::varchar(254) marka, v.vid vid, o.naimen, i.s_caption nom, "
             "sum(a.kolvo)::numeric kolvo, sum(a.brk)::bigint brk, sum(a.summa) summa, a.color, "
             "round((g.massa*sum(a.kolvo))::numeric,2) mass from (select smena.i_id, smena.o_id, smena.color, "
             "sum(smena.kol_vo) kolvo, sum(smena.brak) brk, sum(%1) summa from accounts_dep.smena smena where "
             "smena.data>=:data1 and smena.data<:data2%2 group by smena.i_id, smena.o_id, smena.color) a "
             "join accounts_dep.oper o on o.id=a.o_id join cmn_gds_and_srv.gds_and_srv g on g.id=a.i_id "
             "join accounts_dep.vid_oper v on v.id=o.vid left join cmn_classifier.item i on i.id=g.id_class_item "
             "group by i.s_caption, g.s_caption, v.vid, o.naimen, a.color, g.massa "
             "order by nom, marka, vid, o.naimen, a.color")
      .arg(PositionMoney(QStringLiteral("smena")), ProducedOnly());
}

// Prefixing the sums with sd keeps them apart from the table's own d columns inside the subquery.
QString H_TabelPrint() {
  // Each worker's grid rows summed first, his name joined to the sums.
  QStringList sums, columns;
  // Both lists are built in the same loop, so column sdN always selects the sum of dN.
  for (int d = 1; d <= 31; ++d) {
    sums << QStringLiteral("sum(d%1) as sd%1").arg(d);
    columns << QStringLiteral("h.sd%1").arg(d);
  }
  return QStringLiteral(
             "select person.s_caption fio, %1 from (select w_id, %2 from accounts_dep.h_tabel where month=:mnth and "
             "year=:yea group by w_id) h join cmn_contractor.person person on person.s_code::t_integer=h.w_id "
             "order by fio, h.w_id")
      .arg(columns.join(QLatin1Char(',')), sums.join(QLatin1Char(',')));
}

// cena_new is set only on insert. Oper_ed leaves it as it is.
QString Oper_ins() {
  return QStringLiteral(
      "insert into accounts_dep.oper(vid, naimen, i_id, cena_new) values (:oper_vid, :naimen, :i_id, :cena_new)");
}

QString Oper_ed() {
  return QStringLiteral(
      "update accounts_dep.oper set vid=:oper_vid, naimen=:naimen,  i_id=:i_id where id=:id");
}

QString Oper_del() { return QStringLiteral("delete from accounts_dep.oper where id=:id"); }

// Sets the acceptance mark of one journal row by id without the version check the journal writers
// make.
QString updtOK() { return QStringLiteral("update accounts_dep.smena set ok=:ok where id=:id"); }

// One line per worker, operation and colour for the shift and date given. time and data are
// written as quoted identifiers.
QString painting() {
  return QStringLiteral(
      "select person.s_caption p_fio, s.w_id, sum(%1) as f_summ, "
      "sum(s.\"time\") as t_time, vid_oper.vid, oper.naimen, %2, color, s.\"data\", s.smena, vid_oper.id v_id "
      "from cmn_contractor.person person, accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena s,"
      "accounts_dep.vid_oper where s.i_id=izdel.id and s.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) "
      "and oper.vid=vid_oper.id and s.smena=:i_smena and s.data=:d_date group by s.data, s.smena, s.w_id, "
      "vid_oper.vid, oper.naimen,  color, vid_oper.id,person.s_caption order by p_fio, oper.naimen, color")
      .arg(PositionMoney(QStringLiteral("s")), KindColumn());
}

// Only rows of the window's own :session and the position :p_id are read. The f_count column shows
// f_count times f_time cast to t_money, not the stored f_count.
QString painting_temp() {
  return QStringLiteral(
      "SELECT p.s_caption w_fio, pt.id_p, pt.id, vo.vid, pt.color, pt.f_time, (pt.f_count*pt.f_time)::t_money "
      "f_count FROM accounts_dep.painting_temp pt,cmn_contractor.person p, accounts_dep.vid_oper vo where "
      "p.id=pt.id_w and vo.id=pt.v_id and pt.id_p =:p_id and pt.id_session=:session order by pt.id");
}

// Sums the same product and hours over one position's rows of one session, giving a single line
// per id_p.
QString painting_temp_sum() {
  return QStringLiteral(
      "SELECT pt.id_p, sum(pt.f_count*pt.f_time)::t_money f_count,sum(pt.f_time)::t_money f_time FROM "
      "accounts_dep.painting_temp pt where pt.id_p =:p_id and pt.id_session=:session group by pt.id_p");
}

QString painting_temp_ins() {
  return QStringLiteral(
      "insert into accounts_dep.painting_temp(id_p, id_w, v_id, f_count, f_time, color, id_session) values(:id_p, "
      ":id_w, :v_id, :f_count, :f_time, :color, :session)");
}

// Both id and session must match, so an id from another window's rows deletes nothing.
QString painting_temp_del_row() {
  return QStringLiteral("DELETE FROM accounts_dep.painting_temp WHERE id=:id and id_session=:session");
}

}  // namespace sqltext

namespace sqltext {

namespace {

// The hours pay of the worker report's subqueries: (sum, period start, period end, condition).
QString HoursSum(const QString& alias, int from, int to, const QString& where) {
  // A correlated subquery run per outer line. Its period is :data<from> inclusive to :data<to>
  // exclusive, and the where text starts with " and". coalesce gives 0 when no hours row matches.
  return QStringLiteral(
             "(select coalesce(sum(%5),0) %1 from accounts_dep.fatigue f where "
             "f.d_date<:data%3 and f.d_date>=:data%2%4)")
      .arg(alias)
      .arg(from)
      .arg(to)
      .arg(where, HoursMoney(QStringLiteral("f")));
}

// The same pay (or hours) as a column of the values' statement: the rows of its period and
// condition summed in one pass over the hours, 0 when there are none.
QString FilteredHoursSum(const QString& alias, const QString& value, int from, const QString& where) {
  // The end parameter is always from + 1: from 3 filters :data3 <= d_date < :data4. Days outside
  // every filter are read but add nothing.
  return QStringLiteral("coalesce(sum(%1) filter (where f.d_date>=:data%2 and f.d_date<:data%3%4), 0) %5")
      .arg(value)
      .arg(from)
      .arg(from + 1)
      .arg(where, alias);
}

}  // namespace

// Five hours subqueries per line: per worker and group for 7777 (data3–4) and 7778 (data5–6), all
// of the worker's hours (data7–8), and all workers' 7777 (data9–10) and 7778 (data11–12). The
// positions use data1–2.
QString WorkerReportBySubqueries() {
  return QStringLiteral(
             "select person.s_caption fio, smena.w_id, sum(smena.kol_vo-smena.brak)::numeric(10,2) as kolvo,"
             "vid_oper.vid, sum(%6) as summa,izdel.nom, oper.naimen, color, "
             "%1, %2, %3, %4, %5 from cmn_contractor.person person,accounts_dep.smena,accounts_dep.izdel,"
             "accounts_dep.vid_oper, accounts_dep.oper where w_id=s_code::integer and izdel.id=smena.i_id and "
             "vid_oper.id=oper.vid and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1 group by "
             "fio, izdel.nom, vid_oper.vid, smena.w_id, izdel.id_nom, oper.naimen, color "
             "order by fio, smena.w_id, izdel.nom, vid_oper.vid, oper.naimen, color")
      .arg(HoursSum("f_sum7", 3, 4, " and f.id_p=smena.w_id and f.id_nom=izdel.id_nom and f.id_o=7777"),
           HoursSum("f_sum8", 5, 6, " and f.id_p=smena.w_id and f.id_nom=izdel.id_nom and f.id_o=7778"),
           HoursSum("f_sum78", 7, 8, " and f.id_p=smena.w_id"), HoursSum("f_sum7_all", 9, 10, " and f.id_o=7777"),
           HoursSum("f_sum8_all", 11, 12, " and f.id_o=7778"), PositionMoney(QStringLiteral("smena")));
}

// Only position lines. The hours of the same report come from WorkerReportValues, matched by w_id
// and id_nom.
QString WorkerReport() {
  // Grouped on the ids (worker, group, operation type), the names joined to the few lines.
  return QStringLiteral(
             "select p.s_caption fio, l.w_id, l.kolvo, v.vid, l.summa, i.s_caption nom, l.naimen, l.color, l.id_nom "
             "from (select smena.w_id, g.id_class_item id_nom, o.vid id_vid, o.naimen, smena.color, "
             "sum(smena.kol_vo-smena.brak)::numeric(10,2) kolvo, sum(%1) summa from accounts_dep.smena smena "
             "join accounts_dep.oper o on o.id=smena.o_id join cmn_gds_and_srv.gds_and_srv g on g.id=smena.i_id "
             "where smena.data>=:data1 and smena.data<:data2 "
             "group by smena.w_id, g.id_class_item, o.vid, o.naimen, smena.color) l "
             "join cmn_contractor.person p on p.s_code::integer=l.w_id join accounts_dep.vid_oper v on v.id=l.id_vid "
             "left join cmn_classifier.item i on i.id=l.id_nom "
             "order by fio, l.w_id, nom, l.id_nom, v.vid, l.naimen, l.color")
      .arg(PositionMoney(QStringLiteral("smena")));
}

QString WorkerReportValues() {
  const QString money = HoursMoney(QStringLiteral("f"));
  const auto sum = [&money](const char* alias, int from, const QString& where) {
    return FilteredHoursSum(QLatin1String(alias), money, from, where);
  };
  // grouping gives lvl 0 for worker-and-group lines, 1 for a worker's total and 3 for the grand
  // total. The date range spans from the earliest start to the latest end of the five periods, and
  // each column's filter keeps its own period.
  return QStringLiteral(
             "select grouping(f.id_p, f.id_nom) lvl, f.id_p w_id, f.id_nom, %1, %2, %3, %4, %5 "
             "from accounts_dep.fatigue f where f.d_date>=least(:data3,:data5,:data7,:data9,:data11) and "
             "f.d_date<greatest(:data4,:data6,:data8,:data10,:data12) "
             "group by grouping sets ((f.id_p, f.id_nom), (f.id_p), ())")
      .arg(sum("f_sum7", 3, QStringLiteral(" and f.id_o=7777")), sum("f_sum8", 5, QStringLiteral(" and f.id_o=7778")),
           sum("f_sum78", 7, QString()), sum("f_sum7_all", 9, QStringLiteral(" and f.id_o=7777")),
           sum("f_sum8_all", 11, QStringLiteral(" and f.id_o=7778")));
}

namespace {

// The detailed report's hours columns: alias, money (else hours), first date parameter, type, night.
struct HoursColumn {
  const char* alias;
  bool money;
  int from;
  int oper;
  int night;
  // Money columns sum each row's rounded money. Hours columns sum f.cnt.
  QString Value() const { return money ? HoursMoney(QStringLiteral("f")) : QStringLiteral("f.cnt"); }
};
// Each entry uses :data<from> and :data<from+1>. Starts 1, 3, 5, 7, 11, 13, 15 and 17 leave 9–10
// for the positions' period and 19–22 for the two all-worker totals.
const HoursColumn kDetailedHours[] = {
    {"f_sum7", true, 1, 7777, 0},   {"f_sum7_n", true, 3, 7777, 1},   {"f_sum8", true, 5, 7778, 0},
    {"f_sum8_n", true, 7, 7778, 1}, {"f_sum7h", false, 11, 7777, 0},  {"f_sum7h_n", false, 13, 7777, 1},
    {"f_sum8h", false, 15, 7778, 0}, {"f_sum8h_n", false, 17, 7778, 1},
};

// The select list without "select", so it can be joined with the hours columns that follow it.
QString DetailedPositions() {
  return QStringLiteral(
      "s_caption fio, smena.w_id, izdel.marka, vid_oper.vid, oper.naimen, sum(time) as sum_time, "
      "sum(smena.kol_vo)::numeric(10,2) as kolvo, sum(smena.brak) as brk, sum(%1) as summa, color, "
      "sum(%2) as s_prize")
      .arg(PositionMoney(QStringLiteral("smena")), PositionBonus(QStringLiteral("smena")));
}

// Starts with a space so it can follow the last column directly. Positions are taken from :data9
// inclusive to :data10 exclusive.
QString DetailedFrom() {
  return QStringLiteral(
      " from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,"
      "accounts_dep.vid_oper  where smena.o_id=oper.id and smena.w_id=s_code::integer and smena.i_id=izdel.id  and "
      "smena.o_id=oper.id and w_id=s_code::integer and oper.vid=vid_oper.id  and smena.data<:data10 and "
      "smena.data>=:data9  group by fio, marka,vid_oper.vid, oper.naimen, color, w_id");
}

}  // namespace

QString DetailedWorkerReportBySubqueries() {
  QStringList hours;
  // One correlated subquery per entry of kDetailedHours, split by operation type and night flag (0
  // day, 1 night).
  for (const HoursColumn& c : kDetailedHours)
    hours << QStringLiteral(
                 "(select coalesce(sum(%1),0) %2 from accounts_dep.fatigue f where f.d_date<:data%4 "
                 "and f.d_date>=:data%3 and f.id_p=smena.w_id and f.id_o=%5 and f.i_night=%6)")
                 .arg(c.Value(), QLatin1String(c.alias))
                 .arg(c.from)
                 .arg(c.from + 1)
                 .arg(c.oper)
                 .arg(c.night);
  // %4%5 are adjacent because DetailedFrom supplies its own leading space.
  return QStringLiteral("select %1, %2, %3, %4%5 order by fio, w_id, marka, vid_oper.vid, oper.naimen, color")
      .arg(DetailedPositions(), hours.join(QStringLiteral(", ")),
           HoursSum("f_sum7_all", 19, 20, " and f.id_o=7777"), HoursSum("f_sum8_all", 21, 22, " and f.id_o=7778"),
           DetailedFrom());
}

// Only position lines, grouped by the product's caption as the mark. The hours come from
// DetailedWorkerReportValues by w_id.
QString DetailedWorkerReport() {
  // Grouped on the worker's and the operation type's ids and the mark, the names joined to the
  // few lines.
  return QStringLiteral(
             "select p.s_caption fio, l.w_id, l.marka, v.vid, l.naimen, l.sum_time, l.kolvo, l.brk, l.summa, l.color, "
             "l.s_prize from (select smena.w_id, g.s_caption::varchar(254) marka, o.vid id_vid, o.naimen, "
             "smena.color, sum(smena.time) sum_time, sum(smena.kol_vo)::numeric(10,2) kolvo, sum(smena.brak) brk, "
             "sum(%1) summa, sum(%2) s_prize from accounts_dep.smena smena "
             "join accounts_dep.oper o on o.id=smena.o_id join cmn_gds_and_srv.gds_and_srv g on g.id=smena.i_id "
             "where smena.data>=:data9 and smena.data<:data10 "
             "group by smena.w_id, g.s_caption, o.vid, o.naimen, smena.color) l "
             "join cmn_contractor.person p on p.s_code::integer=l.w_id join accounts_dep.vid_oper v on v.id=l.id_vid "
             "order by fio, l.w_id, l.marka, v.vid, l.naimen, l.color")
      .arg(PositionMoney(QStringLiteral("smena")), PositionBonus(QStringLiteral("smena")));
}

QString DetailedWorkerReportValues() {
  // One pass over the hours of the period (the union of the columns' periods), a filtered sum
  // per column, per worker and for all workers.
  QStringList sums, starts, ends;
  const auto add = [&](const char* alias, const QString& value, int from, const QString& where) {
    sums << FilteredHoursSum(QLatin1String(alias), value, from, where);
    starts << QStringLiteral(":data%1").arg(from);
    ends << QStringLiteral(":data%1").arg(from + 1);
  };
  // Each column uses the same alias, period and type-and-night filter as in the subquery form, so
  // both statements return the same values.
  for (const HoursColumn& c : kDetailedHours)
    add(c.alias, c.Value(), c.from, QStringLiteral(" and f.id_o=%1 and f.i_night=%2").arg(c.oper).arg(c.night));
  const QString money = HoursMoney(QStringLiteral("f"));
  add("f_sum7_all", money, 19, QStringLiteral(" and f.id_o=7777"));
  add("f_sum8_all", money, 21, QStringLiteral(" and f.id_o=7778"));
  // Every column filters on 7777 or 7778, so other rows are excluded up front. grouping(f.id_p) is
  // 0 on a worker's line and 1 on the all-workers line.
  return QStringLiteral(
             "select grouping(f.id_p) lvl, f.id_p w_id, %1 from accounts_dep.fatigue f where f.id_o in (7777,7778) "
             "and f.d_date>=least(%2) and f.d_date<greatest(%3) group by grouping sets ((f.id_p), ())")
      .arg(sums.join(QStringLiteral(", ")), starts.join(QLatin1Char(',')), ends.join(QLatin1Char(',')));
}

}  // namespace sqltext

// kolvo is net pieces, and mass is massa times that count, unrounded. Rows of 7779..7781 are
// excluded through ProducedOnly.
QString sqltext::XLS_RepProduced() {
  return QStringLiteral(
      "select sum(smena.kol_vo-smena.brak)::numeric as kolvo, vid_oper.vid, izdel.nom, oper.naimen, "
      "color,izdel.massa*sum(smena.kol_vo-smena.brak) as mass  from accounts_dep.smena,accounts_dep.izdel,"
      "accounts_dep.vid_oper, accounts_dep.oper where izdel.id=smena.i_id and vid_oper.id=oper.vid and "
      "oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1%1 group by izdel.nom,color, oper.naimen, "
      "vid_oper.vid, izdel.massa order by izdel.nom")
      .arg(sqltext::ProducedOnly());
}
