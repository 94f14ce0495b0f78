#pragma once
// Keyboard rules of edit boxes: the search boxes of the lists, digit-only boxes and
// boxes for decimal numbers. Pasted and dropped text obeys the same rules as typed text.
#include <QString>
#include <functional>

class QLineEdit;

namespace platform {

// Key-down handler of a search box: gets each key that goes down in the box and returns
// true when the key is consumed (the box does not act on it). Typed characters and
// Backspace still edit the text when the handler consumes their key-down.
void SetKeyDownHandler(QLineEdit* box, std::function<bool(int key)> handler);

// Up/Down in a search box move the list's selection; every other key-down is then
// consumed as well (characters and Backspace still edit the text; Enter, Esc and Tab
// still reach the window).
void SetSearchKeys(QLineEdit* box, std::function<void()> up, std::function<void()> down,
                   bool consumeAllKeyDowns = true);

// The edit boxes below refuse what they cannot take rather than change it: a typed key or
// a pasted or dropped text that does not fit leaves the box exactly as it was (text and
// caret) and the user is told what was refused, through PostError, that is once control is
// back in the event loop (tests call QCoreApplication::processEvents() before they read the
// messages). Text the program sets with setText is taken as it is, without a message: the
// windows check their boxes when they save.

// Whole numbers of at most maxDigits digits: ASCII digits 0-9 only ("1,5", "-3", "1 000"
// and digits of other scripts are refused whole, never stripped to their digits). The
// box's own maximum length is lifted, because Qt cuts pasted text to it before anything
// can refuse it; a number too long for maxDigits is refused instead.
void DigitsOnly(QLineEdit* box, int maxDigits = 10);

// What an edit put into a text: the part of `after` between what it shares with `before`
// at the start and at the end ("1,5" for "12" made into "11,52"). A surrogate pair is never
// cut in two. Empty for an edit that only took text away.
QString AddedText(const QString& before, const QString& after);

// Decimal numbers: digits and at most one separator. A typed comma is written as a point
// (the value is the same); pasted text keeps the separator it came with. Letters, a
// second separator, a sign are refused. The box's own maximum length is lifted as above.
void DecimalPointOnly(QLineEdit* box);

}  // namespace platform
