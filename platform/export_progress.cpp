/*
 * Drives the export button: the constructor disables it and starts the timer, Step rewrites the
 * caption and lets the event loop run, and the destructor enables the button again, giving back
 * "Excel" unless the last count is kept.
 */
#include "platform/export_progress.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform {

namespace {
const QString kCaption = QStringLiteral("Excel");
}  // namespace

TExportProgress::TExportProgress(QPushButton* button, bool keepLastCount)
    : button_(button), keepLastCount_(keepLastCount) {
  button_->setEnabled(false);
  sinceAnswer_.start();
}

TExportProgress::~TExportProgress() {
  if (!button_) return;
  if (!keepLastCount_) button_->setText(kCaption);
  button_->setEnabled(true);
}

void TExportProgress::Step(int k, int total) {
  // For 1000 lines every is 5, so the caption changes every fifth line; below 400 lines every is
  // 1, so each line is shown.
  const int every = std::max(1, total / 200);
  const bool last = k >= total;
  if (button_ && (last || shown_ < 0 || k - shown_ >= every)) {
    button_->setText(QStringLiteral("%1 (%2 из %3)").arg(kCaption).arg(k).arg(total));
    shown_ = k;
  }
  if (last || sinceAnswer_.elapsed() >= kProgressRepaintMs) {
    QCoreApplication::processEvents();
    sinceAnswer_.restart();
  }
}

}  // namespace platform
