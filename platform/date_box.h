#pragma once
// Date boxes as the windows use them: DD.MM.YYYY with a drop-down calendar, typed into
// section by section after a click, and one call when the user has finished a date.
#include <QDate>
#include <functional>

class QDateEdit;

namespace platform {

// The dates a date box takes: a slip of the keyboard (a year 0202 or 9999) is caught
// rather than stored.
inline const QDate kFirstDate{2000, 1, 1};
inline const QDate kLastDate{2099, 12, 31};

// Sets the box up: DD.MM.YYYY, a drop-down calendar, dates from kFirstDate to kLastDate, and
// a click in the box selects the day, month or year under the mouse, so that digits typed
// next replace it (a click alone leaves a cursor inside a full section, where typed digits
// would be dropped).
//
// A typed or pasted date is taken as it was typed or not at all; the box never turns it
// into another date (Qt's own box makes 29.02.2023 into 28.02.2023). What is typed shows as
// typed: a day 31 typed while the box shows April stays 31 while the month is typed next.
// The box's date (date()) follows the text whenever the text is a whole date that exists.
// The text is judged
//  - at once when a key or a paste can never make a date: a key other than a digit (a point
//    moves on to the next part, as ever), a day 00 or above 31, a month 00 or above 12, a
//    fifth digit of the year, pasted text that is no DD.MM.YYYY;
//  - at once when a typed digit fills the year, and when text is pasted, dropped or set on
//    the box's inner line edit: a date that does not exist (29.02.2023, 31.04.2024) or lies
//    outside kFirstDate..kLastDate is refused;
//  - when the user finishes with it, where Qt would read it: Enter, leaving the box, the
//    Up/Down/Page keys or the wheel, a click or an arrow key that moves the caret. A date
//    typed only in part is refused then as well.
// A refused date sends the box back to the date it had before the user started typing, and
// the user reads why through ShowError once control is back in the event loop (tests call
// QCoreApplication::processEvents() before they read the messages); until then the box
// takes no keys. Enter on a refused date goes no further (the window's default button does
// not fire), and the mouse press that took the focus away from it does nothing (a save
// button is not clicked with the old date). A date half typed waits while another
// application, a menu or the calendar has the focus, and goes without a word when the
// window is hidden.
void SetUpDateBox(QDateEdit* box);

// How the user finished with a date.
enum class DateFinish { Enter, Left, Calendar };

// Calls onFinished once per finished date: Enter in the box, the box left (the typed text
// taken first), or the drop-down calendar closed (by mouse or keyboard). Not per keystroke.
// A finish whose typed date the box refuses calls nothing: the box is back at its earlier
// date, and nothing was finished (focus taken by the message that tells the user calls
// nothing either).
void OnDateFinished(QDateEdit* box, std::function<void(DateFinish how)> onFinished);

}  // namespace platform
