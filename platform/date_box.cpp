#include "platform/date_box.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStringList>
#include <QValidator>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"

namespace platform {

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");

// What is wrong with the text of a date box, read strictly.
enum class Flaw {
  None,
  NotADate,     // anything but digits in three parts of at most 2, 2 and 4 between two points
  NoSuchDay,    // a full day of 00 or above 31
  NoSuchMonth,  // a full month of 00 or above 12
  Partial,      // a day, month or year not typed whole
  NoSuchDate,   // 29.02.2023, 31.04.2024
  OutOfRange,   // before kFirstDate or after kLastDate
};

struct Reading {
  Flaw flaw = Flaw::None;
  QString part;  // the day or month that cannot be
  QDate date;    // the date read, when there is no flaw
};

Reading Flawed(Flaw flaw, const QString& part = {}) {
  Reading r;
  r.flaw = flaw;
  r.part = part;
  return r;
}

bool AsciiDigits(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The text as it may stand while the user types: parts may still be empty or short.
Reading ReadTyping(const QString& text) {
  const QStringList parts = text.split(u'.');
  if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), AsciiDigits) || parts[0].size() > 2 ||
      parts[1].size() > 2 || parts[2].size() > 4)
    return Flawed(Flaw::NotADate);
  const int day = parts[0].toInt(), month = parts[1].toInt();
  if (parts[0].size() == 2 && (day < 1 || day > 31)) return Flawed(Flaw::NoSuchDay, parts[0]);
  if (parts[1].size() == 2 && (month < 1 || month > 12)) return Flawed(Flaw::NoSuchMonth, parts[1]);
  return {};
}

// The text as a finished date. A single digit is a whole day or month ("5.3.2024" is 5
// March), as the box itself reads it; the year takes all four digits.
Reading ReadFinished(const QString& text) {
  const Reading typing = ReadTyping(text);
  if (typing.flaw != Flaw::None) return typing;
  const QStringList parts = text.split(u'.');
  const int day = parts[0].toInt(), month = parts[1].toInt(), year = parts[2].toInt();
  if (day == 0 || month == 0 || parts[2].size() < 4) return Flawed(Flaw::Partial);
  if (year < kFirstDate.year() || year > kLastDate.year()) return Flawed(Flaw::OutOfRange);
  const QDate date(year, month, day);
  if (!date.isValid()) return Flawed(Flaw::NoSuchDate);
  if (date < kFirstDate || date > kLastDate) return Flawed(Flaw::OutOfRange);
  Reading r;
  r.date = date;
  return r;
}

// Whether two texts say the same day, month and year ("9.03.2023" and "09.03.2023" do).
bool SameParts(const QString& a, const QString& b) {
  if (ReadTyping(a).flaw != Flaw::None || ReadTyping(b).flaw != Flaw::None) return false;
  const QStringList x = a.split(u'.'), y = b.split(u'.');
  for (int i = 0; i < 3; ++i)
    if (x[i].isEmpty() != y[i].isEmpty() || x[i].toInt() != y[i].toInt()) return false;
  return true;
}

// The message for a date refused when the user finishes with it; `text` as the box shows it.
QString FinishedMessage(const Reading& r, const QString& text) {
  switch (r.flaw) {
    case Flaw::NotADate:
      return QStringLiteral("Дата вводится цифрами в виде ДД.ММ.ГГГГ: «%1» не принято.").arg(text);
    case Flaw::NoSuchDay:
    case Flaw::NoSuchMonth:
    case Flaw::NoSuchDate:
      return QStringLiteral("Дата «%1» не существует.").arg(text);
    case Flaw::Partial:
      return QStringLiteral("Дата «%1» введена не полностью.").arg(text);
    case Flaw::OutOfRange:
      return QStringLiteral("Дата «%1» не принята: дата должна быть в пределах с %2 по %3.")
          .arg(text, kFirstDate.toString(kFormat), kLastDate.toString(kFormat));
    case Flaw::None:
      break;
  }
  return {};
}

// The message for an edit refused on the spot: `added` is what the key or paste put in.
QString EditMessage(const Reading& r, const QString& text, const QString& added) {
  const bool pasted = added.size() > 1;
  switch (r.flaw) {
    case Flaw::NoSuchDay:
      if (pasted) break;
      return QStringLiteral("Дня «%1» не бывает: день месяца — от 01 до 31.").arg(r.part);
    case Flaw::NoSuchMonth:
      if (pasted) break;
      return QStringLiteral("Месяца «%1» не бывает: месяц — от 01 до 12.").arg(r.part);
    case Flaw::NotADate:
      return FinishedMessage(r, added);
    default:
      break;
  }
  return FinishedMessage(r, text);
}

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

