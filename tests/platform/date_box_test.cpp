#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/date_box.h"
#include "tests/support/app_fixture.h"

namespace {

const QDate kStart(2023, 3, 15);

void Click(QWidget* w, const QPoint& at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// A date box in a dialog with a default button, as the windows have them, with the focus
// in the box and the day selected, as after a click in it.
class DateBoxTest : public ::testing::Test {
 public:
  void SetUp() override {
    box_ = new QDateEdit(kStart, &window_);
    platform::SetUpDateBox(box_);
    platform::OnDateFinished(box_, [this](platform::DateFinish how) { finished_.push_back(how); });
    other_ = new QLineEdit(&window_);
    auto* button = new QPushButton(QStringLiteral("OK"), &window_);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, [this] { ++defaultButton_; });
    window_.show();
    QApplication::setActiveWindow(&window_);
    Start(kStart);
  }

  void Start(const QDate& date) {
    box_->setDate(date);
    box_->setFocus();
    QCoreApplication::processEvents();
    box_->setSelectedSection(QDateTimeEdit::DaySection);
    messages_.Clear();
    finished_.clear();
    defaultButton_ = 0;
  }

  QLineEdit* Text() const { return box_->findChild<QLineEdit*>(); }

  // Digits and points as the keyboard sends them.
  void Type(const QString& keys) {
    for (const QChar c : keys) {
      const int code = c == u'.' ? int(Qt::Key_Period) : c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.toUpper().unicode());
      Key(box_, code, QString(c));
    }
  }

  void Leave() {
    other_->setFocus();
    QCoreApplication::processEvents();
  }

  // What the user was told: refusals reach the message function from the event loop.
  QStringList Told() {
    QCoreApplication::processEvents();
    QStringList texts;
    for (const platform::MessageCall& m : messages_.Calls()) {
      EXPECT_EQ(m.caption, "Ошибка");
      EXPECT_EQ(m.icon, platform::MsgIcon::Error);
      texts << m.text;
    }
    return texts;
  }

  // Declared before the window, which calls back into them as it goes.
  testsupport::MessageRecorder messages_;
  std::vector<platform::DateFinish> finished_;
  int defaultButton_ = 0;
  QDialog window_;
  QDateEdit* box_ = nullptr;
  QLineEdit* other_ = nullptr;
};

const QString kRange = QStringLiteral("не принята: дата должна быть в пределах с 01.01.2000 по 31.12.2099.");

