#pragma once
// Drawing laid-out report pages: one painter for the print preview, a printer and a PDF file.
#include <QString>

#include "platform/report.h"

class QPainter;
class QPagedPaintDevice;

namespace platform {

// Draws one page with the painter, in layout units scaled to the device's resolution: the
// laid-out lines as they are, in the same places on every device. The page's top left
// corner is the device's origin.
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
