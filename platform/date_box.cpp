#include "platform/date_box.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/dialogs.h"

namespace platform {

namespace {

// A click that leaves no selection selects the section under the cursor.
class SectionOnClick : public QObject {
 public:
  SectionOnClick(QDateEdit* box, QLineEdit* text) : QObject(box), box_(box), text_(text) {
    text->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!text_->hasSelectedText() && box_->currentSection() != QDateTimeEdit::NoSection)
              box_->setSelectedSection(box_->currentSection());
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QDateEdit* box_;
  QLineEdit* text_;
};

// Tells Enter apart from leaving the box (both end the editing) and reports the closing of
// the drop-down calendar.
class FinishWatch : public QObject {
 public:
  FinishWatch(QDateEdit* box, std::function<void(DateFinish)> onFinished)
      : QObject(box), onFinished_(std::move(onFinished)) {
    box->installEventFilter(this);
    popup_ = box->calendarWidget()->window();
    popup_->installEventFilter(this);
    // The box interprets the typed text first, then reports the end of the editing.
    connect(box, &QDateEdit::editingFinished, this, [this] {
      const DateFinish how = enter_ ? DateFinish::Enter : DateFinish::Left;
      enter_ = false;
      RunGuarded([this, how] { onFinished_(how); });
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == popup_) {
      // After the calendar has set the box's date and closed.
      if (event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(
            this, [this] { RunGuarded([this] { onFinished_(DateFinish::Calendar); }); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) enter_ = true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(DateFinish)> onFinished_;
  QWidget* popup_ = nullptr;
  bool enter_ = false;
};

}  // namespace

void SetUpDateBox(QDateEdit* box) {
  box->setCalendarPopup(true);
  box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  if (auto* text = box->findChild<QLineEdit*>()) new SectionOnClick(box, text);
}

void OnDateFinished(QDateEdit* box, std::function<void(DateFinish how)> onFinished) {
  new FinishWatch(box, std::move(onFinished));
}

}  // namespace platform
