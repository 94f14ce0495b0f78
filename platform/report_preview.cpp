/*
 * Shows report pages in Qt's print preview dialog with one added action that writes the same pages
 * to a PDF file. The dialog paints through PaintReport whenever Qt asks for pages, on a full-page
 * A4 printer with zero margins. Saving asks a replaceable file-name handler for a name, suggesting
 * the document name made into a file name by FileNameOf in the chosen folder. It then calls
 * WriteReportPdf and shows any failure through ShowError.
 */
#include "platform/report_preview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QToolBar>

#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/report_paint.h"

namespace platform {

namespace {

// The handler lives in a function-local static that holds a file dialog from first use;
// SetPdfFileNameHandler replaces it in place.
PdfFileNameHandler& PdfFileName() {
  static PdfFileNameHandler h = [](const QString& suggested) {
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Сохранить в PDF"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
  };
  return h;
}

}  // namespace

// Returns the handler it replaced, so a caller such as a test can put it back afterwards.
PdfFileNameHandler SetPdfFileNameHandler(PdfFileNameHandler handler) {
  PdfFileNameHandler old = std::move(PdfFileName());
  PdfFileName() = std::move(handler);
  return old;
}

QString FileNameOf(const QString& text) {
  static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
  QString name;
  for (const QChar c : text) {
    if (c.isSpace())
      name += QLatin1Char(' ');
    else if (forbidden.contains(c) || c.category() == QChar::Other_Control)
      name += QLatin1Char('_');
    else
      name += c;
  }
  // Blanks were already turned into spaces; simplified joins runs and trims the ends, then
  // trailing points and spaces are chopped, so "a/b  c." becomes "a_b c".
  name = name.simplified();
  while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name.isEmpty() ? QStringLiteral("Отчет") : name;
}

TReportPreview::TReportPreview(TReportPages pages, const QString& caption, const QString& documentName,
                               const QString& folder, QWidget* parent)
    : QPrintPreviewDialog(parent),
      pages_(std::move(pages)),
      caption_(caption),
      documentName_(documentName.trimmed().isEmpty() ? caption.trimmed() : documentName.trimmed()),
      folder_(folder.isEmpty() ? QDir::homePath() : folder) {
  setWindowTitle(caption.trimmed().isEmpty() ? QStringLiteral("Предварительный просмотр") : caption.trimmed());
  // The pages are laid out from the paper's corner, in the report's own orientation.
  QPrinter* p = printer();
  // A full page with zero margins puts the painter's origin at the paper's corner, where
  // TReportPainter places each page's top left.
  p->setFullPage(true);
  p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                               pages_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                               QMarginsF(0, 0, 0, 0)));
  p->setDocName(caption_.trimmed());
  // Qt emits paintRequested for each preview refresh and for printing, so both draw through
  // PaintPages.
  connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::PaintPages);
  savePdf_ = new QAction(QStringLiteral("Сохранить в PDF"), this);
  savePdf_->setObjectName(QStringLiteral("SavePdf"));
  savePdf_->setToolTip(QStringLiteral("Сохранить отчет в файл PDF"));
  connect(savePdf_, &QAction::triggered, this, [this] { RunGuarded([this] { SaveAsPdf(); }); });
  // Without a toolbar the action is still owned by the dialog and reachable through SavePdfAction.
  if (auto* bar = findChild<QToolBar*>()) {
    bar->addSeparator();
    bar->addAction(savePdf_);
  } else {
    addAction(savePdf_);
  }
  resize(1000, 760);
}

void TReportPreview::PaintPages(QPrinter* printer) {
  // The print dialog's page range, when one was chosen.
  int first = 0, last = 0;
  // Otherwise first and last stay 0, which PaintReport reads as the first and the last page, so
  // every page is drawn.
  if (printer->printRange() == QPrinter::PageRange) {
    first = printer->fromPage();
    last = printer->toPage();
  }
  PaintReport(pages_, printer, first, last);
}

QString TReportPreview::SuggestedPdfFile() const {
  return QDir(folder_).filePath(FileNameOf(documentName_) + QStringLiteral(".pdf"));
}

bool TReportPreview::SaveAsPdf() {
  // The folder is made on first use, as the spreadsheet exports make it.
  QDir().mkpath(folder_);
  QString fileName = PdfFileName()(SuggestedPdfFile());
  if (fileName.isEmpty()) return false;
  // Only a missing extension is added, compared case-insensitively: "x.PDF" is kept, "x" becomes
  // "x.pdf".
  if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) fileName += QStringLiteral(".pdf");
  QString error;
  if (!WriteReportPdf(pages_, fileName, caption_.trimmed(), &error)) {
    ShowError(error);
    return false;
  }
  return true;
}

int ShowReportPreview(const TReportPages& pages, const QString& caption, const QString& documentName,
                      const QString& folder) {
  TReportPreview preview(pages, caption, documentName, folder);
  return ShowModal(&preview);
}

}  // namespace platform
