#pragma once
// Closed months (accounts_dep.month_closed): the list of months with their state, and the
// close and reopening of a month through the server's functions, which only full access may
// run. Once a month is closed the server refuses every change of its journal positions, hours
// entries and hours grid with the message "Месяц ноябрь 2026 закрыт: изменения запрещены."
// (SQLSTATE kClosedState).
#include <QString>

namespace monthclose {

// The SQLSTATE of the server's refusal to change a closed month.
inline constexpr const char* kClosedState = "TB001";

// The months that have journal positions or hours entries, the closed ones, and the month of
// the date :today, newest first: year, month, period ("ноябрь 2026"), closed (0 or 1), state
// ("открыт", "закрыт"), closed_by (the login) and closed_at (DD.MM.YYYY HH24:MI), both empty
// for an open month.
QString ListStatement();

// Closes the month; the server refuses it for any role but full access and for a month closed
// already.
void Close(int year, int month);

// Opens the closed month again for the reason given; the server refuses an empty reason.
void Reopen(int year, int month, const QString& reason);

// Refuses (the server's refusal, thrown) when the month is closed; inside a unit of work the
// month stays as it was found until the unit ends.
void CheckOpen(int year, int month);

}  // namespace monthclose