// Takes the mouse press in hand away from a window: the focus moves on a press before the
// press itself reaches the widget under the mouse.
class EatPress : public QObject {
 public:
  EatPress(QObject* parent, QWidget* window) : QObject(parent), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    return true;
  }

 private:
  QWidget* window_;
};

class DateGuard;

// The validator of the box's inner line edit. Qt's own one is asked first and has its way
// (it pads "9" to "09", it refuses what can never be a date) except where it would turn
// the text into another date (a day 31 into 30 while the box still shows April) or drop a
// digit that may yet make a date (the first digit of a year that is not yet in range): the
// text is then kept as typed, to be judged when the user finishes. What can never be part
// of a date is refused here, and the guard tells the user.
class TypedDate : public QValidator {
 public:
  TypedDate(QLineEdit* text, const QValidator* qtOwn, DateGuard* guard)
      : QValidator(text), qtOwn_(qtOwn), guard_(guard) {}

  State validate(QString& input, int& pos) const override;
  // Qt's fixup would put a corrected date in; the guard has judged the text by then.
  void fixup(QString&) const override {}

 private:
  State TakeAsTyped(const QString& typed, QString& input, int& pos) const;

  QPointer<const QValidator> qtOwn_;
  QPointer<DateGuard> guard_;
};

// Everything a date box does beyond Qt's own: the strict reading of typed dates (once
// SetUpDateBox has asked for it) and the calls when the user has finished with a date.
//
// Qt's box would put its own corrections into the date as soon as the text changes; its
// keyboard tracking is off, and the guard sets the date itself when the text is a whole
// date that exists and that Qt reads alike. When the user finishes, the text is judged
// before Qt interprets it: a good date is set, a bad one refused.
class DateGuard : public QObject {
 public:
  static DateGuard* Of(QDateEdit* box) {
    for (QObject* child : box->children())
      if (auto* guard = dynamic_cast<DateGuard*>(child)) return guard;
    return new DateGuard(box);
  }

