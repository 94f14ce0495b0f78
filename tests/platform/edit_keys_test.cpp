#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/edit_keys.h"

namespace {

// A key as the keyboard sends it: emoji come without a key code, as the text of the key.
void Type(QLineEdit* box, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(box, &release);
}

void Paste(QLineEdit* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  box->paste();
}

const QString kSmile = QString::fromUtf8("😀");
const QString kThumb = QString::fromUtf8("👍🏽");  // two characters, four UTF-16 units

}  // namespace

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
  Type(&box, Qt::Key_Left);  // consumed: the caret stays at the end
  Type(&box, Qt::Key_Backspace);
  Type(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "aж" + kSmile + kThumb.left(2));  // Backspace takes one character
  Paste(&box, kSmile + "б");
  EXPECT_EQ(box.text(), "aж" + kSmile + kThumb.left(2) + kSmile + "б");
}

TEST(EditKeys, DigitBoxesStayDigitOnlyTypedOrPasted) {
  QLineEdit digits;
  platform::DigitsOnly(&digits);
  QLineEdit decimal;
  platform::DecimalPointOnly(&decimal);
  for (QLineEdit* box : {&digits, &decimal}) {
    Type(box, Qt::Key_1, "1");
    Type(box, Qt::Key_unknown, kSmile);
    Type(box, Qt::Key_A, "a");
    Type(box, Qt::Key_Comma, ",");
    Type(box, Qt::Key_2, "2");
    Paste(box, "3" + kThumb + QString::fromUtf8("٤") + "x5");  // an Arabic-Indic four is not a digit here
  }
  EXPECT_EQ(digits.text(), "1235");
  EXPECT_EQ(decimal.text(), "1.235");
  EXPECT_EQ(digits.cursorPosition(), 4);
}
