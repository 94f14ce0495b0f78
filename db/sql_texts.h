#pragma once
// SQL texts shared by several windows: the statements of the data module's queries
// and commands. Kept here once so every window runs the same text.
#include <QString>

namespace sqltext {

// The one rule of money. A journal position's money is its line as the journal shows it,
// (pieces - defects) x price rounded to the kopeck once; an hours entry's money is hours x
// price rounded once; every line, subtotal and total of a timesheet, report or export adds
// these. alias is the table's alias in the statement ("s", "smena", "f").
QString PositionMoney(const QString& alias);
QString HoursMoney(const QString& alias);
// The bonus of a position (its per cent of the position's money), rounded once.
QString PositionBonus(const QString& alias);
// A sum without the regional coefficient (1.2), taken from a line's amount once and rounded.
QString WithoutRegionalCoefficient(const QString& amount);

// The kind of a price-list row as the windows show it: "Готовая продукция" for naimen 0,
// "Заготовки" otherwise.
QString KindText(int naimen);
// The same text computed by the server from the row's naimen, as the column nmn.
QString KindColumn();

// Journal of one shift of one date (parameters :data, :ok); shift 1..4. Each row carries its
// version row_ver, which changes whenever the row is written.
QString JournalQuery(int shift);

QString Workers();
QString Izdel();
QString Vid_oper();
// The price list: one row per priced operation with its number of norms and lowest norm price.
QString Oper();

// Month grid of one shift (1..3) with totals; parameters :mnth, :yea, :date1, :date2.
QString H_Tabel(int shift);
// "coalesce(d1,0)+...+coalesce(d31,0)"
QString DaysSum();

QString w_Report();
QString i_Report();

// Printed reports. The product reports and the spreadsheet of produced quantities count
// production only: the journal's pay rows of auxiliary, painting and brigade workers
// (operations and products 7779..7781) are left out.
// The product report: good pieces and their mass per nomenclature group, colour, product
// kind and operation type (parameters :data1, :data2, a half-open period), ordered by group,
// kind, operation type and colour.
QString t_Report();
// The detailed product report: pieces made, defective pieces, pay and mass per group, mark,
// operation type, product kind and colour (parameters :data1, :data2), in that order.
QString i_ReportDetailed();
// The printed shift timesheet: per worker the month's hours of each day (sd1..sd31) summed
// over all his grid rows, two workers of one name on two lines (parameters :mnth, :yea).
QString H_TabelPrint();

// The worker report (TForm16): its lines per worker, nomenclature group, operation type, product
// kind and colour (parameters :data1, :data2, the period): the good pieces and the piecework
// pay, with w_id and the group's id_nom. Ordered by name, worker, group, operation type, kind
// and colour, so that two workers of one name stay two runs of lines.
QString WorkerReport();
// The hours pay beside the worker report's lines, each value once (level lvl): per worker and
// group (lvl 0, w_id and id_nom) f_sum7 / f_sum8 maintenance / average-piecework pay; per
// worker (lvl 1, w_id) f_sum78 all his hours pay; for the report (lvl 3) f_sum7_all /
// f_sum8_all those of all workers. Ten date parameters :data3..:data12, odd ones the first day
// of the period, even ones the first day after it (f_sum7 :data3/:data4, f_sum8 :data5/:data6,
// f_sum78 :data7/:data8, the totals :data9..:data12).
QString WorkerReportValues();
// The spreadsheet of the summary reports window: good pieces (kolvo) and their mass per
// nomenclature group, colour, product kind and operation type (parameters :data1, :data2).
QString XLS_RepProduced();
// The worker report's lines with their values on every line, computed with one correlated
// subquery per line and sum (parameters :data1..:data12 as above): the plain form the report's
// lines and values are checked against.
QString WorkerReportBySubqueries();
// The detailed worker report (TForm20): its lines per worker, mark, operation type, kind and
// colour, the hours, pieces, defects and pay of his positions (parameters :data9, :data10),
// ordered by name, worker, mark, operation type, kind and colour.
QString DetailedWorkerReport();
// The hours beside its lines, each value once: per worker (lvl 0, w_id) his day/night
// maintenance and average-piecework pay (f_sum7, f_sum7_n, f_sum8, f_sum8_n, :data1..:data8)
// and hours (f_sum7h ... f_sum8h_n, :data11..:data18); for the report (lvl 1) the totals of
// all workers (f_sum7_all :data19/:data20, f_sum8_all :data21/:data22).
QString DetailedWorkerReportValues();
// Its lines with their values on every line, by correlated subqueries (twenty-two date
// parameters as above): the plain form the report is checked against.
QString DetailedWorkerReportBySubqueries();

QString Oper_ins();
QString Oper_ed();
QString Oper_del();

// Acceptance mark of one position (parameters :ok, :id).
QString updtOK();

// Pay distribution of a brigade worker or a painting operator.
// The output of one shift per worker, date, shift, operation type, product kind and colour
// (parameters :i_smena, :d_date): f_summ its money, t_time its hours, v_id its operation type,
// nmn the product kind as text.
QString painting();
// The basis rows of one paid worker in one window's distribution (parameters :p_id and
// :session, the window's scratch key), with the money of each row as f_count.
QString painting_temp();
// Their totals (parameters :p_id, :session): f_count the money, f_time the hours.
QString painting_temp_sum();
// One basis row (parameters :id_p, :id_w, :v_id, :f_count, :f_time, :color, :session).
QString painting_temp_ins();
// One basis row of the window's distribution (parameters :id, :session).
QString painting_temp_del_row();

}  // namespace sqltext
