/*
 * Builds the program's two error types and turns any exception into text for the error box.
 * SplitServerText separates a driver's error text into the server's first line and the lines after
 * it. ExceptionText picks the user's text, and ExceptionDetails joins the non-empty technical
 * parts with blank lines between them.
 */
#include "platform/db_error.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

EDatabaseError::EDatabaseError(const QString& message, const QString& sqlState, const QString& statement,
                               const QString& serverDetail)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlState_(sqlState),
      statement_(statement),
      serverDetail_(serverDetail) {}

// what() carries the technical text when there is one, else the user's text.
EProgramError::EProgramError(const QString& userText, const QString& technical)
    : std::logic_error((technical.isEmpty() ? userText : technical).toStdString()),
      message_(userText),
      technical_(technical) {}

ServerText SplitServerText(const QString& databaseText, const QString& sqlState, const QString& fallback) {
  QString msg = databaseText.trimmed();
  // The driver appends the SQLSTATE in parentheses.
  if (!sqlState.isEmpty() && msg.endsWith(QLatin1Char('(') + sqlState + QLatin1Char(')'))) {
    // A five-character SQLSTATE removes seven characters: the state and both parentheses.
    msg.chop(sqlState.size() + 2);
    msg = msg.trimmed();
  }
  QStringList lines = msg.split(QLatin1Char('\n'));
  static const QRegularExpression severity(
      QStringLiteral("^(ERROR|FATAL|PANIC|ОШИБКА|ВАЖНО|КАТАСТРОФА):\\s+"));
  ServerText out;
  out.primary = lines.isEmpty() ? QString() : lines.takeFirst();
  // Only a leading severity word on the first line goes, whether the server writes it in English
  // or in Russian.
  out.primary.remove(severity);
  out.primary = out.primary.trimmed();
  out.detail = lines.join(QLatin1Char('\n')).trimmed();
  // An empty first line, or one that was only a severity word, takes the fallback.
  if (out.primary.isEmpty()) out.primary = fallback.trimmed();
  return out;
}

QString ExceptionText(const std::exception& e) {
  if (auto* db = dynamic_cast<const EDatabaseError*>(&e)) return db->Message();
  if (auto* pe = dynamic_cast<const EProgramError*>(&e)) return pe->Message();
  // Any other exception shows its what() read as UTF-8.
  return QString::fromUtf8(e.what());
}

QString ExceptionDetails(const std::exception& e) {
  QStringList parts;
  if (auto* db = dynamic_cast<const EDatabaseError*>(&e)) {
    if (!db->SqlState().isEmpty()) parts << QStringLiteral("SQLSTATE: ") + db->SqlState();
    if (!db->ServerDetail().isEmpty()) parts << db->ServerDetail();
    if (!db->Statement().isEmpty()) parts << QStringLiteral("Запрос:\n") + db->Statement();
  } else if (auto* pe = dynamic_cast<const EProgramError*>(&e)) {
    if (!pe->Technical().isEmpty()) parts << pe->Technical();
  }
  return parts.join(QStringLiteral("\n\n"));
}

}  // namespace platform
