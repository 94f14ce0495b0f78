/*
 * Writes doubles as fixed-point text and checks typed numbers. FixedText rounds, trims trailing
 * zeros down to minDecimals and swaps in the separator. RoundTo parses FixedText's output back, so
 * a stored value equals what is shown.
 */
#include "platform/number_text.h"

#include <limits>

#include <QRegularExpression>
#include <cmath>

namespace platform {

double RoundTo(double value, int places) { return FixedText(value, 0, places).toDouble(); }

QString FixedText(double value, int minDecimals, int maxDecimals, QChar point) {
  // A max below the min is raised to it.
  maxDecimals = qMax(minDecimals, maxDecimals);
  QString s = QString::number(value, 'f', maxDecimals);
  // FixedText(2.5, 1, 3) gives "2.500", trimmed to "2.5"; FixedText(3, 0, 2) gives "3.00", then
  // "3.", then "3".
  const int dot = s.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    while (s.size() - dot - 1 > minDecimals && s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  // A value that rounds to zero is written without its sign.
  if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) + (dot >= 0 ? 2 : 1) == s.size()) s.remove(0, 1);
  if (point != QLatin1Char('.')) s.replace(QLatin1Char('.'), point);
  return s;
}

bool ParseDecimal(const QString& text, double* value) {
  static const QRegularExpression number(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
  const QString t = text.trimmed();
  if (!number.match(t).hasMatch()) return false;
  bool ok = false;
  const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  // Hundreds of digits read as infinity: no column holds that.
  if (!ok || !std::isfinite(v)) return false;
  if (value) *value = v;
  return true;
}

bool ParseWholeNumber(const QString& text, qulonglong* value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return false;
  bool ok = false;
  *value = t.toULongLong(&ok);
  // Too many digits still count as a whole number, reported as the largest value.
  if (!ok) *value = std::numeric_limits<qulonglong>::max();
  return true;
}

}  // namespace platform
