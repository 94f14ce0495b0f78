#pragma once
// Statements that read the record of changes of pay data (accounts_dep.change_log, written by
// the server's triggers): the changes of a period and the history of one record. Each line
// carries its values already as the user reads them: the kind of data and the action in
// Russian, the worker's name, and the values before and after the change with the captions of
// the windows (names instead of the ids of workers, products, operations and groups).
#include <QString>
#include <QVector>

namespace changelog {

// A kind of pay data the record keeps: the table's name as the record stores it, what one
// record of it is called, and the name of the kind in a choice of kinds.
struct Kind {
  QString key;   // smena, fatigue, oper, norm, person, month
  QString name;  // "Позиция журнала"
  QString choice;  // "Позиции журнала"
};
const QVector<Kind>& Kinds();

// The kind of a journal position.
inline constexpr const char* kPosition = "smena";

// The close of a month and its reopening: kind "month", actions C and R, row_id year * 100 +
// month, work_date the month's first day; the reopening carries the reason in its new values.
inline constexpr const char* kMonth = "month";
inline constexpr const char* kMonthClosed = "C";
inline constexpr const char* kMonthReopened = "R";

// The columns of both statements: id, changed_at (text DD.MM.YYYY HH24:MI:SS), login,
// workstation (the client's address and the computer and user the program reported), kind,
// kind_text, action (I, U, D; C, R of a month), action_text ("Добавление", "Изменение", "Удаление",
// "Закрытие", "Открытие"), row_id,
// w_id, fio (the worker of the record), work_date, was and became. A change shows in was and
// became only the fields it changed; an addition shows its values in became, a deletion the
// values it removed in was ("Кол-во: 12; Брак: 1"). A month's close or reopening shows the
// month and its state in both, and the reason of a reopening in became. Newest first.
//
// The changes made in a period (parameters :date_from, :date_to, both days included), narrowed
// by worker (:w_id), by the date of the position or hours (:work_date) and by kind (:kind, a
// Kind::key); a NULL parameter does not narrow.
QString ListStatement();

// Every change of one record (parameters :kind, a Kind::key, and :row_id), whenever made.
QString HistoryStatement();

}  // namespace changelog
