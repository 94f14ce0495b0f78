#include "platform/report_paint.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <deque>

namespace platform {

namespace {

// Space between a text and the edges of its rectangle, in millimetres.
constexpr double kTextPadding = 0.6;
// Width of rules and frames, in millimetres.
constexpr double kRuleWidth = 0.25;

QRectF ToDevice(const QRectF& mm, double dotsPerMm) {
  return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

}  // namespace

void PaintReportPage(QPainter& painter, const TReportPages& pages, int index) {
  if (index < 0 || index >= pages.Count()) return;
  const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, kRuleWidth * dotsPerMm));
  painter.setBrush(Qt::NoBrush);
  // One font (and its metrics on this device) per size and weight.
  struct Face {
    double size;
    bool bold;
    QFont font;
    QFontMetricsF metrics;
  };
  std::deque<Face> faces;  // stays in place as it grows
  const auto face = [&](double size, bool bold) -> const Face& {
    for (const Face& f : faces)
      if (f.size == size && f.bold == bold) return f;
    QFont font(pages.fontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    font.setBold(bold);
    faces.push_back({size, bold, font, QFontMetricsF(font, painter.device())});
    return faces.back();
  };
  const Face* current = nullptr;
  for (const TPlacedItem& item : pages.pages[index].items) {
    const QRectF r = ToDevice(item.rect, dotsPerMm);
    switch (item.kind) {
      case TPlacedItem::Kind::Line:
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
      case TPlacedItem::Kind::Box:
        painter.drawRect(r);
        break;
      case TPlacedItem::Kind::Text: {
        if (item.text.isEmpty()) break;
        const Face& f = face(item.pointSize, item.bold);
        if (current != &f) {
          painter.setFont(f.font);
          current = &f;
        }
        const QRectF inner = r.adjusted(kTextPadding * dotsPerMm, 0, -kTextPadding * dotsPerMm, 0);
        // A text wider than its place is cut with an ellipsis rather than run into the next column.
        const QString text = f.metrics.horizontalAdvance(item.text) > inner.width()
                                 ? f.metrics.elidedText(item.text, Qt::ElideRight, inner.width())
                                 : item.text;
        painter.drawText(inner, int(item.alignment | Qt::TextSingleLine), text);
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
