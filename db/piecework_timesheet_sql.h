#pragma once
// Statements of the piecework timesheet window: the month's lines of each of its four
// timesheets and the month's money totals under them.
#include <QString>

namespace sqltext {

// One line per worker with the day cells of his shift rows and the month's journal hours
// (i_time), money (f_price) and money per hour (average_price). Parameters :i_month,
// :i_year and the month's bounds :d_date2 (first day) and :d_date1 (first day of the next
// month); every statement of the window takes these.
QString H_Tabel0();
// One line per worker and night flag (s_night "дн."/"ноч.") over the type rows and the
// hours rows of one operation type (7777 maintenance, 7778 average piece rate); a worker's
// day line comes before his night line.
QString H_Tabel_Type(int type);
// One line per worker over all his grid rows, the hours and money of the journal and of
// the hours rows added.
QString H_Tabel_all();
// The month's money in one row: price (journal), price7 (maintenance), price8 (average
// piece rate) and all_price (journal and all hours rows, a missing side counted as 0).
// Parameters :d_date2 (first day) and :d_date1 (first day of the next month).
QString PieceworkFooter();

}  // namespace sqltext
