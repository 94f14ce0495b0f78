#pragma once
// The month and year choice of the grouped timesheets: the month names of the month list,
// and the general-format text of a money total as the exports write it.
#include <QStringList>

namespace monthchoice {

const QStringList& MonthNames();

// A sum of money in hundredths as a number in general format with the user's decimal
// separator ("1234,5", "0").
QString MoneyText(qlonglong cents);

// A field's money value in hundredths (null as 0).
qlonglong Cents(const QVariant& value);

}  // namespace monthchoice