  void Strict() {
    if (strict_ || !text_) return;
    strict_ = true;
    box_->setDateRange(kFirstDate, kLastDate);
    box_->setKeyboardTracking(false);
    text_->setValidator(new TypedDate(text_, text_->validator(), this));
    text_->installEventFilter(this);
    // textEdited comes just before textChanged for the user's edits, never for setText.
    connect(text_, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(text_, &QLineEdit::textChanged, this, &DateGuard::TextChanged);
    shown_ = text_->text();
  }

  void OnFinished(std::function<void(DateFinish)> onFinished) {
    finished_.push_back(std::move(onFinished));
    if (popup_) return;
    popup_ = box_->calendarWidget()->window();
    popup_->installEventFilter(this);
  }

  // An edit the validator refused. Until the event loop runs or the next event reaches the
  // box, it may also be a text the program set (setText takes it whatever the validator
  // says), which the textChanged that follows tells apart.
  void Note(const QString& text) {
    const QString added = keyText_.isEmpty() ? AddedText(shown_, text) : keyText_;
    if (added.isEmpty()) return;  // a key that only takes away, such as Backspace over a point
    noted_.append({text, EditMessage(ReadTyping(text), text, added)});
    Post();
  }

  // A text the validator let into the box (the user's, the program's or Qt's own).
  void Accepted(const QString& text) {
    if (text == shown_) return;
    added_ = AddedText(shown_, text);
    previous_ = std::exchange(shown_, text);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == popup_) {
      // After the calendar has set the box's date and closed.
      if (event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, [this] { Finish(DateFinish::Calendar); }, Qt::QueuedConnection);
      return false;
    }
    switch (event->type()) {
      case QEvent::KeyPress:
        return watched == box_ && KeyPress(static_cast<QKeyEvent*>(event));
      case QEvent::Wheel:
        if (!strict_ || watched != box_) return false;
        Catch();
        return refusing_ || !Settle();
      case QEvent::FocusOut:
        return strict_ && watched == box_ && FocusOut(static_cast<QFocusEvent*>(event)->reason());
      case QEvent::Hide:
        // The window closes: a date half typed goes, without a word.
        if (strict_ && watched == box_) {
          Catch();
          if (ReadFinished(text_->text()).flaw != Flaw::None) Restore();
        }
        return false;
      case QEvent::MouseButtonPress:
        if (!strict_ || watched != text_) return false;
        Catch();
        if (refusing_ || !SettleBeforeCaretMoves()) return true;
        keyText_.clear();
        digitSection_ = QDateTimeEdit::NoSection;
        return false;
      case QEvent::MouseButtonRelease:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::Drop:
        if (strict_) {
          keyText_.clear();
          digitSection_ = QDateTimeEdit::NoSection;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  struct Noted {
    QString text, message;
  };

  explicit DateGuard(QDateEdit* box) : QObject(box), box_(box), text_(box->findChild<QLineEdit*>()) {
    box->installEventFilter(this);
    // The box interprets the typed text first, then reports the end of the editing.
    connect(box, &QDateEdit::editingFinished, this, [this] {
      const bool enter = std::exchange(enter_, false);
      editing_ = false;
      if (!refusing_) Finish(enter ? DateFinish::Enter : DateFinish::Left);
    });
    connect(box, &QDateEdit::dateChanged, this, [this] {
      if (!live_) editing_ = false;  // set by the program, the calendar or a step
    });
  }

  bool KeyPress(QKeyEvent* key) {
    const int code = key->key();
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (!strict_) {
      if (enter) enter_ = true;
      return false;
    }
    Catch();
    if (refusing_) return true;  // the user has not been told yet
    const QString typed = key->text();
    const bool printable = !typed.isEmpty() && typed[0].isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    keyText_ = printable ? typed : QString();
    // Qt moves on to the month after a day that can take no second digit, and a point
    // typed next would move it on again, past the month.
    const bool movedOn = digitSection_ != QDateTimeEdit::NoSection && box_->currentSection() != digitSection_;
    digitSection_ = QDateTimeEdit::NoSection;
    if (enter) {
      if (!Settle()) return true;  // nor does the window get the key
      enter_ = true;
      return false;
    }
    if (code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_PageUp || code == Qt::Key_PageDown)
      return !Settle();
    if (code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Home || code == Qt::Key_End)
      return !SettleBeforeCaretMoves();
    // A point moves on to the next part; after the year there is none, and the point goes.
    if (typed == QStringLiteral(".") && (movedOn || box_->currentSection() == QDateTimeEdit::YearSection))
      return true;
    if (printable && typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9') {
      // Over a selection of more than one part (all of it, say) a digit would make the text
      // no date; it goes into the part where the selection starts, as typed after a click.
      if (text_->selectedText().contains(u'.')) {
        static const QDateTimeEdit::Section parts[] = {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection,
                                                       QDateTimeEdit::YearSection};
        const qsizetype points = text_->text().left(text_->selectionStart()).count(u'.');
        box_->setSelectedSection(parts[qMin<qsizetype>(points, 2)]);
      }
      digitSection_ = box_->currentSection();
    }
    return false;
  }

  // The focus leaves the box: true to keep the event from Qt, which would read the text
  // into a date of its own making.
  bool FocusOut(Qt::FocusReason reason) {
    Catch();
    if (refusing_) return false;
    // Another application, a context menu or the calendar takes the focus for a while: a
    // date half typed waits for the user to come back.
    if ((reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) &&
        ReadFinished(text_->text()).flaw != Flaw::None)
      return true;
    // The click that took the focus would act on the date refused (a save button): it is
    // taken from the window.
    if (!Settle() && reason == Qt::MouseFocusReason) eatPress_ = new EatPress(this, box_->window());
    return false;
  }

  // Whether the edit in hand is a digit typed into the year that fills it: the date is
  // then typed whole and judged at once.
  bool YearTypedWhole(const QString& text) const {
    if (digitSection_ != QDateTimeEdit::YearSection) return false;
    const QStringList parts = text.split(u'.');
    return parts.size() == 3 && parts[2].size() == 4 && previous_.split(u'.').value(2) != parts[2];
  }

  // The text has changed by the user's hand or by setText. A key typed (or one taking text
  // away) leaves the date to be judged when the user finishes, or when it fills the year;
  // a paste, a drop or a text set is a whole date put in, and judged at once.
  void TextChanged(const QString& text) {
    const bool byKey = std::exchange(edited_, false) && (!keyText_.isEmpty() || added_.isEmpty());
    const bool judgeNow = !byKey || YearTypedWhole(text);
    noted_.removeIf([&text](const Noted& n) { return n.text == text; });
    if (!editing_) {
      editing_ = true;
      start_ = box_->date();
    }
    const Reading r = ReadFinished(text);
    if (r.flaw != Flaw::None) {
      if (judgeNow) Refuse(FinishedMessage(r, text));
      return;
    }
    if (judgeNow) {
      SetDate(r.date);
      return;
    }
    // While typing, the date follows the text when Qt would read the same whole date from
    // it ("2.03.2023" is no date yet to Qt: a second digit of the day may come).
    QString qtText = text;
    int pos = text_->cursorPosition();
    if (static_cast<QAbstractSpinBox*>(box_)->validate(qtText, pos) != QValidator::Acceptable) return;
    if (ReadFinished(qtText).date == r.date) SetDate(r.date);
  }

  // Qt reads the text into a date of its own making when the caret moves to another part
  // (by a click or an arrow key): the text is judged first, unless it shows the box's date.
  bool SettleBeforeCaretMoves() {
    if (text_->text() == box_->date().toString(kFormat)) return true;
    return Settle();
  }

  // The user finishes with the text: true when it is a date, which the box then holds.
  bool Settle() {
    const QString text = text_->text();
    const Reading r = ReadFinished(text);
    if (r.flaw == Flaw::None) {
      SetDate(r.date);
      return true;
    }
    Refuse(FinishedMessage(r, text));
    return false;
  }

  void SetDate(const QDate& date) {
    if (box_->date() == date) return;
    const QScopedValueRollback<bool> live(live_, true);
    box_->setDate(date);
  }

  // Turns the edits refused by the validator into refusals, now that they can be told from
  // text the program set: that one stands in the box.
  void Catch() {
    const QString shown = text_->text();
    for (const Noted& n : std::exchange(noted_, {}))
      if (n.text != shown) Refuse(n.message);
  }

  // Whatever is refused, a key, a paste or a finished date, the box goes back to its date
  // before the typing.
  void Refuse(const QString& message) {
    Restore();
    untold_ << message;
    refusing_ = true;
    Post();
  }

  // Back to the date before the user started typing.
  void Restore() {
    const QDate before = editing_ ? start_ : box_->date();
    editing_ = false;
    box_->setDate(before);
    if (box_->currentSection() != QDateTimeEdit::NoSection) box_->setSelectedSection(box_->currentSection());
  }

  // Messages wait for the event loop: they are found in the middle of Qt's handling of an
  // edit, a key or the focus leaving, where a modal box would run inside a half-done change.
  void Post() {
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          posted_ = false;
          delete eatPress_;  // its press has come by now, or none will
          Catch();
          for (const QString& message : std::exchange(untold_, {})) ShowError(message);
          refusing_ = false;
        },
        Qt::QueuedConnection);
  }

  void Finish(DateFinish how) {
    for (const auto& onFinished : finished_) RunGuarded([&onFinished, how] { onFinished(how); });
  }

  QDateEdit* box_;
  QLineEdit* text_;
  bool strict_ = false;
  std::vector<std::function<void(DateFinish)>> finished_;
  QWidget* popup_ = nullptr;
  bool enter_ = false;  // the editing ends with Enter rather than with the box left

  bool editing_ = false;  // the user has changed the text since the date was last settled
  QDate start_;           // the date before that
  bool live_ = false;     // the guard itself sets the date the text shows
  QString shown_;         // the text the box shows, as its validator let it in
  QString previous_;      // the one before
  QString added_;         // what the last change put in
  QString keyText_;       // the character of the key in hand, if it types one
  bool edited_ = false;   // the text change in hand is the user's
  QDateTimeEdit::Section digitSection_ = QDateTimeEdit::NoSection;  // where the last digit went
  QList<Noted> noted_;
  QStringList untold_;     // refusals waiting for the event loop
  bool refusing_ = false;  // until they are told: no keys, no finish calls
  QPointer<EatPress> eatPress_;
  bool posted_ = false;
};

QValidator::State TypedDate::validate(QString& input, int& pos) const {
  const QString typed = input;
  if (ReadTyping(typed).flaw != Flaw::None) {
    if (guard_) guard_->Note(typed);
    return Invalid;
  }
  const State state = TakeAsTyped(typed, input, pos);
  if (guard_) guard_->Accepted(input);
  return state;
}

QValidator::State TypedDate::TakeAsTyped(const QString& typed, QString& input, int& pos) const {
  QString qtText = typed;
  int qtPos = pos;
  const State qt = qtOwn_ ? qtOwn_->validate(qtText, qtPos) : Intermediate;
  if (qt != Invalid && SameParts(typed, qtText)) {
    input = qtText;
    pos = qtPos;
    return qt;
  }
  return Intermediate;
}

}  // namespace

void SetUpDateBox(QDateEdit* box) {
  box->setCalendarPopup(true);
  box->setDisplayFormat(kFormat);
  auto* text = box->findChild<QLineEdit*>();
  if (text) new SectionOnClick(box, text);
  DateGuard::Of(box)->Strict();
}

void OnDateFinished(QDateEdit* box, std::function<void(DateFinish how)> onFinished) {
  DateGuard::Of(box)->OnFinished(std::move(onFinished));
}

}  // namespace platform
