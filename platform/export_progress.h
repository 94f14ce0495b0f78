#pragma once
// TExportProgress: the "Excel" button of a window while it exports. The export lets the
// window answer between lines, so the button is disabled meanwhile (the export cannot be
// started a second time) and shows how far it has got; the hourglass is shown. Every way
// out (the end, a return, an exception) gives the button back its caption "Excel", enables
// it and restores the cursor.
#include <QPointer>
#include <QPushButton>

#include "platform/dialogs.h"

namespace platform {

class TExportProgress {
 public:
  explicit TExportProgress(QPushButton* button);
  ~TExportProgress();
  TExportProgress(const TExportProgress&) = delete;
  TExportProgress& operator=(const TExportProgress&) = delete;

  // Line k of N written: the caption "Excel (k из N)", and the window answers.
  void Step(int k, int total);

 private:
  QPointer<QPushButton> button_;  // null once the button is gone
  TBusyCursor hourglass_;
};

}  // namespace platform
