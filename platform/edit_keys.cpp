#include "platform/edit_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "platform/app_seams.h"

namespace platform {

namespace {

// Whether a key types a character. Its text is tested by its first character, not its
// first UTF-16 unit: an emoji comes as a surrogate pair, whose first half is not printable.
bool TypesCharacter(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  return !characters.isEmpty() && QChar::isPrint(char32_t(characters[0]));
}

class KeyDownFilter : public QObject {
 public:
  KeyDownFilter(QLineEdit* box, std::function<bool(int)> handler) : QObject(box), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!handler_(key->key())) return false;
    // A consumed key-down still types its character (or erases with Backspace).
    const bool edits = key->key() == Qt::Key_Backspace ||
                       (TypesCharacter(key->text()) &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    return !edits;
  }

 private:
  std::function<bool(int)> handler_;
};

// QLineEdit's own maximum length (its default): a box that lifts its limit gets this.
constexpr int kNoLengthLimit = 32767;

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "цифры" after "не более 1", "цифр" after "не более 10".
QString DigitsWord(int n) { return n % 10 == 1 && n % 100 != 11 ? QStringLiteral("цифры") : QStringLiteral("цифр"); }

// A box's rule: the message for a text it refuses, told what the edit added to it, or an
// empty string when the text is taken.
using Rule = std::function<QString(const QString& text, const QString& added)>;

// Holds a box to its rule. QLineEdit undoes an edit its validator calls Invalid, so a
// refused key, paste or drop leaves text and caret as they were. The validator also sees
// the texts the program sets (setText takes them whatever it says) and the text Qt checks
// again on Enter: neither is the user's edit, so neither gets a message. A set text is told
// apart by the textChanged that follows it, which a refused edit never has; the messages
// wait for the event loop so that it can be told. Until the user has been told, the box
// takes no keys: typed on after a refused comma, "1,5" would otherwise end up as 15 (in
// the application the message box takes those keys).
class RuleValidator : public QValidator {
 public:
  RuleValidator(QLineEdit* box, Rule rule) : QValidator(box), rule_(std::move(rule)), shown_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
      shown_ = text;
      pending_.removeIf([&text](const Refusal& r) { return r.text == text; });
    });
    box->installEventFilter(this);
  }

  State validate(QString& input, int&) const override {
    const QString message = rule_(input, AddedText(shown_, input));
    if (message.isEmpty()) return Acceptable;
    if (input != shown_) Note(input, message);
    return Invalid;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !pending_.isEmpty()) return true;
    return QValidator::eventFilter(watched, event);
  }

 private:
  struct Refusal {
    QString text, message;
  };

  void Note(const QString& text, const QString& message) const {
    pending_.append({text, message});
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        const_cast<RuleValidator*>(this),
        [this] {
          posted_ = false;
          for (const Refusal& r : std::exchange(pending_, {})) ShowError(r.message);
        },
        Qt::QueuedConnection);
  }

  Rule rule_;
  QString shown_;  // the box's text as of its last textChanged
  mutable QList<Refusal> pending_;
  mutable bool posted_ = false;
};

// The rule's key filter is installed last, so that it is asked first.
void SetRule(QLineEdit* box, Rule rule) {
  box->setMaxLength(kNoLengthLimit);
  box->setValidator(new RuleValidator(box, std::move(rule)));
}

// A typed comma goes in as a point. The key is taken here and the point inserted in its
// place, so the box's rule and its undo see an ordinary edit.
class CommaAsPoint : public QObject {
 public:
  explicit CommaAsPoint(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !box_->isReadOnly()) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->text() == QStringLiteral(",") &&
          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        box_->insert(QStringLiteral("."));
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit* box_;
};

}  // namespace

QString AddedText(const QString& before, const QString& after) {
  const qsizetype shorter = qMin(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  if (head > 0 && head < after.size() && after[head].isLowSurrogate()) --head;
  qsizetype tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  if (tail > 0 && after[after.size() - tail].isLowSurrogate()) --tail;
  return after.mid(head, after.size() - head - tail);
}

void SetKeyDownHandler(QLineEdit* box, std::function<bool(int)> handler) {
  box->installEventFilter(new KeyDownFilter(box, std::move(handler)));
}

void SetSearchKeys(QLineEdit* box, std::function<void()> up, std::function<void()> down, bool consumeAllKeyDowns) {
  SetKeyDownHandler(box, [up, down, consumeAllKeyDowns](int key) {
    if (key == Qt::Key_Up) up();
    if (key == Qt::Key_Down) down();
    // Enter and Esc still reach the window's default and cancel buttons, Tab moves on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab)
      return false;
    return consumeAllKeyDowns || key == Qt::Key_Up || key == Qt::Key_Down;
  });
}

void DigitsOnly(QLineEdit* box, int maxDigits) {
  maxDigits = qMax(1, maxDigits);
  SetRule(box, [maxDigits](const QString& text, const QString& added) {
    if (!std::all_of(text.begin(), text.end(), IsAsciiDigit))
      return QStringLiteral("Здесь вводится целое число: «%1» не принято.").arg(added.isEmpty() ? text : added);
    if (text.size() > maxDigits)
      return QStringLiteral("Здесь помещается не более %1 %2: «%3» не принято.")
          .arg(maxDigits)
          .arg(DigitsWord(maxDigits), text);
    return QString();
  });
}

void DecimalPointOnly(QLineEdit* box) {
  new CommaAsPoint(box);
  SetRule(box, [](const QString& text, const QString& added) {
    int separators = 0;
    for (const QChar c : text) {
      if (c == u'.' || c == u',') ++separators;
      else if (!IsAsciiDigit(c)) separators = 2;
    }
    if (separators <= 1) return QString();
    return QStringLiteral("Здесь вводится число — цифры и одна точка или запятая: «%1» не принято.")
        .arg(added.isEmpty() ? text : added);
  });
}

}  // namespace platform
