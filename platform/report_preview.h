#pragma once
// The print preview of laid-out report pages: Qt's preview (print, page setup, zoom, page
// navigation; its texts come from Qt's own translations) with one more action, "Сохранить в
// PDF", that writes the same pages to a file.
#include <QPrintPreviewDialog>
#include <QString>
#include <functional>

#include "platform/report.h"

class QAction;

namespace platform {

class TReportPreview : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  // The caption is the window's title; the PDF is proposed in the folder under the document
  // name (a file name made of it), the home folder when none is given.
  explicit TReportPreview(TReportPages pages, const QString& caption = {}, const QString& documentName = {},
                          const QString& folder = {}, QWidget* parent = nullptr);

  const TReportPages& Pages() const { return pages_; }
  QAction* SavePdfAction() const { return savePdf_; }
  // The file "Сохранить в PDF" proposes: the folder and the document name as a file name.
  QString SuggestedPdfFile() const;
  // Asks for a file name (through the seam below) and writes the pages there. Returns
  // whether a file was written; a refused name writes nothing, a failed write says so.
  bool SaveAsPdf();

 private:
  void PaintPages(QPrinter* printer);

  TReportPages pages_;
  QString caption_;
  QString documentName_;
  QString folder_;
  QAction* savePdf_ = nullptr;
};

// Asks for the name of the PDF file to write, suggesting one; "" when the user cancels.
// The application asks in a file dialog; tests install their own.
using PdfFileNameHandler = std::function<QString(const QString& suggestedName)>;
PdfFileNameHandler SetPdfFileNameHandler(PdfFileNameHandler handler);

// A file name made of a text: the characters a file name cannot hold (/ \ : * ? " < > | and
// control characters) replaced by "_", blanks run together, no blank or point at the end;
// "Отчет" for a text with nothing left. Without the extension.
QString FileNameOf(const QString& text);

// Shows the preview of the pages modally (through the modal seam) and returns its result.
int ShowReportPreview(const TReportPages& pages, const QString& caption, const QString& documentName = {},
                      const QString& folder = {});

}  // namespace platform
