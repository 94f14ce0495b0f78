#include "platform/text_length.h"

#include <QStringView>

#include "platform/app_seams.h"

namespace platform {

namespace {
// "символа" after 1, 21, 31 ... (not 11), "символов" after any other number, as the
// comparison "длиннее N ..." takes them.
QString Characters(int n) {
  return n % 10 == 1 && n % 100 != 11 ? QStringLiteral("символа") : QStringLiteral("символов");
}
}  // namespace

int CharacterCount(const QString& text) {
  int count = 0;
  for (int i = 0; i < text.size(); ++i, ++count)
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  return count;
}

bool FitsColumn(const QString& text, int limit, const QString& field) {
  const int count = CharacterCount(text);
  if (count <= limit) return true;
  ShowError(QStringLiteral("%1 не может быть длиннее %2 %3 (введено %4)!")
                .arg(field, QString::number(limit), Characters(limit), QString::number(count)));
  return false;
}

}  // namespace platform
