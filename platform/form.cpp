#include "platform/form.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <utility>

#include "platform/dialogs.h"

#include <QShowEvent>

namespace platform {

TForm::TForm(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int TForm::ShowModal() { return platform::ShowModal(this); }

void TForm::Close(int modalResult) { done(modalResult); }

int ShowPicking(TForm* list, int mode, PickHandler onPick) {
  // A picker opened from inside another's choice (a list opened from a list) gets the
  // outer handler back afterwards.
  struct Restore {
    TForm* list;
    PickHandler previous;
    ~Restore() { list->onPick_ = std::move(previous); }
  } restore{list, std::exchange(list->onPick_, std::move(onPick))};
  list->Tag = mode;
  return list->ShowModal();
}

int ShowAsPicker(TForm* list, int mode, PickHandler onPick, QPushButton* chooseButton,
                 std::initializer_list<QPushButton*> hiddenButtons, QLineEdit* searchBox) {
  chooseButton->setText(QStringLiteral("Выбрать"));
  chooseButton->setDefault(true);
  chooseButton->setVisible(true);
  for (QPushButton* b : hiddenButtons) b->setVisible(false);
  searchBox->setVisible(true);
  searchBox->clear();
  const int result = ShowPicking(list, mode, std::move(onPick));
  // Enter chooses only while the list is a picker.
  chooseButton->setDefault(false);
  return result;
}

namespace {
QPointer<QWidget> g_mainWindow;
}  // namespace

void SetMainWindow(QWidget* window) { g_mainWindow = window; }
QWidget* MainWindow() { return g_mainWindow.data(); }

QString GeometryKey(const QWidget* window) {
  return QStringLiteral("windows/%1/geometry").arg(QLatin1String(window->metaObject()->className()));
}

void TForm::Place() {
  const QByteArray saved = QSettings().value(GeometryKey(this)).toByteArray();
  if (!saved.isEmpty()) {
    const QPoint at = pos();
    restoreGeometry(saved);
    if (CentreOnMainWindow) move(at);
  }
  if (contentsWidth_ > width()) resize(contentsWidth_, height());
  QWidget* main = MainWindow();
  if (CentreOnMainWindow && main && main != this && main->isVisible())
    move(main->frameGeometry().center() - rect().center());
  // A window remembered on a screen that is gone comes back on the primary screen.
  const QRect frame = frameGeometry();
  bool onScreen = false;
  for (const QScreen* s : QGuiApplication::screens())
    if (s->availableGeometry().intersects(frame)) onScreen = true;
  if (!onScreen && QGuiApplication::primaryScreen())
    move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());
  // A window sized to its columns that sticks out on the right moves left as far as it must.
  if (const QScreen* s = screen(); s && contentsWidth_ > 0) {
    const QRect room = s->availableGeometry();
    const int over = frameGeometry().right() - room.right();
    if (over > 0) move(qMax(room.left(), x() - over), y());
  }
}

void TForm::ResizeToContents(int height) {
  // The hints are read afresh: columns may have been shown, hidden or widened since the
  // layout last asked for them.
  for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
  if (layout()) layout()->invalidate();
  QSize size(sizeHint().width(), height);
  const QWidget* main = MainWindow();
  if (const QScreen* s = main && main != this ? main->screen() : screen())
    size = size.boundedTo(s->availableGeometry().size() - (frameGeometry().size() - geometry().size()));
  contentsWidth_ = size.width();
  resize(size);
}

void TForm::hideEvent(QHideEvent* event) {
  QSettings().setValue(GeometryKey(this), saveGeometry());
  QDialog::hideEvent(event);
}

void TForm::setVisible(bool visible) {
  // A window of fixed size (a fixed size, or a layout that fixes it) gets no minimise and
  // maximise boxes; its flags are set while it is still hidden.
  if (visible && !isVisible()) {
    const bool fixed = minimumSize() == maximumSize() || (layout() && layout()->sizeConstraint() == QLayout::SetFixedSize);
    const Qt::WindowFlags flags =
        fixed ? (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) &
                    ~Qt::WindowMinMaxButtonsHint
              : windowFlags();
    if (flags != windowFlags()) setWindowFlags(flags);
  }
  QDialog::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) Place();
  QDialog::showEvent(event);
  // After the window is on screen, like an activation handler; an error in it is shown.
  QTimer::singleShot(0, this, [this] { RunGuarded([this] { FormActivate(); }); });
}

}  // namespace platform
