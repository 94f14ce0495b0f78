#pragma once
// Statements of the timesheets grouped by nomenclature group: the general payroll timesheet
// and the maintenance / average-piecework timesheet by group.
#include <QString>

namespace sqltext {

// Money of a month per nomenclature group and worker, from the journal and from the hours
// rows (parameters :data1, :data3 the first day of the month, :data2, :data4 the first day of
// the next month): fio, w_id, s_nom, id_nom, sum_all, sum_all_12 (sum_all / 1.2, rounded);
// in the order of group name, worker name, worker and group.
QString H_TabelPayroll();

// Hours of one type (7777 maintenance, 7778 average piecework) of a month per group, worker
// and night flag, with the day sums d1..d31 of the grid's type rows, the hours and money of
// the line, the worker's average hourly pay and the whole group's money (parameters
// :i_month, :i_year, :d_date1 the first day of the next month, :d_date2 the first day of
// the month). Lines in the order of group, name, worker and night flag.
QString H_TabelByGroup(int type);

}  // namespace sqltext
