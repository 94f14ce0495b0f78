#pragma once
// TExportProgress: the "Excel" button of a window while it exports. The export lets the
// window answer between lines, so the button is disabled meanwhile (the export cannot be
// started a second time) and shows how far it has got; the hourglass is shown. Every way
// out (the end, a return, an exception) gives the button back its caption "Excel", enables
// it and restores the cursor. Following the lines costs next to nothing beside writing
// them: the caption changes at most some hundred times an export, and the window answers
// at most every kProgressRepaintMs.
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

#include "platform/dialogs.h"

namespace platform {

// A progress shown while long work runs is repainted at most this often.
inline constexpr int kProgressRepaintMs = 40;

class TExportProgress {
 public:
  // keepLastCount: at the end the button keeps "Excel (k из N)" of the last step instead of
  // going back to "Excel" (a window that shows the count of its last export).
  explicit TExportProgress(QPushButton* button, bool keepLastCount = false);
  ~TExportProgress();
  TExportProgress(const TExportProgress&) = delete;
  TExportProgress& operator=(const TExportProgress&) = delete;

  // Line k of N written: the caption "Excel (k из N)" (for every k of a short export, every
  // N/200th of a long one, and always for the first and the last line), and the window
  // answers when kProgressRepaintMs have passed since it last did, and at the last line.
  void Step(int k, int total);

 private:
  QPointer<QPushButton> button_;  // null once the button is gone
  bool keepLastCount_;
  QElapsedTimer sinceAnswer_;
  int shown_ = -1;  // the line the caption shows
  TBusyCursor hourglass_;
};

}  // namespace platform
