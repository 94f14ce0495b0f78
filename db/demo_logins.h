#pragma once
// The demo's passwords of the job logins, read from db/demo_logins.sql where they live (the
// one place in the sources that holds them): for the tests and the benchmarks, which log in as
// the demo's users. The program itself never reads them.
#include <QFile>
#include <QRegularExpression>
#include <QString>

// The password db/demo_logins.sql (under sourceDir) gives a login; empty when it gives none.
inline QString DemoPassword(const QString& sourceDir, const QString& login) {
  QFile file(sourceDir + QStringLiteral("/db/demo_logins.sql"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression line(QStringLiteral("^alter role (\\w+) password '([^']*)';"),
                                QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(1) == login) return m.captured(2);
  }
  return {};
}
