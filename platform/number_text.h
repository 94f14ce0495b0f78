#pragma once
// Fractional numbers as text: the one place that decides places, rounding and the
// decimal separator, for SQL, spreadsheets, grids and edit boxes alike.
#include <QChar>
#include <QString>

namespace platform {

// The number rounded to maxDecimals places, with at least minDecimals places kept
// (trailing zeros beyond them dropped), never an exponent and never "-0"; the decimal
// separator is the given one (a point for SQL and spreadsheets).
QString FixedText(double value, int minDecimals, int maxDecimals, QChar point = QLatin1Char('.'));

// The number rounded to the given places as FixedText writes it (the value a price is
// stored with).
double RoundTo(double value, int places);

// Whether the text (blanks around it ignored) is a decimal number as the edit boxes take
// it: digits with at most one point or comma ("12", "12.", "1,5", ".5"), no sign, no
// exponent, and a finite value. The value goes to *value when one is asked for.
bool ParseDecimal(const QString& text, double* value = nullptr);

// Whether the text (blanks around it ignored) is a whole number: ASCII digits only, no sign,
// no separator ("1,5", "-3" and "" are not). The value goes to *value; digits too many for it
// give the largest value, which every range check refuses.
bool ParseWholeNumber(const QString& text, qulonglong* value);

}  // namespace platform
