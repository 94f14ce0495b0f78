/*
 * Checks the journal window (Form1) over a fixed set of positions for 4 and 5 March in shifts 1
 * and 2. It covers shift switching, the day-off box, acceptance toggling, deletion with upkeep of
 * the h_tabel grid, error display, date entry through the calendar and the text box, the view-only
 * role, window layout and the Russian locale. Synthetic key and mouse events go through
 * QCoreApplication::sendEvent. platform::StatementCount checks when the journal re-reads the
 * database. In h_tabel, d4 and d5 hold worker 101's hours for 4 and 5 March.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include "db/data_module.h"
#include "journal/journal_window.h"
#include "journal/position_window.h"
#include "tests/support/app_fixture.h"

namespace {

// Monday 4 March 2024; Saturday 9 March 2024.
const QDate kMonday(2024, 3, 4);
// Saturday has no positions, so it also serves as the empty journal.
const QDate kSaturday(2024, 3, 9);

// Two workers (one with a hostile name), a product, an operation type, a priced operation,
// and positions on 4 and 5 March in shifts 1 and 2.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 2.5);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех'),
  (102, 'Д''Артаньян \ ''; drop table x; --', 'цех');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok, vvod) values
  (1, '2024-03-04', 1, 101, 100, 100, 2.5, 10, 1, 0, 4, 0, 'да', '2024-03-04'),
  (2, '2024-03-04', 1, 101, 100, 100, 2.5, 4, 0, 0, 3, 0, 'no', '2024-03-04'),
  (3, '2024-03-05', 1, 101, 100, 100, 2.5, 6, 0, 0, 8, 0, 'ok', '2024-03-05'),
  (4, '2024-03-04', 2, 102, 100, 100, 2.5, 7, 0, 0, 6, 0, 'no', '2024-03-04');
insert into accounts_dep.h_tabel(w_id, smena, month, year, d4, d5) values (101, 1, 3, 2024, 7, 8);
)sql";

// The journal opens on Monday after the fixture is loaded, so Smena1 starts with positions 1 and
// 2.
class JournalTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
    OpenJournal(kMonday);
  }
  // Setting the date alone does not re-read; DateTCloseUp is the step that reads the journal for
  // the new date.
  void GoTo(const QDate& d) {
    Form1->DateT->setDate(d);
    Form1->DateTCloseUp();
  }
  // Sends both press and release, the way a real keystroke arrives.
  static void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
  }
  // Sends press and release, and a double-click event after them when twice is set; a release
  // carries no held buttons.
  static void Click(QWidget* w, const QPoint& at, bool twice = false) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
      if (t == QEvent::MouseButtonDblClick && !twice) break;
      QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                    t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(w, &e);
    }
  }
  // The date parameter of the shift-1 query shows which date the journal last read, whatever the
  // date box now shows.
  QDate ReadDate() { return DataModule6->Smena1->ParamByName("data")->Value.toDate(); }
  // Reads the acceptance mark straight from the table, bypassing the journal's cached rows.
  QString Ok(int id) {
    platform::TADOQuery q(nullptr, QStringLiteral("select ok from accounts_dep.smena where id=%1").arg(id));
    q.Open();
    return q.FieldByName("ok").AsString();
  }
};

}  // namespace

// Shift 1 shows positions 1 and 2. Switching to shift 2 runs no statement, because each shift has
// its own data set (Smena2 here) already read. The grid shows the shift-2 worker's name, with
// quote, backslash and SQL text, verbatim. The chosen shift button turns bold on green.
TEST_F(JournalTest, ShowsTheShiftOfTheDateAndSwitchesShiftsWithoutReRead) {
  ASSERT_EQ(Form1->DBGrid2->model()->rowCount(), 2);
  EXPECT_EQ(Form1->DBGrid2->CellText(0, "fio"), "Иванов И.И.");
  EXPECT_EQ(Form1->DBGrid2->CellText(0, "summa"), "22,50");  // (10-1)*2.5
  EXPECT_EQ(Form1->DBGrid2->CellText(0, "nmn"), "Готовая продукция");

  platform::ResetStatementCount();
  Form1->RadioButton2->setChecked(true);
  EXPECT_EQ(platform::StatementCount(), 0);
  EXPECT_EQ(Form1->Shift, 2);
  EXPECT_EQ(Form1->DBGrid2->DataSet(), DataModule6->Smena2);
  ASSERT_EQ(Form1->DBGrid2->model()->rowCount(), 1);
  EXPECT_EQ(Form1->DBGrid2->CellText(0, "fio"), "Д'Артаньян \\ '; drop table x; --");
  EXPECT_TRUE(Form1->RadioButton2->font().bold());
  EXPECT_FALSE(Form1->RadioButton1->font().bold());
  EXPECT_EQ(Form1->RadioButton2->palette().color(QPalette::Window), QColor(0, 128, 0));

  // On 5 March only position 3 is in shift 1, and shift 2 is empty.
  GoTo(kMonday.addDays(1));
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 1);
  EXPECT_EQ(DataModule6->Smena2->RecordCount(), 0);
}

// A Saturday ticks the day-off box and draws it bold on red; going back to Monday unticks it and
// drops the bold.
TEST_F(JournalTest, WeekendDateChecksDayOff) {
  GoTo(kSaturday);
  EXPECT_TRUE(Form1->CBox1->isChecked());
  EXPECT_TRUE(Form1->CBox1->font().bold());
  EXPECT_EQ(Form1->CBox1->palette().color(QPalette::Window), QColor(255, 0, 0));
  GoTo(kMonday);
  EXPECT_FALSE(Form1->CBox1->isChecked());
  EXPECT_FALSE(Form1->CBox1->font().bold());
}

// A double click changes the mark of the current row in the database and keeps the cursor on that
// row. The accepted "да" becomes "no", drawn red, and "no" becomes "ok". The Foreman role changes
// nothing. On the empty Saturday journal the double click must pass with no row to act on.
TEST_F(JournalTest, DoubleClickTogglesAcceptanceExceptForTheForeman) {
  // Row 1 is position 1 ("да", accepted): drawn green.
  EXPECT_EQ(Form1->DBGrid2->CellStyle(0, "ok").foreground, QColor(0, 128, 0));
  EXPECT_TRUE(Form1->DBGrid2->CellStyle(0, "ok").bold);
  EXPECT_FALSE(Form1->DBGrid2->CellStyle(0, "fio").bold);
  Form1->DBGrid2DblClick();
  EXPECT_EQ(Ok(1), "no");
  EXPECT_EQ(DataModule6->Smena1->RecNo(), 1);
  EXPECT_EQ(Form1->DBGrid2->CellStyle(0, "ok").foreground, QColor(255, 0, 0));
  Form1->DBGrid2DblClick();
  EXPECT_EQ(Ok(1), "ok");

  Form1->JobRole = Role::Foreman;
  Form1->DBGrid2DblClick();
  EXPECT_EQ(Ok(1), "ok");

  // An empty journal: nothing to toggle.
  Form1->JobRole = Role::Full;
  GoTo(kSaturday);
  Form1->DBGrid2DblClick();
}

TEST_F(JournalTest, DeleteAskedNoChangesNothing) {
  messages_.Answer(platform::mrNo);
  Form1->Button3Click();
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Удалить позицию из списка?");
  EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Question);
  EXPECT_EQ(messages_.Calls()[0].buttons, platform::mbYes | platform::mbNo);
  // After "No" all four positions and the 7 hours of 4 March are still there.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena"), 4);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel"), 7);
}

// The day's hours are recomputed from the rows left: deleting position 1 (4 h) leaves d4 = 3 from
// position 2. Deleting that one too sets d4 to 0, keeps the grid row and leaves d5's 8 h of 5
// March untouched. With nothing listed, "Удалить" asks nothing.
TEST_F(JournalTest, DeleteRecomputesTheDayAndKeepsOtherDays) {
  messages_.Answer(platform::mrYes);
  Form1->Button3Click();  // position 1: 4 of the worker's 7 hours that day
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where id=1"), 0);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel"), 3);
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 1);

  messages_.Answer(platform::mrYes);
  Form1->Button3Click();  // the last position of the day
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel"), 0);
  EXPECT_EQ(Scalar("select d5 from accounts_dep.h_tabel"), 8);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 1);

  // Empty journal: no question at all.
  messages_.Clear();
  Form1->Button3Click();
  EXPECT_TRUE(messages_.Calls().empty());
}

// The date box already shows 5 March but the journal still lists 4 March, so the recomputed day
// must come from the deleted row's own date: d4 drops to 3 and d5 keeps 8.
TEST_F(JournalTest, DeleteRecomputesTheDayOfTheRowNotTheDateTypedSince) {
  Form1->DateT->setDate(kMonday.addDays(1));  // typed, the journal not re-read yet
  messages_.Answer(platform::mrYes);
  Form1->Button3Click();  // position 1 of 4 March
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where id=1"), 0);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel"), 3);
  EXPECT_EQ(Scalar("select d5 from accounts_dep.h_tabel"), 8);
}

// A refused grid update must undo the deletion too: two messages (the question, then the server
// error), position 1 still stored and d4 still 7.
TEST_F(JournalTest, DeleteWhoseGridUpkeepFailsKeepsThePosition) {
  Sql(testsupport::RefuseWrites("accounts_dep.h_tabel", "update", "grid refused"));
  messages_.Answer(platform::mrYes);
  platform::RunGuarded([] { Form1->Button3Click(); });
  ASSERT_EQ(messages_.Calls().size(), 2u);
  EXPECT_TRUE(messages_.Calls()[1].text.contains("grid refused")) << messages_.Calls()[1].text.toStdString();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where id=1"), 1);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel"), 7);
}

// Worker 102 of shift 2 has no grid row, and deleting his position must not create one.
TEST_F(JournalTest, DeleteOfAWorkerWithoutGridRowLeavesHimWithoutOne) {
  Form1->RadioButton2->setChecked(true);
  messages_.Answer(platform::mrYes);
  Form1->Button3Click();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where id=4"), 0);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=102"), 0);
}

// The journal lists a position only while its operation exists: adding operation 101 with position
// 5 gives 3 rows, and deleting the operation drops the position from the list even though it stays
// in smena.
TEST_F(JournalTest, PositionWithoutItsOperationIsNotListed) {
  Sql("insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (101, 100, 100, 1, 3);"
      "insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok)"
      " values (5, '2024-03-04', 1, 101, 100, 101, 3, 1, 0, 0, 1, 0, 'no')");
  Form1->Button8Click();
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 3);
  Sql("delete from accounts_dep.oper where id=101");
  Form1->Button8Click();
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 2);
}

TEST_F(JournalTest, DatabaseErrorInAHandlerIsShownAndTheWindowGoesOn) {
  // With delete permission revoked for the role, the delete fails on the server; RunGuarded turns
  // the exception into an error message naming the table. The refresh afterwards must still work
  // and list both positions.
  Sql("revoke delete on accounts_dep.smena from tabel_role_full");
  messages_.Answer(platform::mrYes);
  platform::RunGuarded([] { Form1->Button3Click(); });
  ASSERT_EQ(messages_.Calls().size(), 2u);
  EXPECT_EQ(messages_.Calls()[1].icon, platform::MsgIcon::Error);
  EXPECT_TRUE(messages_.Calls()[1].text.contains("smena")) << messages_.Calls()[1].text.toStdString();
  Form1->Button8Click();
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 2);
}

// Moving through the calendar popup with the arrow keys runs no statement. Return closes the popup
// and reads the four shifts of 5 March once. Reopening and escaping on the same day reads nothing.
TEST_F(JournalTest, DateChosenInTheCalendarWithTheKeyboardReReadsTheJournal) {
  QCalendarWidget* calendar = Form1->DateT->calendarWidget();
  QWidget* popup = calendar->window();
  popup->show();
  // The day grid is the calendar's internal view widget, found by the object name Qt gives it; key
  // events must go to it for the arrows to move the selection.
  QWidget* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
  ASSERT_NE(days, nullptr);
  platform::ResetStatementCount();
  Key(days, Qt::Key_Right);  // 5 March
  Key(days, Qt::Key_Right);  // 6 March
  Key(days, Qt::Key_Left);   // 5 March
  QCoreApplication::processEvents();
  EXPECT_EQ(platform::StatementCount(), 0);  // moving in the calendar reads nothing yet
  Key(days, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(Form1->JournalDate(), kMonday.addDays(1));
  EXPECT_EQ(ReadDate(), kMonday.addDays(1));
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 1);  // position 3 of 5 March
  EXPECT_EQ(platform::StatementCount(), 4);          // the four shifts, once

  // Closed on the same day: nothing is read again.
  popup->show();
  Key(days, Qt::Key_Escape);
  popup->hide();
  QCoreApplication::processEvents();
  EXPECT_EQ(platform::StatementCount(), 4);
}

// A click between the day's digits followed by typing "05" edits the day in place without a read
// per keystroke. Enter, or moving focus out of the box, then reads 5 March once: four statements,
// one per shift. Both cases start from Monday so each read is a real date change.
TEST_F(JournalTest, DateTypedAfterAClickReReadsOnceWhenFinished) {
  struct Case {
    const char* what;
    std::function<void()> finish;
  } cases[] = {
      {"Enter", [] { Key(Form1->DateT, Qt::Key_Return); }},
      {"the box left", [] { Form1->Button8->setFocus(); }},
  };
  Form1->show();
  QCoreApplication::processEvents();
  for (const Case& c : cases) {
    GoTo(kMonday);
    Form1->DateT->setFocus();
    QCoreApplication::processEvents();
    auto* text = Form1->DateT->findChild<QLineEdit*>();
    text->setCursorPosition(1);  // a click in the day, between its digits
    // The click is placed one digit's width in from the left edge, inside the day section, so the
    // typed digits replace the day and not the month.
    Click(text, QPoint(3 + text->fontMetrics().horizontalAdvance(QStringLiteral("0")), text->height() / 2));
    QCoreApplication::processEvents();
    platform::ResetStatementCount();
    Key(Form1->DateT, Qt::Key_0, "0");
    Key(Form1->DateT, Qt::Key_5, "5");
    EXPECT_EQ(Form1->DateT->text(), "05.03.2024") << c.what;
    EXPECT_EQ(platform::StatementCount(), 0) << c.what;  // not per keystroke
    c.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(ReadDate(), kMonday.addDays(1)) << c.what;
    EXPECT_EQ(DataModule6->Smena1->RecordCount(), 1) << c.what;
    EXPECT_EQ(platform::StatementCount(), 4) << c.what;
  }
  Form1->hide();
}

// For all 12 ordered pairs of shift buttons, only the checked one has white text, a style sheet
// and a bold font. The button just left must return to the window's text colour with an empty
// style sheet, or it would stay white on the default background.
TEST_F(JournalTest, TheShiftButtonJustLeftIsReadable) {
  const QColor text = Form1->palette().color(QPalette::WindowText);
  QRadioButton* buttons[] = {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4};
  for (int from = 0; from < 4; ++from) {
    for (int to = 0; to < 4; ++to) {
      if (from == to) continue;
      buttons[from]->setChecked(true);
      buttons[to]->setChecked(true);
      for (int i = 0; i < 4; ++i) {
        const bool on = i == to;
        EXPECT_EQ(buttons[i]->palette().color(QPalette::WindowText), on ? QColor(Qt::white) : text)
            << from << "->" << to << " button " << i;
        EXPECT_EQ(buttons[i]->styleSheet().isEmpty(), !on) << from << "->" << to << " button " << i;
        EXPECT_EQ(buttons[i]->font().bold(), on);
      }
    }
  }
  // The day-off box gives its red back the same way.
  GoTo(kSaturday);
  GoTo(kMonday);
  // After a Saturday, the box's background is the window's own colour again, not a leftover red.
  EXPECT_EQ(Form1->CBox1->palette().color(QPalette::Window), Form1->palette().color(QPalette::Window));
}

// Sixty extra positions give 62 rows, enough for the grid to scroll at the tested window size. In
// view-only mode the scroll bar works but a click or double click leaves the current row and the
// acceptance mark as they were, and the grid takes no focus. With view-only off, one click on the
// last row makes it current: RecNo counts from 1, so it equals the row count.
TEST_F(JournalTest, TheViewingRoleScrollsTheGridButCannotChooseOrAccept) {
  QStringList values;
  for (int i = 0; i < 60; ++i)
    values << QStringLiteral("(%1, '2024-03-04', 1, 101, 100, 100, 2.5, 1, 0, 0, 1, 0, 'no', '2024-03-04')").arg(100 + i);
  Sql("insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok,"
      " vvod) values " + values.join(','));
  Form1->Button8Click();
  Form1->SetViewOnly(true);
  Form1->show();
  Form1->resize(1260, 500);
  // Showing the window makes it jump to today, so the date is set back to Monday after the events
  // are processed.
  QCoreApplication::processEvents();  // the window's activation shows today
  GoTo(kMonday);
  QCoreApplication::processEvents();
  ASSERT_EQ(Form1->DBGrid2->model()->rowCount(), 62);
  QTableView* grid = Form1->DBGrid2;
  EXPECT_TRUE(grid->isEnabled());
  ASSERT_TRUE(grid->verticalScrollBar()->isEnabled());
  ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());

  // A click and a double click on a row change neither the row nor its acceptance.
  const int before = DataModule6->Smena1->RecNo();
  const QRect last = grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, 0));
  Click(grid->viewport(), last.center(), true);
  QCoreApplication::processEvents();
  EXPECT_EQ(DataModule6->Smena1->RecNo(), before);
  Form1->DBGrid2DblClick();
  EXPECT_EQ(Ok(1), "да");
  EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);

  // Any other role clicks as before.
  Form1->SetViewOnly(false);
  Click(grid->viewport(), last.center());
  QCoreApplication::processEvents();
  EXPECT_EQ(DataModule6->Smena1->RecNo(), grid->model()->rowCount());
  Form1->hide();
}

// Dialogs of a fixed size offer no minimise and maximise boxes; the journal can be resized
// and its grid grows with it.
TEST_F(JournalTest, FixedDialogsHaveNoMinMaxBoxesAndTheJournalGridGrows) {
  // Form11 stands for a fixed-size dialog: it must keep its close box and offer neither minimise
  // nor maximise.
  Form11->show();
  EXPECT_FALSE(Form11->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(Form11->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(Form11->windowFlags() & Qt::WindowCloseButtonHint);
  Form11->hide();

  Form1->show();
  Form1->resize(1260, 500);
  QCoreApplication::processEvents();
  // The grid must grow in both width and height when the journal window grows.
  const QSize small = Form1->DBGrid2->size();
  Form1->resize(1400, 800);
  QCoreApplication::processEvents();
  EXPECT_GT(Form1->DBGrid2->width(), small.width());
  EXPECT_GT(Form1->DBGrid2->height(), small.height());
  Form1->hide();
}

// Whatever the workstation's locale (this binary also runs under LC_ALL=C), dates,
// calendars and numbers are shown the Russian way.
TEST_F(JournalTest, NumbersAndCalendarAreRussianOnAnyWorkstation) {
  // The Russian locale must apply to the calendar's month and day names, a week starting on
  // Monday, a decimal comma in the sums and dd.MM.yyyy dates, whatever locale the process was
  // started with.
  EXPECT_EQ(QLocale().language(), QLocale::Russian);
  EXPECT_EQ(Form1->DateT->calendarWidget()->locale().monthName(3, QLocale::LongFormat).left(4), "март");
  EXPECT_EQ(Form1->DateT->calendarWidget()->locale().dayName(1, QLocale::ShortFormat), "пн");
  EXPECT_EQ(Form1->DateT->calendarWidget()->firstDayOfWeek(), Qt::Monday);
  EXPECT_EQ(Form1->DBGrid2->CellText(0, "summa"), "22,50");
  EXPECT_EQ(Form1->DateT->text(), "04.03.2024");
}
