#pragma once
// A text as one line of a line-by-line exchange between processes (a second workstation
// of the tests, the workstations of the office load and their report): backslashes, line
// breaks and tabs escaped, so a line and its tab-separated fields stay whole.
#include <QString>

namespace platform {

inline QString OneLine(QString text) {
  text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
  return text;
}

inline QString FromOneLine(const QString& line) {
  QString out;
  for (int i = 0; i < line.size(); ++i) {
    if (line[i] == u'\\' && i + 1 < line.size()) {
      const QChar c = line[++i];
      out += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
    } else {
      out += line[i];
    }
  }
  return out;
}

}  // namespace platform
