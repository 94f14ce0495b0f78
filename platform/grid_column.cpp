/*
 * Turns grid values, cell styles and column titles into what a Qt model returns, finds a column by
 * its field, and keeps user-set column widths in settings. Widths are stored as a list of
 * "field=width" texts under one key per window and grid, with fields in lower case.
 * SaveColumnWidth reads that list, merges in one width and writes it back. RememberedColumnWidths
 * lays the stored widths over the columns it is given.
 */
#include "platform/grid_column.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QSettings>
#include <QStringList>
#include <QTableView>

#include "platform/number_text.h"

namespace platform {

QString DisplayText(const QVariant& v, int minDecimals, int maxDecimals) {
  // A null or invalid value shows as empty text, whatever its type.
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case QMetaType::Double: case QMetaType::Float:
      return FixedText(v.toDouble(), minDecimals, maxDecimals, QLatin1Char(','));
    default:
      // Any other type shows as its text with surrounding spaces trimmed.
      return v.toString().trimmed();
  }
}

QString DisplayText(const QVariant& value, const TColumn& column) {
  return DisplayText(value, column.minDecimals, column.maxDecimals);
}

QVariant StyleData(const TCellStyle& style, int role) {
  if (role == Qt::BackgroundRole) return style.background.isValid() ? QVariant(style.background) : QVariant();
  if (role == Qt::ForegroundRole) return style.foreground.isValid() ? QVariant(style.foreground) : QVariant();
  // Only a bold style answers the font role; a plain style returns nothing, so the grid keeps its
  // own font.
  if (role != Qt::FontRole || !style.bold) return {};
  QFont f;
  f.setBold(true);
  return f;
}

QVariant HeaderCell(const TColumn& column, int role) {
  switch (role) {
    case Qt::DisplayRole: return column.title;
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: case Qt::ForegroundRole: case Qt::BackgroundRole: {
      // Titles start bold. If headerStyle clears bold, a non-bold font is still returned, unlike
      // in StyleData.
      TCellStyle style;
      style.bold = true;
      if (column.headerStyle) column.headerStyle(style);
      if (role == Qt::ForegroundRole) return style.foreground.isValid() ? QVariant(style.foreground) : QVariant();
      if (role == Qt::BackgroundRole) return style.background.isValid() ? QVariant(style.background) : QVariant();
      QFont f;
      f.setBold(style.bold);
      return f;
    }
    default: return {};
  }
}

int ColumnIndex(const QVector<TColumn>& columns, const QString& field) {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString ColumnWidthsKey(const QTableView* grid, const QVector<TColumn>& columns) {
  QString name = grid->objectName();
  if (name.isEmpty()) {
    QStringList fields;
    // With no objectName, the fields name the grid: columns "Id" and "Fio" give "id,fio".
    for (const TColumn& c : columns) fields << c.field.toLower();
    name = fields.join(QLatin1Char(','));
  }
  // A slash would open a settings group of its own.
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral("windows/%1/%2/columns")
      .arg(QLatin1String(grid->window()->metaObject()->className()), name);
}

namespace {

// Saved as "field=width" texts, so that a column added or taken away later leaves the
// others' widths in place.
QMap<QString, int> ReadWidths(const QString& key) {
  QMap<QString, int> widths;
  const QStringList saved = QSettings().value(key).toStringList();
  for (const QString& item : saved) {
    // The last '=' splits the item, and eq > 0 rules out an empty field: "fio=120" gives fio →
    // 120. Items with no number or a width of zero or less are skipped.
    const int eq = item.lastIndexOf(QLatin1Char('='));
    bool ok = false;
    const int width = eq > 0 ? item.mid(eq + 1).toInt(&ok) : 0;
    if (ok && width > 0) widths.insert(item.left(eq).toLower(), width);
  }
  return widths;
}

}  // namespace

void SaveColumnWidth(const QString& key, const QString& field, int width) {
  if (key.isEmpty() || field.isEmpty() || width <= 0) return;
  QMap<QString, int> widths = ReadWidths(key);
  // An unchanged width writes nothing. An unsaved field reads as 0 here, so any positive width for
  // it is written.
  if (widths.value(field.toLower()) == width) return;
  widths.insert(field.toLower(), width);
  QStringList items;
  // QMap walks its keys in order, so the saved list comes out sorted by field.
  for (auto it = widths.cbegin(); it != widths.cend(); ++it) items << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
  QSettings().setValue(key, items);
}

QVector<TColumn> RememberedColumnWidths(const QString& key, QVector<TColumn> columns) {
  if (key.isEmpty()) return columns;
  const QMap<QString, int> widths = ReadWidths(key);
  // A field with no saved width keeps the width the column already had.
  for (TColumn& c : columns) c.width = widths.value(c.field.toLower(), c.width);
  return columns;
}

}  // namespace platform
