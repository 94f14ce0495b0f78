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
  // keepLastCount: at the end the button keeps "Excel (k из N)" of the last step instead of
  // going back to "Excel" (a window that shows the count of its last export).
  explicit TExportProgress(QPushButton* button, bool keepLastCount = false);
  ~TExportProgress();
  TExportProgress(const TExportProgress&) = delete;
  TExportProgress& operator=(const TExportProgress&) = delete;

  // Line k of N written: the caption "Excel (k из N)", and the window answers.
  void Step(int k, int total);

 private:
  QPointer<QPushButton> button_;  // null once the button is gone
  bool keepLastCount_;
  TBusyCursor hourglass_;
};

}  // namespace platform
