/*
 * Covers the input rules that platform attaches to QLineEdit: a search box with list-moving
 * arrows, a digits-only box, a decimal box, and the AddedText helper. Input arrives as the user's
 * would, through key events, the clipboard and drag and drop. Refusals reach a MessageRecorder
 * only once the event loop runs, so every check of them first calls Refusals. Text set by the
 * program is not judged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <functional>

#include "platform/edit_keys.h"
#include "tests/support/app_fixture.h"

namespace {

// A key as the keyboard sends it: emoji come without a key code, as the text of the key.
void Type(QLineEdit* box, int key, const QString& text = {}) {
  // Both press and release are sent, so the box sees a whole keystroke.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(box, &release);
}

// The paste goes through the system clipboard. QLineEdit::paste puts the text at the caret,
// replacing any selection.
void Paste(QLineEdit* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  box->paste();
}

const QString kSmile = QString::fromUtf8("😀");
const QString kThumb = QString::fromUtf8("👍🏽");  // two characters, four UTF-16 units

}  // namespace

// The first callback counts Up and the second counts Down. The arrows never change the text.
TEST(EditKeys, ASearchBoxTakesAnyTextEmojiIncludedAndItsArrowsMoveTheList) {
  QLineEdit box;
  int ups = 0, downs = 0;
  platform::SetSearchKeys(&box, [&] { ++ups; }, [&] { ++downs; });
  Type(&box, Qt::Key_A, "a");
  Type(&box, Qt::Key_unknown, QString::fromUtf8("ж"));
  Type(&box, Qt::Key_unknown, kSmile);
  Type(&box, Qt::Key_unknown, kThumb);
  Type(&box, Qt::Key_Space, " ");
  Type(&box, Qt::Key_Down);
  Type(&box, Qt::Key_Down);
  Type(&box, Qt::Key_Up);
  EXPECT_EQ(box.text(), "aж" + kSmile + kThumb + " ");
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 1);
  // Because Left is swallowed, the Backspaces work from the end. The first removes the space. The
  // second removes only the skin-tone modifier, which leaves the thumb's first two UTF-16 units.
  Type(&box, Qt::Key_Left);  // consumed: the caret stays at the end
  Type(&box, Qt::Key_Backspace);
  Type(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "aж" + kSmile + kThumb.left(2));  // Backspace takes one character
  Paste(&box, kSmile + "б");
  EXPECT_EQ(box.text(), "aж" + kSmile + kThumb.left(2) + kSmile + "б");
}

// Refusals reach the message function once control is back in the event loop.
QStringList Refusals(const testsupport::MessageRecorder& messages) {
  // The event loop must run first, or messages posted by the box are not recorded yet. Every
  // message is also checked for the error caption and icon.
  QCoreApplication::processEvents();
  QStringList texts;
  for (const platform::MessageCall& m : messages.Calls()) {
    EXPECT_EQ(m.caption, "Ошибка");
    EXPECT_EQ(m.icon, platform::MsgIcon::Error);
    texts << m.text;
  }
  return texts;
}

void TypeText(QLineEdit* box, const QString& text) {
  // toUcs4 splits by code point, so an emoji is one keystroke of two UTF-16 units. ASCII gets Qt's
  // key code through toUpper (Qt::Key_A is 'A'). Anything else is sent as Qt::Key_unknown with the
  // character as text.
  for (const uint c : text.toUcs4()) {
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    Type(box, c < 128 ? int(QChar::toUpper(c)) : int(Qt::Key_unknown), character);
  }
}

// Dropped on the box's left edge: the caret goes where the text is dropped, before it.
void Drop(QLineEdit* box, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at(0, box->height() / 2);
  // The enter event precedes the drop, as in a real drag.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &drop);
}

// A refused key brings one message. Keys typed before the event loop runs are dropped too, so
// "1,5" leaves "1", not "15". Once the message has been shown, the next digit "7" is taken again.
TEST(EditKeys, DigitBoxRefusesAKeyThatIsNoDigitAndTakesNoMoreUntilTheUserIsTold) {
  struct Case {
    const char* typed;
    const char* text;     // the box afterwards
    const char* refused;  // quoted in the message
  } cases[] = {
      {"1,5", "1", ","},      {"1.5", "1", "."},     {"-3", "", "-"},   {"2; delete", "2", ";"},
      {"4 000", "4", " "},    {"12😀", "12", "😀"}, {"x", "", "x"},    {"٤", "", "٤"},  // an Arabic-Indic four
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::MessageRecorder messages;
    QLineEdit box;
    platform::DigitsOnly(&box);
    TypeText(&box, QString::fromUtf8(c.typed));  // the keys after the refused one are not taken either
    EXPECT_EQ(box.text(), QString::fromUtf8(c.text));
    // The caret stays at the end of the kept text.
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    const QStringList told = Refusals(messages);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QString::fromUtf8("Здесь вводится целое число: «%1» не принято.").arg(QString::fromUtf8(c.refused)));
    // Once told, the user goes on typing.
    Type(&box, Qt::Key_7, "7");
    EXPECT_EQ(box.text(), QString::fromUtf8(c.text) + "7");
  }
}

// Pasted or dropped text is judged whole: one bad character refuses all of it. A leading space, a
// trailing newline and Arabic-Indic digits are all refused.
TEST(EditKeys, DigitBoxRefusesPastedOrDroppedTextWholeAndKeepsTextAndCaret) {
  struct Case {
    const char* pasted;
    QString message;
  } cases[] = {
      {"1,5", "Здесь вводится целое число: «1,5» не принято."},
      {"1.5", "Здесь вводится целое число: «1.5» не принято."},
      {"-3", "Здесь вводится целое число: «-3» не принято."},
      {"2; delete", "Здесь вводится целое число: «2; delete» не принято."},
      {"😀", "Здесь вводится целое число: «😀» не принято."},
      {" 12", "Здесь вводится целое число: « 12» не принято."},
      {"12\n", "Здесь вводится целое число: «12\n» не принято."},
      {"١٢", "Здесь вводится целое число: «١٢» не принято."},
  };
  for (const Case& c : cases) {
    for (const bool drop : {false, true}) {
      SCOPED_TRACE(QString::fromUtf8(c.pasted).toStdString() + (drop ? " dropped" : " pasted"));
      testsupport::MessageRecorder messages;
      QLineEdit box(QStringLiteral("34"));
      platform::DigitsOnly(&box);
      box.setCursorPosition(1);
      if (drop) Drop(&box, QString::fromUtf8(c.pasted));
      else Paste(&box, QString::fromUtf8(c.pasted));
      EXPECT_EQ(box.text(), "34");
      // A drop at x 0 puts the caret before the text even when refused, while a refused paste
      // leaves it at 1.
      EXPECT_EQ(box.cursorPosition(), drop ? 0 : 1);
      EXPECT_EQ(Refusals(messages), QStringList{c.message});
    }
  }
  // Over a selection: the selection stays as well.
  testsupport::MessageRecorder messages;
  QLineEdit box(QStringLiteral("1234"));
  platform::DigitsOnly(&box);
  // This selects "23", which a refused paste must leave selected.
  box.setSelection(1, 2);
  Paste(&box, "1,5");
  EXPECT_EQ(box.text(), "1234");
  EXPECT_EQ(box.selectedText(), "23");
  EXPECT_EQ(Refusals(messages).size(), 1);
}

// The limit counts the text the edit would produce. Pasting "123456789" into "34" at caret 1 would
// give "31234567894", which is 11 digits, so that whole result is quoted. Typing stops at the
// limit, so typing "12345" into a 4-digit box keeps "1234". The message uses "цифры" after 1 and
// 21 and "цифр" after 4 and 10.
TEST(EditKeys, DigitBoxRefusesANumberTooLongRatherThanCutIt) {
  struct Case {
    int maxDigits;
    const char* held;
    std::function<void(QLineEdit*)> edit;
    const char* text;  // the box afterwards
    const char* message;
  } cases[] = {
      {4, "", [](QLineEdit* b) { Paste(b, "12345"); }, "", "Здесь помещается не более 4 цифр: «12345» не принято."},
      {4, "", [](QLineEdit* b) { TypeText(b, "12345"); }, "1234", "Здесь помещается не более 4 цифр: «12345» не принято."},
      {4, "1234", [](QLineEdit* b) { Paste(b, "1"); }, "1234", "Здесь помещается не более 4 цифр: «12341» не принято."},
      {10, "34", [](QLineEdit* b) { b->setCursorPosition(1); Paste(b, "123456789"); }, "34",
       "Здесь помещается не более 10 цифр: «31234567894» не принято."},
      {10, "", [](QLineEdit* b) { Drop(b, "12345678901"); }, "", "Здесь помещается не более 10 цифр: «12345678901» не принято."},
      {1, "", [](QLineEdit* b) { TypeText(b, "12"); }, "1", "Здесь помещается не более 1 цифры: «12» не принято."},
      {21, "", [](QLineEdit* b) { Paste(b, QString(22, '9')); }, "",
       "Здесь помещается не более 21 цифры: «9999999999999999999999» не принято."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testsupport::MessageRecorder messages;
    QLineEdit box(QString::fromLatin1(c.held));
    box.setMaxLength(c.maxDigits);  // Qt would cut a paste to this before anything could refuse it
    platform::DigitsOnly(&box, c.maxDigits);
    c.edit(&box);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(Refusals(messages), QStringList{QString::fromUtf8(c.message)});
  }
}

// With no limit given, ten digits are accepted.
TEST(EditKeys, DigitBoxTakesDigitsItsEditingKeysAndTheProgramsText) {
  testsupport::MessageRecorder messages;
  QLineEdit box;
  platform::DigitsOnly(&box);
  TypeText(&box, "0123");
  Paste(&box, "456789");
  EXPECT_EQ(box.text(), "0123456789");  // ten digits fit
  // Backspace gives "012345678" and Delete at Home drops the "0". The "9" typed after Right gives
  // "192345678", and Ctrl+Z takes back only that 9.
  Type(&box, Qt::Key_Backspace);
  Type(&box, Qt::Key_Home);
  Type(&box, Qt::Key_Delete);
  Type(&box, Qt::Key_Right);
  Type(&box, Qt::Key_9, "9");
  EXPECT_EQ(box.text(), "192345678");
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  QApplication::sendEvent(&box, &undo);
  EXPECT_EQ(box.text(), "12345678");
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(&box, &all);
  EXPECT_EQ(box.selectedText(), "12345678");
  // Enter still reaches the window: the box has acceptable text.
  int entered = 0;
  QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++entered; });
  Type(&box, Qt::Key_Return);
  box.clear();
  Type(&box, Qt::Key_Return);
  EXPECT_EQ(entered, 2);
  // The windows fill their boxes from the database; what they set is not refused here.
  box.setText("1,5");
  EXPECT_EQ(box.text(), "1,5");
  EXPECT_TRUE(Refusals(messages).isEmpty());
}

// A typed comma becomes a point. A second separator is refused along with the keys after it:
// "1,2,3" keeps "1.2". Pasted text keeps its comma, but a paste that would add a second separator,
// a minus sign or an "e" is refused whole.
TEST(EditKeys, DecimalBoxTakesOneSeparatorAndWritesATypedCommaAsAPoint) {
  struct Case {
    const char* typed;
    const char* pasted;  // after the typed text, at the end
    const char* text;
    const char* refused;  // "" when nothing is
  } cases[] = {
      {"1,5", "", "1.5", ""},
      {"1.5", "", "1.5", ""},
      {",25", "", ".25", ""},
      {"12", ",5", "12,5", ""},  // pasted text keeps its comma: the same number
      {"1.2.3", "", "1.2", "."},
      {"1,2,3", "", "1.2", "."},
      {"-3", "", "", "-"},
      {"1a", "", "1", "a"},
      {"2😀", "", "2", "😀"},
      {"1", ".2.3", "1", ".2.3"},
      {"1", "-3", "1", "-3"},
      {"1.5", ",0", "1.5", ",0"},
      {"", "1e3", "", "1e3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " + " + c.pasted);
    testsupport::MessageRecorder messages;
    QLineEdit box;
    platform::DecimalPointOnly(&box);
    TypeText(&box, QString::fromUtf8(c.typed));
    if (*c.pasted) Paste(&box, QString::fromUtf8(c.pasted));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.text));
    const QStringList told = Refusals(messages);
    if (!*c.refused) {
      EXPECT_TRUE(told.isEmpty()) << told.join("; ").toStdString();
    } else {
      EXPECT_EQ(told, QStringList{QString::fromUtf8("Здесь вводится число — цифры и одна точка или запятая: «%1» не принято.")
                                      .arg(QString::fromUtf8(c.refused))});
    }
  }
}

// AddedText compares the text before and after an edit and returns what was inserted. "12" to
// "11,52" gives "1,5", a pure deletion gives "", replacing "15.03" with "29.02" gives "29.02", and
// an emoji comes out whole.
TEST(EditKeys, AddedTextIsWhatAnEditPutIn) {
  struct Case {
    const char* before;
    const char* after;
    const char* added;
  } cases[] = {
      {"12", "11,52", "1,5"},         {"", "2; delete", "2; delete"}, {"1234", "14", ""},
      {"15.03.2023", "1.03.2023", ""}, {"15.03.2023", "15.0.2023", ""}, {"15.03.2023", "29.02.2023", "29.02"},
      {"a😀", "a😀😀", "😀"},          {"😀", "😀b", "b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::AddedText(QString::fromUtf8(c.before), QString::fromUtf8(c.after)), QString::fromUtf8(c.added))
        << c.before << " -> " << c.after;
}
