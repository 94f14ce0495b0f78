#include "platform/export_progress.h"

#include <QCoreApplication>

namespace platform {

namespace {
const QString kCaption = QStringLiteral("Excel");
}  // namespace

TExportProgress::TExportProgress(QPushButton* button, bool keepLastCount)
    : button_(button), keepLastCount_(keepLastCount) {
  button_->setEnabled(false);
}

TExportProgress::~TExportProgress() {
  if (!button_) return;
  if (!keepLastCount_) button_->setText(kCaption);
  button_->setEnabled(true);
}

void TExportProgress::Step(int k, int total) {
  if (button_) button_->setText(QStringLiteral("%1 (%2 из %3)").arg(kCaption).arg(k).arg(total));
  QCoreApplication::processEvents();
}

}  // namespace platform
