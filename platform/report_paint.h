#pragma once
// Drawing laid-out report pages: one painter for the print preview, a printer and a PDF file.
#include <QString>
#include <memory>

#include "platform/report.h"

class QPainter;
class QPagedPaintDevice;

namespace platform {

// Draws pages with a painter, in layout units scaled to the device: the laid-out lines as
// they are, in the same places on every device; the page's top left corner is the device's
// origin. Each distinct text is shaped once per face and drawn again from that wherever it
// recurs on the pages drawn with one painter; the rules and frames of a page are drawn
// together. The pages look exactly as if each item were drawn by itself.
class TReportPainter {
 public:
  explicit TReportPainter(const TReportPages& pages);
  ~TReportPainter();
  TReportPainter(const TReportPainter&) = delete;
  TReportPainter& operator=(const TReportPainter&) = delete;
  void Paint(QPainter& painter, int index);  // index 0-based; nothing for a page not there

 private:
  class Drawer;
  std::unique_ptr<Drawer> drawer_;
};

// Draws one page with the painter (a TReportPainter for that page alone).
void PaintReportPage(QPainter& painter, const TReportPages& pages, int index);

// Draws pages first..last (1-based, inclusive; 0 for the first or the last page) on a paged
// device (a printer or a PDF writer), one device page each, starting on the device's current
// page. Returns false when the painter could not start on the device.
bool PaintReport(const TReportPages& pages, QPagedPaintDevice* device, int first = 0, int last = 0);

// Writes the pages into a PDF file (A4 in the pages' orientation). On failure returns false
// with the reason in *error.
bool WriteReportPdf(const TReportPages& pages, const QString& fileName, const QString& title = {},
                    QString* error = nullptr);

}  // namespace platform
