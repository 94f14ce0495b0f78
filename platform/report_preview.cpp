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

PdfFileNameHandler& PdfFileName() {
  static PdfFileNameHandler h = [](const QString& suggested) {
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Сохранить в PDF"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
  };
  return h;
}

// A file name from the report's caption: letters, digits, blanks, dashes and points kept.
QString SuggestedName(const QString& caption) {
  QString name;
  for (const QChar c : caption.trimmed())
    name += c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.')
                ? c
                : QLatin1Char('_');
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Отчет");
  return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

PdfFileNameHandler SetPdfFileNameHandler(PdfFileNameHandler handler) {
  PdfFileNameHandler old = std::move(PdfFileName());
  PdfFileName() = std::move(handler);
  return old;
}

TReportPreview::TReportPreview(TReportPages pages, const QString& caption, QWidget* parent)
    : QPrintPreviewDialog(parent), pages_(std::move(pages)), caption_(caption) {
  setWindowTitle(caption.trimmed().isEmpty() ? QStringLiteral("Предварительный просмотр") : caption.trimmed());
  // The pages are laid out from the paper's corner, in the report's own orientation.
  QPrinter* p = printer();
  p->setFullPage(true);
  p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                               pages_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                               QMarginsF(0, 0, 0, 0)));
  p->setDocName(caption_.trimmed());
  connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::PaintPages);
  savePdf_ = new QAction(QStringLiteral("Сохранить в PDF"), this);
  savePdf_->setObjectName(QStringLiteral("SavePdf"));
  savePdf_->setToolTip(QStringLiteral("Сохранить отчет в файл PDF"));
  connect(savePdf_, &QAction::triggered, this, [this] { RunGuarded([this] { SaveAsPdf(); }); });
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
  if (printer->printRange() == QPrinter::PageRange) {
    first = printer->fromPage();
    last = printer->toPage();
  }
  PaintReport(pages_, printer, first, last);
}

bool TReportPreview::SaveAsPdf() {
  QString fileName = PdfFileName()(SuggestedName(caption_));
  if (fileName.isEmpty()) return false;
  if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) fileName += QStringLiteral(".pdf");
  QString error;
  if (!WriteReportPdf(pages_, fileName, caption_.trimmed(), &error)) {
    ShowError(error);
    return false;
  }
  return true;
}

int ShowReportPreview(const TReportPages& pages, const QString& caption) {
  TReportPreview preview(pages, caption);
  return ShowModal(&preview);
}

}  // namespace platform
