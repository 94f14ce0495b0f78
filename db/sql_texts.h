#pragma once
// SQL texts shared by several windows: the statements of the data module's queries
// and commands. Kept here once so every window runs the same text.
#include <QString>

namespace sqltext {

// The kind of a price-list row as the windows show it: "Готовая продукция" for naimen 0,
// "Заготовки" otherwise.
QString KindText(int naimen);
// The same text computed by the server from the row's naimen, as the column nmn.
QString KindColumn();

// Journal of one shift of one date (parameters :data, :ok); shift 1..4.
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

// Printed reports. The product report: good pieces and their mass per nomenclature group,
// colour, product kind and operation type (parameters :data1, :data2, a half-open period).
QString t_Report();
// The detailed product report: pieces made, defective pieces, pay and mass per group, mark,
// operation type, product kind and colour (parameters :data1, :data2).
QString i_ReportDetailed();
// The printed shift timesheet: per worker name the month's hours of each day (sd1..sd31)
// summed over all his grid rows (parameters :mnth, :yea).
QString H_TabelPrint();

QString Oper_ins();
QString Oper_ed();
QString Oper_del();

// Acceptance mark of one position (parameters :ok, :id).
QString updtOK();

// Pay distribution of a brigade worker or a painting operator.
// The output of one shift per worker, date, shift, operation type, product kind and colour
// (parameters :i_smena, :d_date): f_summ its money, t_time its hours, v_id its operation type.
QString painting();
// The basis rows of one paid worker (parameter :p_id), with the money of each row as f_count.
QString painting_temp();
// Their totals (parameter :p_id): f_count the money, f_time the hours.
QString painting_temp_sum();
// One basis row (parameters :id_p, :id_w, :v_id, :f_count, :f_time, :color).
QString painting_temp_ins();
// The basis rows of one paid worker (parameter :id_p), and one basis row (parameter :id).
QString painting_temp_del_payee();
QString painting_temp_del_row();

}  // namespace sqltext
