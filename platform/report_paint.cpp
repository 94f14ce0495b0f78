#include "platform/report_paint.h"

#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace platform {

namespace {

// Width of rules and frames, in millimetres.
constexpr double kRuleWidth = 0.25;
constexpr double kUnitsPerMm = kLayoutDpi / 25.4;

QRectF ToUnits(const QRectF& mm) {
  return QRectF(mm.left() * kUnitsPerMm, mm.top() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

}  // namespace

void PaintReportPage(QPainter& painter, const TReportPages& pages, int index) {
  if (index < 0 || index >= pages.Count()) return;
  painter.save();
  // The page is drawn in layout units, scaled to the device: texts keep the advances they
  // were laid out with, whatever the device's resolution.
  painter.scale(painter.device()->logicalDpiX() / kLayoutDpi, painter.device()->logicalDpiY() / kLayoutDpi);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, kRuleWidth * kUnitsPerMm));
  painter.setBrush(Qt::NoBrush);
  // One font per size and weight, set only when it changes.
  QHash<QString, QFont> fonts;
  QString current;
  for (const TPlacedItem& item : pages.pages[index].items) {
    switch (item.kind) {
      case TPlacedItem::Kind::Line: {
        const QRectF r = ToUnits(item.rect);
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
      }
      case TPlacedItem::Kind::Box:
        painter.drawRect(ToUnits(item.rect));
        break;
      case TPlacedItem::Kind::Text: {
        if (item.text.trimmed().isEmpty()) break;
        const QString face = QStringLiteral("%1|%2").arg(item.pointSize).arg(item.bold);
        if (face != current) {
          auto f = fonts.constFind(face);
          if (f == fonts.constEnd()) f = fonts.insert(face, ReportFont(pages.fontFamily, item.pointSize, item.bold));
          painter.setFont(*f);
          current = face;
        }
        // The line as it was laid out: never cut, never broken again.
        painter.drawText(ToUnits(item.TextRect()), int(item.alignment | Qt::TextSingleLine | Qt::TextDontClip),
                         item.text);
        break;
      }
    }
  }
  painter.restore();
}

bool PaintReport(const TReportPages& pages, QPagedPaintDevice* device, int first, int last) {
  if (pages.Count() == 0) return true;
  first = first <= 0 ? 1 : qMin(first, pages.Count());
  last = last <= 0 ? pages.Count() : qMin(last, pages.Count());
  QPainter painter;
  if (!painter.begin(device)) return false;
  for (int p = first; p <= last; ++p) {
    if (p > first) device->newPage();
    PaintReportPage(painter, pages, p - 1);
  }
  return painter.end();
}

bool WriteReportPdf(const TReportPages& pages, const QString& fileName, const QString& title, QString* error) {
  QPdfWriter writer(fileName);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   pages.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
  writer.setResolution(600);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("tabel"));
  if (!PaintReport(pages, &writer)) {
    if (error) *error = QStringLiteral("Не удалось записать файл %1").arg(QFileInfo(fileName).absoluteFilePath());
    return false;
  }
  return true;
}

}  // namespace platform
