#include "platform/report_paint.h"

#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Width of rules and frames, in millimetres.
constexpr double kRuleWidth = 0.25;
constexpr double kUnitsPerMm = kLayoutDpi / 25.4;

QRectF ToUnits(const QRectF& mm) {
  return QRectF(mm.left() * kUnitsPerMm, mm.top() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

// A text shaped once in one face: the line as the painter lays out a single-line text in a
// rectangle, kept to be drawn again wherever the same text appears in the same face.
struct ShapedText {
  QTextLayout layout;
  double height = 0;   // the line's height
  double advance = 0;  // its horizontal advance
  QList<QGlyphRun> glyphs;  // its glyphs, by font, placed as the line at (0, 0) draws them
  ShapedText(const QString& text, const QFont& font, Qt::LayoutDirection direction) : layout(text, font) {
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);  // no wrapping: the text is one line
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Unrounded, as the painter centres a line by it (QTextLine::height() is rounded up).
    height = line.ascent() + line.descent();
    advance = line.horizontalAdvance();
    glyphs = layout.glyphRuns();
  }
};

}  // namespace

class TReportPainter::Drawer {
 public:
  explicit Drawer(const TReportPages& pages) : pages_(pages) {}

  void Draw(QPainter& painter, int index) {
    if (index < 0 || index >= pages_.Count()) return;
    painter.save();
    // The page is drawn in layout units, scaled to the device: texts keep the advances they
    // were laid out with, whatever the device's resolution.
    painter.scale(painter.device()->logicalDpiX() / kLayoutDpi, painter.device()->logicalDpiY() / kLayoutDpi);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, kRuleWidth * kUnitsPerMm));
    painter.setBrush(Qt::NoBrush);
    // A PDF gets the glyphs of texts that follow each other in one font as one run: one text
    // object instead of one for each cell, in the order of the page.
    batch_ = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    // A device of another resolution resolves the fonts anew: the shaped texts of the last one
    // do not serve it.
    const QPaintDevice* device = painter.device();
    if (device != device_ || device->logicalDpiX() != dpiX_ || device->logicalDpiY() != dpiY_) {
      faces_.clear();
      batchFont_ = QRawFont();
      device_ = device;
      dpiX_ = device->logicalDpiX();
      dpiY_ = device->logicalDpiY();
    }
    lines_.clear();
    boxes_.clear();
    Face* current = nullptr;
    for (const TPlacedItem& item : pages_.pages[index].items) {
      switch (item.kind) {
        case TPlacedItem::Kind::Line: {
          const QRectF r = ToUnits(item.rect);
          lines_.append(QLineF(r.topLeft(), r.bottomRight()));
          break;
        }
        case TPlacedItem::Kind::Box:
          boxes_.append(ToUnits(item.rect));
          break;
        case TPlacedItem::Kind::Text: {
          if (item.text.trimmed().isEmpty()) break;
          if (!current || current->pointSize != item.pointSize || current->bold != item.bold) {
            current = &FaceOf(painter, item.pointSize, item.bold);
            painter.setFont(current->font);
          }
          DrawText(painter, *current, ToUnits(item.TextRect()), item.alignment, item.text);
          break;
        }
      }
    }
    Flush(painter);
    if (!lines_.isEmpty()) painter.drawLines(lines_);
    if (!boxes_.isEmpty()) painter.drawRects(boxes_);
    painter.restore();
  }

 private:
  struct Face {
    double pointSize;
    bool bold;
    QFont font;  // as the painter resolved it for the device
    QHash<QString, std::shared_ptr<ShapedText>> texts;
  };

  Face& FaceOf(QPainter& painter, double pointSize, bool bold) {
    for (auto& f : faces_)
      if (f->pointSize == pointSize && f->bold == bold) return *f;
    painter.setFont(ReportFont(pages_.fontFamily, pointSize, bold));
    faces_.push_back(std::make_unique<Face>(Face{pointSize, bold, painter.font(), {}}));
    return *faces_.back();
  }

  // The text where the painter places a single line in its rectangle (never cut): centred
  // vertically by the line's height, aligned horizontally by its advance.
  void DrawText(QPainter& painter, Face& face, const QRectF& r, Qt::Alignment alignment, const QString& text) {
    // Blanks at the ends, line breaks and tabs change how the line is measured: such a text
    // is left to the painter's own text drawing.
    const bool plain = !text.front().isSpace() && !text.back().isSpace() && !text.contains(QLatin1Char('\n')) &&
                       !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\t'));
    if (!plain) {
      Flush(painter);
      painter.drawText(r, int(alignment | Qt::TextSingleLine | Qt::TextDontClip), text);
      return;
    }
    auto it = face.texts.constFind(text);
    if (it == face.texts.constEnd()) {
      if (face.texts.size() > 20000) face.texts.clear();  // a very long report: keep the cache bounded
      it = face.texts.insert(text, std::make_shared<ShapedText>(text, face.font, painter.layoutDirection()));
    }
    const ShapedText& shaped = **it;
    double yoff = 0, xoff = 0;
    if (alignment & Qt::AlignBottom) {
      yoff = r.height() - shaped.height;
    } else if (alignment & Qt::AlignVCenter) {
      yoff = (r.height() - shaped.height) / 2;
    }
    if (alignment & Qt::AlignRight)
      xoff = r.width() - shaped.advance;
    else if (alignment & Qt::AlignHCenter)
      xoff = (r.width() - shaped.advance) / 2;
    const QPointF at(r.x() + xoff, r.y() + yoff);
    if (!batch_) {
      shaped.layout.lineAt(0).draw(&painter, at);
      return;
    }
    for (const QGlyphRun& run : shaped.glyphs) {
      if (run.rawFont() != batchFont_) {
        Flush(painter);
        batchFont_ = run.rawFont();
      }
      batchGlyphs_ += run.glyphIndexes();
      for (const QPointF& p : run.positions()) batchPositions_ << at + p;
    }
  }

  // Draws the glyphs waiting in one run.
  void Flush(QPainter& painter) {
    if (batchGlyphs_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(batchFont_);
    run.setGlyphIndexes(batchGlyphs_);
    run.setPositions(batchPositions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
    batchGlyphs_.clear();
    batchPositions_.clear();
  }

  const TReportPages& pages_;
  const QPaintDevice* device_ = nullptr;
  int dpiX_ = 0, dpiY_ = 0;
  std::vector<std::unique_ptr<Face>> faces_;
  QVector<QLineF> lines_;
  QVector<QRectF> boxes_;
  bool batch_ = false;
  QRawFont batchFont_;  // the font of the glyphs waiting
  QList<quint32> batchGlyphs_;
  QList<QPointF> batchPositions_;
};

TReportPainter::TReportPainter(const TReportPages& pages) : drawer_(std::make_unique<Drawer>(pages)) {}
TReportPainter::~TReportPainter() = default;
void TReportPainter::Paint(QPainter& painter, int index) { drawer_->Draw(painter, index); }

void PaintReportPage(QPainter& painter, const TReportPages& pages, int index) {
  TReportPainter(pages).Paint(painter, index);
}

bool PaintReport(const TReportPages& pages, QPagedPaintDevice* device, int first, int last) {
  if (pages.Count() == 0) return true;
  first = first <= 0 ? 1 : qMin(first, pages.Count());
  last = last <= 0 ? pages.Count() : qMin(last, pages.Count());
  QPainter painter;
  if (!painter.begin(device)) return false;
  TReportPainter drawer(pages);
  for (int p = first; p <= last; ++p) {
    if (p > first) device->newPage();
    drawer.Paint(painter, p - 1);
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
