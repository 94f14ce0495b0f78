#pragma once
// TForm: a long-lived window of the application, created once and hidden, shown
// modally by the window that opens it. Tag tells it the mode it was opened in.
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <initializer_list>

class QLineEdit;

#include "platform/dialogs.h"

namespace platform {

// The row a list window hands to the window that opened it as a picker.
struct TPickedRow {
  qlonglong Id = 0;    // the row's key
  QString Text;        // what the row is called, as stored (the opener trims it where it shows it)
  QVariantMap Fields;  // further fields of the row that some openers need

  QVariant Field(const QString& name) const { return Fields.value(name); }
};

// The opener's part of a choice: writes the row into the opener's own controls and
// members and returns true; false refuses the choice and the list stays open.
using PickHandler = std::function<bool(const TPickedRow&)>;

class TForm : public QDialog {
  Q_OBJECT
 public:
  explicit TForm(QWidget* parent = nullptr);

  int Tag = 0;

  // Shows the window modally (through the modal seam) and returns its modal result.
  int ShowModal();
  // Closes the window with the given modal result (cancel when none).
  void Close(int modalResult = 2 /* mrCancel */);
  // The result the window was last closed with.
  int ModalResult() const { return result(); }

  // Runs once each time the window is shown, after it has appeared.
  virtual void FormActivate() {}

  // The window's default size: as wide as its layout asks (a grid that hints the width of
  // its columns asks for all of them) and `height` tall, both within the screen. When it is
  // shown, the size the user last left it at wins, but never narrower than this width: a
  // window whose columns have grown since (another mode, a longer month) shows them all.
  void ResizeToContents(int height);

  // A list shown as a picker offers the chosen row to its opener: true when the opener
  // took it (the list then closes itself), false when it refused it or when the list is
  // not a picker at the moment.
  bool OfferPick(const TPickedRow& row) const { return onPick_ ? onPick_(row) : false; }

  // Windows that open over the main window, centred on it; the others open where the
  // user last left them. Both keep the size the user gave them.
  bool CentreOnMainWindow = false;

 protected:
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend int ShowPicking(TForm* list, int mode, PickHandler onPick);
  PickHandler onPick_;
  int contentsWidth_ = 0;  // the width ResizeToContents last gave the window

  // Puts the window where it belongs before it appears: its remembered size (and place,
  // when it is not centred), centred on the main window, never off the screen.
  void Place();
};

// The application's main window, over which dialogs are centred (none until set).
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// The settings key under which a window keeps its geometry ("windows/TForm4").
QString GeometryKey(const QWidget* window);

// Shows a list window modally in one of its choose modes (Tag := mode) and returns the
// modal result. A choice made in it goes to onPick; the handler is dropped again when
// the list has closed, whichever way it closed.
int ShowPicking(TForm* list, int mode, PickHandler onPick);

// The usual look of a picker, then ShowPicking: its choose button captioned "Выбрать",
// shown and made the default button (Enter in the grid or the search box chooses) while
// the list is shown, its other buttons hidden, its search box shown and cleared.
int ShowAsPicker(TForm* list, int mode, PickHandler onPick, QPushButton* chooseButton,
                 std::initializer_list<QPushButton*> hiddenButtons, QLineEdit* searchBox);

// A button of a window's bar that runs one of the window's handlers (an error in it is
// shown, not fatal). Only the window's default button reacts to Enter.
template <typename T>
QPushButton* AddButton(QBoxLayout* bar, T* form, const QString& caption, void (T::*handler)(),
                       bool isDefault = false) {
  auto* b = new QPushButton(caption, form);
  b->setAutoDefault(false);
  b->setDefault(isDefault);
  QObject::connect(b, &QPushButton::clicked, form, Guarded(form, handler));
  bar->addWidget(b);
  return b;
}

}  // namespace platform