TEST_F(DateBoxTest, ATypedDateThatIsNoDateIsRefusedAndTheBoxKeepsItsDate) {
  struct Case {
    const char* typed;  // from the day on, then Enter
    QString message;
  } cases[] = {
      {"29022023", "Дата «29.02.2023» не существует."},
      {"29.02.2023", "Дата «29.02.2023» не существует."},
      {"31042024", "Дата «31.04.2024» не существует."},
      {"99999999", "Дата «09.09.9999» " + kRange},  // a day or month 9 is 09, as ever
      {"99.99.9999", "Дата «09.09.9999» " + kRange},
      {"01011999", "Дата «01.01.1999» " + kRange},
      {"01012100", "Дата «01.01.2100» " + kRange},
      {"00012024", "Дня «00» не бывает: день месяца — от 01 до 31."},
      {"32", "Дня «32» не бывает: день месяца — от 01 до 31."},
      {"1513", "Месяца «13» не бывает: месяц — от 01 до 12."},
      {"150320", "Дата «15.03.20» введена не полностью."},
      {"1a", "Дата вводится цифрами в виде ДД.ММ.ГГГГ: «a» не принято."},
      {"15032024" "5", "Дата вводится цифрами в виде ДД.ММ.ГГГГ: «5» не принято."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Start(kStart);
    Type(QString::fromLatin1(c.typed));
    Key(box_, Qt::Key_Return, "\r");
    EXPECT_EQ(Told(), QStringList{c.message});
    // Back at the date before the typing; nothing typed after the refusal was taken.
    EXPECT_EQ(box_->date(), kStart);
    EXPECT_EQ(box_->text(), "15.03.2023");
    EXPECT_TRUE(finished_.empty());
    EXPECT_EQ(defaultButton_, 0);  // Enter went no further
  }
}

TEST_F(DateBoxTest, ATypedDateIsTakenAsTypedAndTheDateFollowsTheText) {
  struct Case {
    QDate start;
    const char* typed;  // from the day on
    QDate date;
  } cases[] = {
      {kStart, "15032024", {2024, 3, 15}},
      {kStart, "29022024", {2024, 2, 29}},  // the box showed 2023 while 29.02 was typed
      {{2024, 4, 15}, "31052024", {2024, 5, 31}},  // and April while 31 was typed
      {kStart, "5032024", {2024, 3, 5}},
      {kStart, "1.3.2024", {2024, 3, 1}},
      {kStart, "15.03.2024", {2024, 3, 15}},  // the point after a day typed whole is no step on
      {kStart, "3110", {2023, 10, 31}},
      {kStart, "01012000", {2000, 1, 1}},
      {kStart, "31122099", {2099, 12, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Start(c.start);
    Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(box_->date(), c.date);  // before Enter, as the windows may read it
    Key(box_, Qt::Key_Return, "\r");
    EXPECT_EQ(box_->date(), c.date);
    EXPECT_EQ(box_->text(), c.date.toString("dd.MM.yyyy"));
    EXPECT_TRUE(Told().isEmpty()) << Told().join("; ").toStdString();
    EXPECT_EQ(finished_, std::vector{platform::DateFinish::Enter});
    EXPECT_EQ(defaultButton_, 1);
  }
  // The whole text selected: the digits go into the day and on, as typed after a click.
  Start(kStart);
  Text()->selectAll();
  Type("01022024");
  EXPECT_EQ(box_->date(), QDate(2024, 2, 1));
}

TEST_F(DateBoxTest, PastedTextAndTextSetInTheBoxAreJudgedAlike) {
  enum How { Paste, SetText };
  struct Case {
    How how;
    const char* text;
    bool enter;  // finished with Enter, or by leaving the box
    QDate date;  // afterwards
    QString message;
  } cases[] = {
      {Paste, "29.02.2023", true, kStart, "Дата «29.02.2023» не существует."},
      {Paste, "29.02.2024", true, {2024, 2, 29}, ""},
      {Paste, "99.99.9999", true, kStart, "Дата «99.99.9999» не существует."},
      {Paste, "99999999", false, kStart, "Дата вводится цифрами в виде ДД.ММ.ГГГГ: «99999999» не принято."},
      {Paste, "2024-02-29", false, kStart, "Дата вводится цифрами в виде ДД.ММ.ГГГГ: «2024-02-29» не принято."},
      {Paste, "01.01.1999", false, kStart, "Дата «01.01.1999» " + kRange},
      {SetText, "29.02.2023", true, kStart, "Дата «29.02.2023» не существует."},
      {SetText, "31.04.2024", false, kStart, "Дата «31.04.2024» не существует."},
      {SetText, "01.01.2100", false, kStart, "Дата «01.01.2100» " + kRange},
      {SetText, "00.01.2024", true, kStart, "Дата «00.01.2024» не существует."},
      {SetText, "05.06.2024", false, {2024, 6, 5}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how == Paste ? "pasted " : "set ") + c.text);
    Start(kStart);
    if (c.how == Paste) {
      Text()->selectAll();
      QApplication::clipboard()->setText(QString::fromLatin1(c.text));
      Text()->paste();
    } else {
      Text()->setText(QString::fromLatin1(c.text));
    }
    if (c.enter) Key(box_, Qt::Key_Return, "\r");
    else Leave();
    EXPECT_EQ(Told(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(box_->date(), c.date);
    EXPECT_EQ(box_->text(), c.date.toString("dd.MM.yyyy"));
    // A refusal finishes nothing; a good date (or the box's own) finishes as usual.
    EXPECT_EQ(finished_.size(), c.message.isEmpty() ? 1u : 0u);
  }
}

TEST_F(DateBoxTest, StepsCaretMovesAndLeavingJudgeTheTypedDateFirst) {
  struct Case {
    const char* what;
    std::function<void(DateBoxTest*)> act;
  } cases[] = {
      {"Up", [](DateBoxTest*) {}},
      {"Down", [](DateBoxTest*) {}},
      {"PageUp", [](DateBoxTest*) {}},
      {"Left", [](DateBoxTest*) {}},
      {"Home", [](DateBoxTest*) {}},
      {"a click in the day", [](DateBoxTest* t) { Click(t->Text(), QPoint(3, t->Text()->height() / 2)); }},
      {"the box left", [](DateBoxTest* t) { t->Leave(); }},
  };
  const std::map<std::string, int> keys = {
      {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"PageUp", Qt::Key_PageUp}, {"Left", Qt::Key_Left}, {"Home", Qt::Key_Home}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(kStart);
    Type("160420");  // 16.04 and half a year
    if (keys.count(c.what)) Key(box_, keys.at(c.what));
    else c.act(this);
    EXPECT_EQ(Told(), QStringList{"Дата «16.04.20» введена не полностью."});
    EXPECT_EQ(box_->date(), kStart);
    EXPECT_TRUE(finished_.empty());  // no Left for the box left with a refused date
  }
  // A good date is taken first, then stepped from (the year, which the typing moved on to).
  Start(kStart);
  box_->setSelectedSection(QDateTimeEdit::MonthSection);
  Type("05");
  Key(box_, Qt::Key_Up);
  EXPECT_EQ(box_->date(), QDate(2024, 5, 15));
  EXPECT_TRUE(Told().isEmpty());
}

TEST_F(DateBoxTest, AClickThatTakesTheFocusFromARefusedDateDoesNothingElse) {
  auto* button = window_.findChild<QPushButton*>();
  // A click as the window system brings it: the focus goes to the button, then the press.
  const auto click = [button] {
    button->setFocus(Qt::MouseFocusReason);
    Click(button, QPoint(button->width() / 2, button->height() / 2));
  };
  Type("160420");
  click();
  EXPECT_EQ(Told(), QStringList{"Дата «16.04.20» введена не полностью."});
  EXPECT_EQ(box_->date(), kStart);
  EXPECT_EQ(defaultButton_, 0);
  EXPECT_TRUE(finished_.empty());
  // Told, the user clicks again; and a good date typed goes with the click.
  click();
  EXPECT_EQ(defaultButton_, 1);
  Start(kStart);
  ASSERT_TRUE(box_->hasFocus());
  Type("16042024");
  click();
  EXPECT_EQ(defaultButton_, 1);
  EXPECT_EQ(box_->date(), QDate(2024, 4, 16));
  EXPECT_EQ(finished_, std::vector{platform::DateFinish::Left});
}

TEST_F(DateBoxTest, AHalfTypedDateWaitsWhileAnotherWindowHasTheFocus) {
  Type("1604");
  Type("20");
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(box_, &away);
  EXPECT_EQ(box_->text(), "16.04.20");
  EXPECT_TRUE(Told().isEmpty());
  Type("24");
  EXPECT_EQ(box_->date(), QDate(2024, 4, 16));
  EXPECT_TRUE(Told().isEmpty());
}

TEST_F(DateBoxTest, AWindowClosedOnAHalfTypedDateLeavesTheDateWithoutAWord) {
  Type("160420");  // 16.04 was whole while the year was not
  window_.hide();
  EXPECT_EQ(box_->date(), kStart);
  EXPECT_TRUE(Told().isEmpty());
}

TEST_F(DateBoxTest, TheCalendarAndTheProgramSetDatesAsBefore) {
  QCalendarWidget* calendar = box_->calendarWidget();
  EXPECT_EQ(calendar->minimumDate(), platform::kFirstDate);
  EXPECT_EQ(calendar->maximumDate(), platform::kLastDate);
  QWidget* popup = calendar->window();
  popup->show();
  QWidget* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
  ASSERT_NE(days, nullptr);
  Key(days, Qt::Key_Right);
  Key(days, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(box_->date(), kStart.addDays(1));
  EXPECT_EQ(std::count(finished_.begin(), finished_.end(), platform::DateFinish::Calendar), 1);

  box_->setDate(QDate(2024, 2, 29));
  EXPECT_EQ(box_->date(), QDate(2024, 2, 29));
  EXPECT_TRUE(Told().isEmpty());
}

}  // namespace
