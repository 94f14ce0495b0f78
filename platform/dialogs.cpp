#include "platform/dialogs.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/db_error.h"

namespace platform {

namespace {

ModalHandler& Modal() {
  static ModalHandler h = [](QDialog* w) { return w->exec(); };
  return h;
}

int DesktopMessage(const MessageCall& m) {
  QMessageBox box;
  box.setWindowTitle(m.caption);
  box.setText(m.text);
  switch (m.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
  }
  QMessageBox::StandardButtons buttons;
  if (m.buttons & mbOK) buttons |= QMessageBox::Ok;
  if (m.buttons & mbYes) buttons |= QMessageBox::Yes;
  if (m.buttons & mbNo) buttons |= QMessageBox::No;
  if (m.buttons & mbCancel) buttons |= QMessageBox::Cancel;
  box.setStandardButtons(buttons);
  if (!m.details.isEmpty()) box.setDetailedText(m.details);
  switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Cancel: return mrCancel;
    default: return mrOk;
  }
}

}  // namespace

int ShowModal(QDialog* window) { return Modal()(window); }

ModalHandler SetModalHandler(ModalHandler handler) {
  ModalHandler old = std::move(Modal());
  Modal() = std::move(handler);
  return old;
}

void InstallDesktopSeams() {
  SetMessageHandler(DesktopMessage);
  SetTerminateHandler([] { QCoreApplication::exit(0); });
}

bool InstallQtTranslations() {
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (!qt->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  return QCoreApplication::installTranslator(qt);
}

TBusyCursor::TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
TBusyCursor::~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }

// The application's Russian name; the toolkit's display name is left alone, since the
// window system would add it to every window's caption.
QString ApplicationTitle() { return QStringLiteral("Табель"); }

void ShowException(const std::exception& e) {
  QString text = ExceptionText(e);
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  MessageDlg(MessageCall{text, ApplicationTitle(), MsgIcon::Error, mbOK, ExceptionDetails(e)});
}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Settings (window geometry, column widths) are kept per workstation user under these names.
  setOrganizationName(QStringLiteral("tabel"));
  setApplicationName(QStringLiteral("tabel"));
  // One face on every workstation: dates, calendars and numbers the Russian way (decimal
  // comma, Russian month and day names), whatever the machine's locale. SQL text never
  // goes through the locale: its numbers keep the decimal point.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException(std::runtime_error("Unknown error"));
  }
  return false;
}

}  // namespace platform
