/*
 * Every message box and every request to end the program go through replaceable handlers kept in
 * function-local statics. SetMessageHandler and SetTerminateHandler return the previous handler so
 * that tests can put it back. Terminate raises its flag before it calls the handler. The command
 * line is taken once from the application arguments, without the program name, unless
 * SetCommandLine replaces it.
 */
#include "platform/app_seams.h"

#include <QCoreApplication>
#include <cstdio>

namespace platform {

namespace {

// Without a window system there is nobody to answer: print and take the first answer.
int ConsoleMessage(const MessageCall& m) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(m.caption), qPrintable(m.text));
  // The buttons are checked in this order: a box that offers OK answers mrOk, one that offers Yes
  // answers mrYes, and any other box answers mrCancel.
  if (m.buttons & mbOK) return mrOk;
  if (m.buttons & mbYes) return mrYes;
  return mrCancel;
}

MessageHandler& Handler() {
  static MessageHandler h = ConsoleMessage;
  return h;
}

TerminateHandler& Terminator() {
  static TerminateHandler h = [] { QCoreApplication::exit(0); };
  return h;
}

bool g_terminateRequested = false;

QStringList& CommandLine() {
  static QStringList args = [] {
    QStringList a = QCoreApplication::arguments();
    if (!a.isEmpty()) a.removeFirst();
    return a;
  }();
  return args;
}

}  // namespace

int MessageDlg(const QString& text, const QString& caption, MsgIcon icon, int buttons) {
  return Handler()(MessageCall{text, caption, icon, buttons});
}

int MessageDlg(const MessageCall& call) { return Handler()(call); }

void ShowError(const QString& text, const QString& caption) {
  MessageDlg(text, caption, MsgIcon::Error, mbOK);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

void Terminate() {
  g_terminateRequested = true;
  Terminator()();
}

bool TerminateRequested() { return g_terminateRequested; }
void ClearTerminateRequest() { g_terminateRequested = false; }

// ParamStr(1) reads index 0 of the stored list. An index of 0 or below, or one past the end, gives
// an empty string through value().
QString ParamStr(int index) { return index >= 1 ? CommandLine().value(index - 1) : QString(); }
void SetCommandLine(const QStringList& argumentsWithoutProgram) { CommandLine() = argumentsWithoutProgram; }

TerminateHandler SetTerminateHandler(TerminateHandler handler) {
  TerminateHandler old = std::move(Terminator());
  Terminator() = std::move(handler);
  return old;
}

}  // namespace platform
