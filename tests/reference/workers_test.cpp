/*
 * Exercises the workers reference through its windows: the list (Form5) with its prefix search,
 * its picker modes reached through each opener, the edit window (Form2) with its department,
 * position and role lookups, and the hours dialog (Form132). Every test starts from the rows
 * seeded by kFixture, and closes of the list and the edit window are counted through their
 * finished signals. A modal window is driven by registering an OnModal handler before the call
 * that shows it. The handler plays the user and returns the window's modal result, which the
 * showing call then sees. Results are checked in the opener's fields, in the query behind the
 * list, and in the database read back with plain SQL.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "db/data_module.h"
#include "hours/hours_entry_window.h"
#include "journal/journal_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "reference/worker_edit_window.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"

namespace {

// The hostile name is stored with blanks around it, as an import might leave it.
const QString kHostile = QStringLiteral("Д'Артаньян \\ '; drop table x; --");

// Seeds four workers, three departments (one caption holding quotes), three positions and two
// roles. SQL doubles each quote, so row 104 holds kHostile with two blanks on each side, while 101
// and 102 share a prefix in different letter case. Tests that count persons start from these 4
// rows.
const char* kFixture = R"sql(
insert into accounts_dep.person(id, fio, s_staffpos_hl) values
  (101, 'Иванов И.И.', 'Цех 1'),
  (102, 'иванова А.П.', 'Цех 1'),
  (103, 'Петров П.С.', 'Цех 2'),
  (104, '  Д''Артаньян \ ''; drop table x; --  ', 'Цех 2');
insert into cmn_department.department(id, s_caption) values (201, 'Цех 1'), (202, 'Цех 2'), (203, 'Отдел ''ОТК''');
insert into hrms_staffpos.staffpos(id, s_caption) values (301, 'Слесарь'), (302, 'Маляр'), (303, 'Токарь');
insert into adm_role.roles(id, s_caption) values (401, 'Мастер'), (402, 'Кладовщик');
)sql";

// Each test gets these rows on top of the base fixture's setup; the helpers below wrap the base's
// OnModal for the list and read results back.
class WorkersTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    // The base setup runs before the seed rows are inserted and before the signal hookups below.
    AppTest::SetUp();
    Sql(kFixture);
    // finished is emitted on every close, whatever the result, so these counters count closes
    // only; tests reset them before the step they check.
    QObject::connect(Form5, &QDialog::finished, [this] { ++listClosed_; });
    QObject::connect(Form2, &QDialog::finished, [this] { ++editClosed_; });
  }

  // The query behind the list; Pick expects it to be open while the list is shown and closed again
  // once the opener returns.
  TADOQuery* Workers() { return DataModule6->Workers; }

  // Opens the list in a mode through the window that opens it so, with the user's part
  // played by `user`; the list's modal result.
  int Pick(int tag, std::function<void()> user) {
    // The handler must be registered before the opener runs, because the opener shows the list
    // modally and does not return until the handler has played the user's part.
    OnModal([this, user, tag](QDialog* w) {
      EXPECT_EQ(w, Form5);
      EXPECT_EQ(Form5->Tag, tag);
      EXPECT_TRUE(Workers()->Active());
      // Every picker mode is expected to turn Button2 into the default "Выбрать" button, hide
      // Button3 and show the search box.
      if (tag != TForm5::kBrowse) {
        EXPECT_EQ(Form5->Button2->text(), "Выбрать");
        EXPECT_TRUE(Form5->Button2->isDefault());
        EXPECT_TRUE(Form5->Button3->isHidden());
        // The auxiliary-worker opener leaves "Добавить" as it was.
        if (tag != TForm5::kAuxWorker) EXPECT_TRUE(Form5->Button1->isHidden());
        EXPECT_FALSE(Form5->Edit1->isHidden());
      }
      user();
      // Whatever the user part did (Button2Click to choose, Button4Click to leave) sets this
      // result, which is handed back to the opener.
      return Form5->ModalResult();
    });
    // Each mode is opened through the window that really uses it. An unknown tag fails the test
    // instead of silently opening nothing.
    switch (tag) {
      case TForm5::kBrowse: Form1->MenuWorkersClick(); break;
      case TForm5::kPositionWorker: Form11->Button3Click(); break;
      // The auxiliary opener reports whether a worker was taken; the flag is kept so tests can
      // check it after Pick returns.
      case TForm5::kAuxWorker: lastAuxTaken_ = Form11->PickAuxWorker(); break;
      case TForm5::kHoursWorker: Form24->PickWorker(); break;
      case TForm5::kPaintingPayee: Form33->PickWorker(); break;
      default: ADD_FAILURE() << tag;
    }
    // Leaving the list in any way must close its query again.
    EXPECT_FALSE(Workers()->Active());
    return Form5->ModalResult();
  }

  // Opens the list from the main menu; `user` plays the user's part in it.
  void Browse(std::function<void()> user) {
    // Browse mode keeps the add and delete buttons, so the picker checks made in Pick do not apply
    // here.
    OnModal([user](QDialog*) {
      user();
      return Form5->ModalResult();
    });
    Form1->MenuWorkersClick();
  }

  // Moves the list's current row to the worker with this id. A failed ASSERT only returns from
  // this helper, so the test goes on and later checks fail too.
  void Select(qlonglong id) { ASSERT_TRUE(Workers()->Locate("id", id)); }

  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString("<none>") : q.FieldByName(q.FieldNames().value(0)).AsString();
  }

  // Sends only a key press to the widget. The text is what a line edit would insert, so arrow keys
  // pass none and letters pass their character.
  static void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
  }

  // The vertical angle delta is in eighths of a degree: 120 is one wheel notch, and a negative
  // value scrolls down. The point (5, 5) lies inside the widget.
  static void Wheel(QWidget* w, int angle) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
  }

  // The number of times the list or the edit window has closed since setup or since the last reset
  // in a test.
  int listClosed_ = 0;
  int editClosed_ = 0;
  // The return value of the last PickAuxWorker call: true only when an auxiliary worker was taken.
  bool lastAuxTaken_ = false;
};

// Reads the id of every row (rows numbered from 1) and sorts the ids, so search results compare
// regardless of the list's order; an empty result gives an empty list.
QList<qlonglong> Ids(TADOQuery* q) {
  QList<qlonglong> ids;
  for (int r = 1; r <= q->RecordCount(); ++r) ids << q->FieldAt(r, "id").AsLargeInt();
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

// ---- the list and its search ----

TEST_F(WorkersTest, SearchKeepsWorkersWhoseNameStartsWithTheTextAsTyped) {
  // The list's query is opened without an opener; setting the search text alone filters it, with
  // no key press needed.
  Workers()->Open();
  struct Case {
    QString typed;
    QList<qlonglong> ids;
  } cases[] = {
      {"Ив", {101, 102}},        {"ив", {101, 102}},    {"ИВАНОВА", {102}},
      {"Иванов ", {101}},        {"  Д'", {104}},       {"Д'", {}},
      {"Ж", {}},                 {"", {101, 102, 103, 104}},
  };
  // The prefix match ignores letter case but keeps blanks. "Иванов " matches only 101, whose name
  // goes on after a blank, and "Д'" misses 104 because the stored name starts with two blanks; an
  // empty text shows all four.
  for (const Case& c : cases) {
    Form5->Edit1->setText(c.typed);
    EXPECT_EQ(Ids(Workers()), c.ids) << c.typed.toStdString();
  }

  // The search had to include the two leading blanks, yet the grid is expected to show the name
  // without them.
  Form5->Edit1->setText("  Д'А");
  EXPECT_EQ(Form5->DBGrid1->CellText(0, "fio"), kHostile);
  // The search stays in force when the list is read again, until the text changes.
  Workers()->Close();
  Workers()->Open();
  EXPECT_EQ(Ids(Workers()), QList<qlonglong>{104});
  // A picker opener clears the box, which shows everybody again.
  Workers()->Close();
  // Inside the picker the search box starts empty, so all 4 seeded workers are listed.
  Pick(1, [this] { EXPECT_EQ(Workers()->RecordCount(), 4); });
}

TEST_F(WorkersTest, ArrowKeysInTheSearchBoxMoveTheSelectionAndTypingStillSearches) {
  Workers()->Open();
  QLineEdit* box = Form5->Edit1;
  // Two presses of Down move from record 1 to record 3; the grid's zero-based row is 2.
  Key(box, Qt::Key_Down);
  Key(box, Qt::Key_Down);
  EXPECT_EQ(Workers()->RecNo(), 3);
  EXPECT_EQ(Form5->DBGrid1->currentIndex().row(), 2);
  Key(box, Qt::Key_Up);
  EXPECT_EQ(Workers()->RecNo(), 2);
  // A third Up press at the first record stays there instead of wrapping.
  Key(box, Qt::Key_Up);
  Key(box, Qt::Key_Up);
  EXPECT_EQ(Workers()->RecNo(), 1);

  // Letters still reach the box: "П" then "е" narrows the list to 103.
  Key(box, Qt::Key_P, "П");
  Key(box, Qt::Key_E, "е");
  EXPECT_EQ(box->text(), "Пе");
  EXPECT_EQ(Ids(Workers()), QList<qlonglong>{103});
  // Caret keys do nothing in the box; Backspace still erases.
  Key(box, Qt::Key_Left);
  Key(box, Qt::Key_Home);
  // After Left and Home the caret is still at 2, the end of "Пе".
  EXPECT_EQ(box->cursorPosition(), 2);
  Key(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "П");
}

// ---- the list as a picker ----

TEST_F(WorkersTest, PickerHandsTheTrimmedNameAndKeyToItsOpener) {
  struct Case {
    int tag;
    std::function<QString()> name;
    std::function<qlonglong()> id;
  } cases[] = {
      {1, [] { return Form11->Edit1->text(); }, [] { return Form11->pos_w_id; }},
      {24, [] { return Form24->Edit1->text(); }, [] { return Form24->sel_id_p; }},
      {33, [] { return Form33->Edit1->text(); }, [] { return Form33->PayeeId; }},
  };
  // For each of the three openers the list must reset Chosen when it opens and set it again on a
  // choice. The opener then gets the trimmed name and key 104 of the row found by the padded
  // search.
  for (const Case& c : cases) {
    Form5->Chosen = 1;  // left over from an earlier use
    const int result = Pick(c.tag, [&] {
      EXPECT_EQ(Form5->Chosen, 0);
      Form5->Edit1->setText("  Д'");
      Form5->Button2Click();
    });
    EXPECT_EQ(result, platform::mrOk) << c.tag;
    EXPECT_EQ(Form5->Chosen, 1) << c.tag;
    EXPECT_EQ(c.name(), kHostile) << c.tag;
    EXPECT_EQ(c.id(), 104) << c.tag;
  }
  EXPECT_EQ(listClosed_, 3);
  // A position pick leaves the auxiliary worker alone.
  EXPECT_EQ(Form11->aux_w_id, 0);
  // One modal per pick: choosing opened no dialog of its own.
  EXPECT_EQ(ModalCount(), 3);  // no other window was opened
}

TEST_F(WorkersTest, WithNoWorkerListedChoosingDoesNothingAndExitReportsNoneTaken) {
  // All five modes are run, browse (0) included: with an empty list, Button2 neither closes the
  // list, sets Chosen nor opens another modal, since ModalCount grows only by the list itself.
  for (int tag : {0, 1, 11, 24, 33}) {
    const int modals = ModalCount();
    listClosed_ = 0;
    Pick(tag, [&] {
      Form5->Edit1->setText("Жжж");
      Form5->Button2Click();
      EXPECT_EQ(listClosed_, 0) << tag;
      EXPECT_EQ(Form5->Chosen, 0) << tag;
      EXPECT_EQ(ModalCount(), modals + 1) << tag;
      Form5->Button4Click();
    });
    // Leaving with Button4 gives mrCancel and leaves every opener's id at 0.
    EXPECT_EQ(Form5->ModalResult(), platform::mrCancel) << tag;
    EXPECT_EQ(Form5->Chosen, 0) << tag;
  }
  EXPECT_EQ(Form11->pos_w_id, 0);
  EXPECT_EQ(Form11->aux_w_id, 0);
  EXPECT_EQ(Form24->sel_id_p, 0);
  EXPECT_EQ(Form33->PayeeId, 0);
}

TEST_F(WorkersTest, AuxiliaryWorkerIsTakenOnlyWithHoursAboveZero) {
  // Preset so the test can see that an auxiliary pick leaves the position worker untouched.
  Form11->pos_w_id = 555;
  Pick(11, [&] {
    Select(104);
    // Cancelled: the list stays open for another choice.
    OnModal([](QDialog* w) {
      EXPECT_EQ(w, Form132);
      // The dialog's label shows the name as stored, with its two blanks on each side, and its
      // hours box starts empty.
      EXPECT_EQ(Form132->Label1->text(), "  " + kHostile + "  ");
      EXPECT_EQ(Form132->Edit1->text(), "");
      Form132->Button2Click();
      return Form132->ModalResult();
    });
    Form5->Button2Click();
    EXPECT_EQ(Form5->Chosen, 0);
    EXPECT_EQ(listClosed_, 0);

    // Confirmed with an empty box: refused.
    OnModal([](QDialog*) {
      Form132->Button1Click();
      return Form132->ModalResult();
    });
    Form5->Button2Click();
    EXPECT_EQ(Form5->Chosen, 0);
    EXPECT_EQ(listClosed_, 0);
    // A cancelled dialog shows no message, so the refused empty box accounts for the only one.
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "Значение должно быть больше 0!");

    // Seven hours are accepted: the list closes once, and Form11 keeps the worker in aux_w_id with
    // hours 7.0, while its own name box stays empty.
    OnModal([](QDialog*) {
      Form132->Edit1->setText("7");
      Form132->Button1Click();
      return Form132->ModalResult();
    });
    Form5->Button2Click();
  });
  EXPECT_EQ(listClosed_, 1);
  EXPECT_EQ(Form5->Chosen, 1);
  EXPECT_EQ(Form11->aux_w_id, 104);
  EXPECT_DOUBLE_EQ(Form11->aux_hours, 7.0);
  EXPECT_EQ(Form11->pos_w_id, 555);
  EXPECT_EQ(Form11->Edit1->text(), "");
  EXPECT_TRUE(lastAuxTaken_);

  // Cancelled, then the list left with "Выход": nobody taken, the last worker kept.
  listClosed_ = 0;
  // Hours were typed but cancelled, then the list was left: nothing is taken, and the previous
  // worker with his 7 hours is kept.
  Pick(TForm5::kAuxWorker, [&] {
    Select(103);
    OnModal([](QDialog*) {
      Form132->Edit1->setText("3");
      Form132->Button2Click();
      return Form132->ModalResult();
    });
    Form5->Button2Click();
    EXPECT_EQ(listClosed_, 0);
    Form5->Button4Click();
  });
  EXPECT_FALSE(lastAuxTaken_);
  EXPECT_EQ(Form5->Chosen, 0);
  EXPECT_EQ(Form11->aux_w_id, 104);
  EXPECT_DOUBLE_EQ(Form11->aux_hours, 7.0);
}

// A choice made through the list without an opener (no picker running) is nobody's: the
// list writes nowhere and stays open.
TEST_F(WorkersTest, ChooseModeWithoutAnOpenerTakesNobody) {
  Workers()->Open();
  // Sets the picker tag without any opener being run, so a choice has nobody to hand the worker
  // to.
  Form5->Tag = TForm5::kPositionWorker;
  listClosed_ = 0;
  Form5->Button2Click();
  EXPECT_EQ(listClosed_, 0);
  EXPECT_EQ(Form5->Chosen, 0);
  EXPECT_EQ(Form11->pos_w_id, 0);
  // After a pick the opener's part is dropped again.
  Pick(TForm5::kHoursWorker, [this] {
    Select(101);
    Form5->Button2Click();
  });
  EXPECT_EQ(Form24->sel_id_p, 101);
  Workers()->Open();
  Form24->sel_id_p = 0;
  Form5->Button2Click();
  EXPECT_EQ(Form24->sel_id_p, 0);
  Workers()->Close();
}

// Leading zeros are accepted ("007" is 7, "0024" is 24), and 24 is the highest value allowed. A
// 21-digit number is refused as too many hours rather than failing, while decimals and signs are
// refused with the typed text quoted. Every refusal leaves mrCancel and one error box.
TEST_F(WorkersTest, HoursDialogAcceptsOnlyDigitsAndRefusesNoHoursOrMoreThanADay) {
  const QString none = "Значение должно быть больше 0!";
  const QString tooMany = "Время не может быть больше 24 ч.!";
  struct Case {
    QString text;
    int result;
    QString message;
  } cases[] = {{"", platform::mrCancel, none},     {"0", platform::mrCancel, none},
               {"000", platform::mrCancel, none},  {"12", platform::mrOk, ""},
               {"007", platform::mrOk, ""},        {"24", platform::mrOk, ""},
               {"0024", platform::mrOk, ""},       {"25", platform::mrCancel, tooMany},
               {"100000000000000000000", platform::mrCancel, tooMany},
               // Hours are whole: what is not a whole number is refused, never read as another.
               {"1,5", platform::mrCancel, "Часы вводятся целым числом: «1,5» не принято."},
               {"1.5", platform::mrCancel, "Часы вводятся целым числом: «1.5» не принято."},
               {"-3", platform::mrCancel, "Часы вводятся целым числом: «-3» не принято."}};
  for (const Case& c : cases) {
    messages_.Clear();
    Form132->Edit1->setText(c.text);
    Form132->Button1Click();
    EXPECT_EQ(Form132->ModalResult(), c.result) << c.text.toStdString();
    // An accepted value shows no message at all.
    if (c.result == platform::mrOk) {
      EXPECT_TRUE(messages_.Calls().empty()) << c.text.toStdString();
      continue;
    }
    ASSERT_EQ(messages_.Calls().size(), 1u) << c.text.toStdString();
    EXPECT_EQ(messages_.Calls()[0].text, c.message);
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  }

  // Typed keys that are no digits are refused, each with its message; digits go in.
  Form132->Edit1->clear();
  messages_.Clear();
  // Of the keys typed, only the two digits go in, giving "15". Each of the other three keys is
  // refused with its own message, in typing order.
  for (auto [key, text] : {std::pair{Qt::Key_1, "1"}, std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_Minus, "-"},
                           std::pair{Qt::Key_Comma, ","}, std::pair{Qt::Key_5, "5"}}) {
    Key(Form132->Edit1, key, text);
    QCoreApplication::processEvents();  // the user is told before the next key
  }
  EXPECT_EQ(Form132->Edit1->text(), "15");
  QStringList told;
  for (const platform::MessageCall& m : messages_.Calls()) told << m.text;
  EXPECT_EQ(told, (QStringList{"Здесь вводится целое число: «a» не принято.",
                               "Здесь вводится целое число: «-» не принято.",
                               "Здесь вводится целое число: «,» не принято."}));
}

// ---- browse mode ----

TEST_F(WorkersTest, ChangeClosesTheListWhetherSavedOrCancelled) {
  // In browse mode Button2 opens the edit window in change mode (Tag 2) for the current worker.
  // Whether that is saved or cancelled, the list closes with Chosen set to 1.
  for (bool save : {false, true}) {
    // A department added while the program runs is offered the next time.
    if (save) Sql("insert into cmn_department.department(id, s_caption) values (204, 'Склад')");
    listClosed_ = 0;
    Browse([&] {
      Select(103);
      OnModal([&](QDialog* w) {
        EXPECT_EQ(w, Form2);
        EXPECT_EQ(Form2->windowTitle(), "Изменение данных работника");
        EXPECT_EQ(Form2->Tag, 2);
        EXPECT_EQ(Form2->PersonId, 103);
        EXPECT_EQ(Form2->Edit1->text(), "Петров П.С.");
        // The department lookup is read again each time the window opens, so the row inserted in
        // the second round makes 4.
        EXPECT_EQ(Form2->LCB_department->count(), save ? 4 : 3);
        if (!save) {
          Form2->Button2Click();
          return Form2->ModalResult();
        }
        // The padded name is stored trimmed, and the chosen key 204 is stored as its caption
        // "Склад"; the count stays 4 because a change updates the row instead of inserting one.
        Form2->Edit1->setText(" Петров-Водкин П.С. ");
        Form2->LCB_department->SetKeyValue(204);
        Form2->Button1Click();
        return Form2->ModalResult();
      });
      Form5->Button2Click();
    });
    EXPECT_EQ(listClosed_, 1) << save;
    EXPECT_EQ(Form5->Chosen, 1) << save;
    EXPECT_FALSE(Workers()->Active());
  }
  EXPECT_EQ(Text("select fio || '|' || s_staffpos_hl from accounts_dep.person where id=103"),
            "Петров-Водкин П.С.|Склад");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person"), 4);
}

TEST_F(WorkersTest, AddingLeavesTheListOpenOnItsFirstRow) {
  // Text left from earlier is expected to be cleared by the add window.
  Form2->Edit1->setText("от прошлого раза");
  Browse([&] {
    Workers()->Last();
    OnModal([&](QDialog*) {
      EXPECT_EQ(Form2->windowTitle(), "Заведение данных нового работника");
      EXPECT_EQ(Form2->Tag, 1);
      EXPECT_EQ(Form2->Edit1->text(), "");
      Form2->Edit1->setText("Сидоров А.В.");
      Form2->Button1Click();
      return Form2->ModalResult();
    });
    // Adding keeps the list open: it now has 5 rows, and the current row goes back to the first
    // even though the last row was selected before.
    Form5->Button1Click();
    EXPECT_EQ(listClosed_, 0);
    EXPECT_EQ(Workers()->RecordCount(), 5);
    EXPECT_EQ(Workers()->RecNo(), 1);
    Form5->Button4Click();
  });
  EXPECT_EQ(Form5->Chosen, 0);
  // A new row gets an id of at least 10000 and, with no department chosen, reads back an empty
  // department.
  EXPECT_EQ(Text("select fio || '|' || s_staffpos_hl from accounts_dep.person where id>=10000"), "Сидоров А.В.|");
}

TEST_F(WorkersTest, DeleteAsksAndKeepsTheRowNumberOrTheNewLastRow) {
  Browse([&] {
    ASSERT_EQ(Workers()->RecordCount(), 4);
    Workers()->SetRecNo(2);
    const qlonglong second = Workers()->FieldByName("id").AsLargeInt();
    // Only the next question is answered No; later questions get the default answer, which here
    // deletes.
    messages_.Answer(platform::mrNo);
    Form5->Button3Click();
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "Удалить работника?");
    EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages_.Calls()[0].buttons, platform::mbYes | platform::mbNo);
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.person"), 4);

    Form5->Button3Click();  // answered Yes
    EXPECT_EQ(Scalar(QString("select count(*) from accounts_dep.person where id=%1").arg(second)), 0);
    EXPECT_EQ(Workers()->RecordCount(), 3);
    // Deleting row 2 of 4 keeps row number 2. Deleting the last of 3 rows then moves to the new
    // last row, which is again 2.
    EXPECT_EQ(Workers()->RecNo(), 2);

    Workers()->Last();
    Form5->Button3Click();
    EXPECT_EQ(Workers()->RecordCount(), 2);
    EXPECT_EQ(Workers()->RecNo(), 2);
    EXPECT_EQ(listClosed_, 0);

    // The hostile name goes like any other.
    Select(104);
    Form5->Button3Click();
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.person where id=104"), 0);
    // The worker is also gone from cmn_contractor.person, not only from the list's table.
    EXPECT_EQ(Scalar("select count(*) from cmn_contractor.person where id=104"), 0);
  });
}

TEST_F(WorkersTest, WorkerWithJournalPositionsOrHoursIsNotDeleted) {
  // A smena row references 101 and a fatigue row references 103, so the database refuses to delete
  // either of them.
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id) values ('2024-03-04', 1, 101, 7777, 7777);"
      "insert into accounts_dep.fatigue(id_p, id_o, d_date, cnt) values (103, 7777, '2024-03-04', 8);");
  Browse([&] {
    // The database refuses; the standard error box says why.
    for (qlonglong id : {101, 103}) {
      messages_.Clear();
      Select(id);
      // RunGuarded turns the raised error into the standard error box: the question comes first,
      // then the error.
      platform::RunGuarded([] { Form5->Button3Click(); });  // answered Yes
      ASSERT_EQ(messages_.Calls().size(), 2u) << id;
      EXPECT_EQ(messages_.Calls()[1].icon, platform::MsgIcon::Error);
      EXPECT_TRUE(messages_.Calls()[1].text.contains("удалить нельзя")) << messages_.Calls()[1].text.toStdString();
    }
  });
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person"), 4);
}

// ---- the edit window ----

TEST_F(WorkersTest, SavesTheTrimmedNameVerbatimAndTheDepartmentCaption) {
  struct Case {
    QString typed;
    QString stored;
    QVariant department;
    QString position;
  } cases[] = {
      {"  " + kHostile + "\t", kHostile, 203, "Отдел 'ОТК'"},
      {"Сидоров :data 100%1 %3", "Сидоров :data 100%1 %3", QVariant(), ""},
      {"Орлов\\' С.С.", "Орлов\\' С.С.", 201, "Цех 1"},
  };
  // The department lookup must be open, since the save writes the caption of the chosen key.
  Form2->department->Open();
  for (const Case& c : cases) {
    // Tag 1 inserts a row (read back by the highest id) and Tag 2 updates 102. The name is trimmed
    // of blanks and tabs but otherwise kept as typed, including ":data", "%1" and a backslash
    // before a quote; a null department is stored as an empty caption.
    for (int tag : {1, 2}) {
      editClosed_ = 0;
      Form2->Tag = tag;
      Form2->PersonId = 102;
      Form2->Edit1->setText(c.typed);
      Form2->LCB_department->SetKeyValue(c.department);
      Form2->Button1Click();
      EXPECT_EQ(editClosed_, 1) << tag << c.typed.toStdString();
      EXPECT_EQ(Form2->ModalResult(), platform::mrOk);
      const QString where = tag == 1 ? "id=(select max(id) from accounts_dep.person)" : "id=102";
      EXPECT_EQ(Text("select fio from accounts_dep.person where " + where), c.stored) << tag;
      EXPECT_EQ(Text("select s_staffpos_hl from accounts_dep.person where " + where), c.position) << tag;
    }
  }
  // Three cases with one insert each make 3 new rows, and worker 101 is untouched by the updates
  // to 102.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person"), 4 + 3);
  EXPECT_EQ(Text("select fio from accounts_dep.person where id=101"), "Иванов И.И.");
}

TEST_F(WorkersTest, EmptyNameOrDatabaseErrorKeepsTheEditWindowOpen) {
  Form2->Tag = 1;
  // A name that is empty or only blanks and tabs is refused with a message and adds no row.
  for (QString typed : {"", "  \t "}) {
    messages_.Clear();
    Form2->Edit1->setText(typed);
    Form2->Button1Click();
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "ФИО нужно заполнить!");
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  }
  // Taking away insert rights makes the save fail in the database. The error names the table, and
  // the edit window stays open.
  Sql("revoke insert on accounts_dep.person from tabel_role_full");
  messages_.Clear();
  Form2->Edit1->setText("Сидоров А.В.");
  platform::RunGuarded([] { Form2->Button1Click(); });
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_TRUE(messages_.Calls()[0].text.contains("person")) << messages_.Calls()[0].text.toStdString();
  EXPECT_EQ(editClosed_, 0);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person"), 4);
}

TEST_F(WorkersTest, DepartmentIsTheWorkersOwnWhileTheOtherLookupsKeepTheLastChoice) {
  // A worker whose stored department names none of the lookup's.
  Sql("insert into accounts_dep.person(id, fio, s_staffpos_hl) values (105, 'Орлов О.О.', 'Цех 9')");
  // A worker id of 0 means adding, which leaves the list open, so Button4 has to leave it. Any
  // other id selects that worker and changes him, which closes the list.
  auto edit = [&](std::function<void()> user, qlonglong worker) {
    Browse([&] {
      OnModal([&](QDialog*) {
        user();
        return Form2->ModalResult();
      });
      if (worker == 0) {
        Form5->Button1Click();
        Form5->Button4Click();
      } else {
        Select(worker);
        Form5->Button2Click();
      }
    });
  };
  // On first use all three lookups are empty and show 10 rows; the choices made here are what the
  // later checks expect.
  edit([] {
    for (auto* box : {Form2->LCB_department, Form2->LCB_staffpos, Form2->LCB_roles}) {
      EXPECT_EQ(box->Text(), "");
      EXPECT_EQ(box->maxVisibleItems(), 10);
    }
    Form2->Edit1->setText("Сидоров А.В.");
    Form2->LCB_department->SetKeyValue(202);
    Form2->LCB_staffpos->SetKeyValue(302);
    Form2->LCB_roles->SetKeyValue(401);
    Form2->Button1Click();
  }, 0);
  // Changing another worker shows his own department; saved unchanged, it stays his.
  edit([] {
    // The department shown is worker 101's own, while position and role keep the choice made in
    // the previous save.
    EXPECT_EQ(Form2->LCB_department->Text(), "Цех 1");
    EXPECT_EQ(Form2->LCB_staffpos->Text(), "Маляр");
    EXPECT_EQ(Form2->LCB_roles->Text(), "Мастер");
    Form2->Edit1->setText("Иванов И.И. (ст.)");
    Form2->Button1Click();
  }, 101);
  // A new worker starts with no department, whatever was chosen before.
  edit([] {
    EXPECT_EQ(Form2->LCB_department->Text(), "");
    Form2->Edit1->setText("Новиков Н.Н.");
    Form2->Button1Click();
  }, 0);
  edit([] {
    EXPECT_EQ(Form2->LCB_department->Text(), "Цех 2");
    Form2->Button2Click();
  }, 103);
  // A department the lookup does not know is shown as none and written back as it was.
  edit([] {
    EXPECT_EQ(Form2->LCB_department->Text(), "");
    Form2->Edit1->setText("Орлов О.П.");
    Form2->Button1Click();
  }, 105);
  EXPECT_EQ(Text("select s_staffpos_hl from accounts_dep.person where fio='Сидоров А.В.'"), "Цех 2");
  EXPECT_EQ(Text("select fio || '|' || s_staffpos_hl from accounts_dep.person where id=101"),
            "Иванов И.И. (ст.)|Цех 1");
  EXPECT_EQ(Text("select s_staffpos_hl from accounts_dep.person where fio='Новиков Н.Н.'"), "");
  EXPECT_EQ(Text("select fio || '|' || s_staffpos_hl from accounts_dep.person where id=105"), "Орлов О.П.|Цех 9");
}

TEST_F(WorkersTest, WheelMovesOnlyTheFocusedLookup) {
  Form2->staffpos->Open();
  Form2->roles->Open();
  // Activating the window puts the focus on the name box, so no lookup has focus yet.
  Form2->FormActivate();
  EXPECT_EQ(Form2->focusWidget(), Form2->Edit1);
  Wheel(Form2->LCB_staffpos, -120);
  EXPECT_EQ(Form2->LCB_staffpos->currentIndex(), -1);  // no lookup has the focus

  // Once the position lookup has the focus, a wheel turn over any part of the window moves that
  // lookup only, one row per notch. Here 0, then 1, and the two half notches reach 2, the last of
  // the three positions.
  Form2->LCB_staffpos->setFocus();
  Wheel(Form2->Edit1, -120);
  EXPECT_EQ(Form2->LCB_staffpos->currentIndex(), 0);
  Wheel(Form2->LCB_roles, -120);  // over another lookup: still the focused one moves
  Wheel(Form2, -60);
  Wheel(Form2, -60);  // two half notches make one
  EXPECT_EQ(Form2->LCB_staffpos->currentIndex(), 2);
  EXPECT_EQ(Form2->LCB_roles->currentIndex(), -1);
  Wheel(Form2->Button1, -120);  // past the last row: stays
  EXPECT_EQ(Form2->LCB_staffpos->currentIndex(), 2);
  // Two notches up from index 2 reach the first row, whose id becomes the lookup's key.
  Wheel(Form2->Edit1, 240);
  EXPECT_EQ(Form2->LCB_staffpos->currentIndex(), 0);
  EXPECT_EQ(Form2->LCB_staffpos->KeyValue(), Form2->staffpos->FieldAt(1, "id").Value());
}
