#include "timesheet/month_choice.h"

#include <QLocale>
#include <QVariant>
#include <cmath>

#include "platform/number_text.h"

namespace monthchoice {

const QStringList& MonthNames() {
  static const QStringList names{
      QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),    QStringLiteral("Апрель"),
      QStringLiteral("Май"),    QStringLiteral("Июнь"),    QStringLiteral("Июль"),    QStringLiteral("Август"),
      QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
  return names;
}

QString MoneyText(qlonglong cents) {
  const QString point = QLocale().decimalPoint();
  return platform::FixedText(double(cents) / 100.0, 0, 2, point.isEmpty() ? QLatin1Char(',') : point.at(0));
}

qlonglong Cents(const QVariant& value) {
  if (value.isNull()) return 0;
  return std::llround(value.toString().toDouble() * 100.0);
}

}  // namespace monthchoice
