/*
 * Works the nomenclature-group list (Form26) and its edit window (Form29) as the journal menu and
 * the Form24 picker open them. The data is the fixture rows in the classifier, goods, shift and
 * fatigue tables. Each modal window is answered by a callback queued with OnModal before the call
 * that opens it; the callback checks what the window shows, types input and returns the modal
 * result. messages_ records every message box, so the tests check texts, captions, icons and
 * buttons, and the fixture's product, shift and hours rows are what make some deletes refused.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "db/data_module.h"
#include "hours/hours_entry_window.h"
#include "journal/journal_window.h"
#include "platform/sql_quote.h"
#include "reference/nomenclature_group_edit_window.h"
#include "reference/nomenclature_groups_window.h"
#include "tests/support/app_fixture.h"

namespace {

// Holds an apostrophe, a backslash, a semicolon, a line-comment marker and a %2 placeholder. The
// tests expect the database to hold exactly this text, compared through QuotedStr.
const QString kHostile = QStringLiteral("Д'Артаньян \\ '; drop table x; -- %2");

// Groups in name order with the reserved "Служебные": Корпуса (a product, its positions and
// hours), Крышки (not in use), Опоры (stored with blanks; hours only), Пружины, Служебные,
// Стойки. A level-1 entry is not a group.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values
  (100, 'Корпуса', 0), (101, 'Крышки', 1), (102, 'Опоры  ', 0), (103, 'Пружины', 0), (104, 'Стойки', 0);
insert into cmn_classifier.item(id, id_level, s_caption, b_excluded) values (105, 1, 'Изделия', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_class_item) values (100, 'КП-12', 100);
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, kol_vo) values ('2024-03-04', 1, 1, 100, 7777, 5);
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, cnt) values
  (1, 7777, 100, '2024-03-04', 3, 2024, 8), (1, 7778, 102, '2024-03-05', 3, 2024, 4);
)sql";

// AppTest::SetUp runs first, so the fixture goes into the database the application windows use.
class GroupsTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
  }

  // Form26's query behind the list grid. Its RecNo counts from 1 while grid rows count from 0:
  // RecNo 3 is Опоры, shown on grid row 2.
  TADOQuery* Item() { return Form26->item; }

  // The list opened from the journal's menu; play() acts while it is shown.
  void Browse(const std::function<void()>& play) {
    // Queued before MenuGroupsClick because that click opens Form26 modally; returning mrCancel
    // closes it once play() is done.
    OnModal([play](QDialog* w) {
      EXPECT_EQ(w, Form26);
      play();
      return int(platform::mrCancel);
    });
    Form1->MenuGroupsClick();
  }

  // The next edit window: checks what the list put into it, types the name, sets the mark, saves.
  struct Edit {
    // The Tag the list sets on Form29: 1 when adding and 2 when changing, as the tests use it.
    int tag;
    QString shown;
    bool shownExcluded;
    QString typed;
    bool excluded;
  };
  void Expect(const Edit& e, bool* closed) {
    OnModal([e, closed](QDialog* w) {
      EXPECT_EQ(w, Form29);
      EXPECT_EQ(Form29->Tag, e.tag);
      EXPECT_EQ(Form29->Edit1->text(), e.shown);
      EXPECT_EQ(Form29->CheckBox1->isChecked(), e.shownExcluded);
      // Clears any earlier result so that ModalResult afterwards comes only from Button1Click, and
      // stays 0 when the save is refused.
      Form29->setResult(0);
      Form29->Edit1->setText(e.typed);
      Form29->CheckBox1->setChecked(e.excluded);
      Form29->Button1Click();
      *closed = Form29->ModalResult() == platform::mrOk;
      return Form29->ModalResult();
    });
  }

  void SelectId(int id) { ASSERT_TRUE(Item()->Locate("id", id)) << id; }
  // The expected six are the five fixture groups and the reserved Служебные; entry 105 at level 1
  // is left out.
  qlonglong Groups() { return Scalar("select count(*) from cmn_classifier.item where id_level=2"); }
  qlonglong Exists(int id) { return Scalar(QStringLiteral("select count(*) from cmn_classifier.item where id=%1").arg(id)); }
};

}  // namespace

// The saved name loses its outer blanks, " Опоры литые " becoming 'Опоры литые', while kHostile is
// stored unchanged.
TEST_F(GroupsTest, ChangeWritesNameAndMarkVerbatimAndStaysOnTheRow) {
  Browse([&] {
    ASSERT_EQ(Item()->RecordCount(), 6);
    // s_excl shows "V" for a group marked not in use and nothing otherwise.
    EXPECT_EQ(Form26->DBGrid1->CellText(1, "s_caption"), "Крышки");
    EXPECT_EQ(Form26->DBGrid1->CellText(1, "s_excl"), "V");
    EXPECT_EQ(Form26->DBGrid1->CellText(0, "s_excl"), "");

    // A search in the list finds groups not in use too.
    Form26->Edit1->setText("кр");
    ASSERT_EQ(Item()->RecordCount(), 1);
    Form26->Edit1->clear();
    ASSERT_EQ(Item()->RecordCount(), 6);

    bool closed = false;
    Item()->SetRecNo(3);  // Опоры
    // The box shows "Опоры" although the stored caption has trailing blanks.
    Expect({2, "Опоры", false, " Опоры литые ", true}, &closed);
    Form26->Button3Click();
    EXPECT_TRUE(closed);
    EXPECT_EQ(Scalar("select count(*) from cmn_classifier.item where id=102 and s_caption='Опоры литые' "
                     "and b_excluded=1 and id_level=2"),
              1);
    // After the save the list is on the same record number.
    EXPECT_EQ(Item()->RecNo(), 3);
    EXPECT_EQ(Form26->DBGrid1->CellText(2, "s_excl"), "V");

    Item()->SetRecNo(2);  // Крышки, not in use
    Expect({2, "Крышки", true, kHostile, false}, &closed);
    emit Form26->DBGrid1->DblClick();  // a double click acts as the button
    EXPECT_TRUE(closed);
    EXPECT_EQ(Scalar("select count(*) from cmn_classifier.item where id=101 and b_excluded=0 and s_caption=" +
                     platform::QuotedStr(kHostile)),
              1);
    EXPECT_EQ(Item()->RecNo(), 2);
  });
  EXPECT_TRUE(messages_.Calls().empty());
  EXPECT_EQ(Groups(), 6);
  // Closing the list closes its query.
  EXPECT_FALSE(Item()->Active());
}

TEST_F(GroupsTest, AddMakesAListedGroupKeepsTheMarkAndRefusesAnEmptyName) {
  Browse([&] {
    Item()->SetRecNo(4);
    // Leftovers from an earlier edit: adding clears the name but keeps the mark, which is why
    // shownExcluded is true below.
    Form29->Edit1->setText("left from before");
    Form29->CheckBox1->setChecked(true);  // the mark stays as it was last left

    // Starts true so that a refusal has to set it false.
    bool closed = true;
    Expect({1, "", true, "   ", true}, &closed);
    Form26->Button2Click();
    EXPECT_FALSE(closed);
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "Все поля должны быть заполнены!");
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Groups(), 6);

    messages_.Clear();
    Expect({1, "", true, "  Абажуры  ", true}, &closed);
    Form26->Button2Click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages_.Calls().empty());
    EXPECT_EQ(Scalar("select count(*) from cmn_classifier.item where s_caption='Абажуры' and b_excluded=1 "
                     "and id_level=2"),
              1);
    ASSERT_EQ(Item()->RecordCount(), 7);
    // Абажуры sorts first, yet the list stays on record number 4 rather than following the new
    // row.
    EXPECT_EQ(Form26->DBGrid1->CellText(0, "s_caption"), "Абажуры");
    EXPECT_EQ(Form26->DBGrid1->CellText(0, "s_excl"), "V");
    EXPECT_EQ(Item()->RecNo(), 4);
  });
}

// Id 100 has a product, a shift row and hours, but the product refusal is the one shown.
TEST_F(GroupsTest, DeleteIsRefusedWhileProductsOrHoursUseTheGroup) {
  struct Case {
    int id;
    const char* refusal;
  } cases[] = {
      {100, "В номенклатурной группе есть изделия."},   // products first, though hours and positions too
      {102, "В номенклатурной группе есть операции."},  // hours only
  };
  Browse([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      messages_.Clear();
      SelectId(c.id);
      Form26->Button1Click();
      // A single message means the refusal comes without the delete question first.
      ASSERT_EQ(messages_.Calls().size(), 1u);  // refused without asking
      EXPECT_EQ(messages_.Calls()[0].text, QString::fromUtf8(c.refusal));
      EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
      EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
      EXPECT_EQ(Exists(c.id), 1);
    }
  });
}

TEST_F(GroupsTest, DeleteAsksThenReReadsTheListOnTheSameRow) {
  Browse([&] {
    Item()->SetRecNo(4);  // Пружины
    // Added after the list was read, so it appears only once the list is read again.
    Sql("insert into cmn_classifier.item(id, s_caption, b_excluded) values (106, 'Штоки', 0)");
    // Only this delete is answered No; the later clicks get Yes.
    messages_.Answer(platform::mrNo);
    Form26->Button1Click();
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "Удалить позицию из списка?");
    EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages_.Calls()[0].buttons, platform::mbYes | platform::mbNo);
    EXPECT_EQ(Exists(103), 1);
    EXPECT_EQ(Item()->RecordCount(), 7);  // re-read: the group added meanwhile is listed
    EXPECT_EQ(Item()->RecNo(), 4);

    Form26->Button1Click();  // answered Yes
    EXPECT_EQ(Exists(103), 0);
    ASSERT_EQ(Item()->RecordCount(), 6);
    EXPECT_EQ(Item()->RecNo(), 4);
    // The deleted row's place now holds the next group in name order.
    EXPECT_EQ(Item()->FieldByName("s_caption").AsString(), "Служебные");

    Item()->Last();  // Штоки
    Form26->Button1Click();
    EXPECT_EQ(Exists(106), 0);
    ASSERT_EQ(Item()->RecordCount(), 5);
    // Deleting the last of six rows leaves the list on the new last row, number 5.
    EXPECT_EQ(Item()->RecNo(), 5);
  });
}

// The picker narrows the list to groups in use: five rows, without Крышки. The search text left in
// the box does not filter them when it opens.
TEST_F(GroupsTest, PickerOffersGroupsInUseAndHandsBackTheChoice) {
  const int wide = Form26->width();
  Form26->Edit1->setText("Ко");  // left from an earlier search
  OnModal([&](QDialog* w) {
    EXPECT_EQ(w, Form26);
    EXPECT_EQ(Form26->Tag, TForm26::kChoose);
    EXPECT_EQ(Form26->Button3->text(), "Выбрать");
    EXPECT_TRUE(Form26->Button1->isHidden());
    EXPECT_TRUE(Form26->Button2->isHidden());
    EXPECT_TRUE(Form26->DBGrid1->isColumnHidden(1));
    EXPECT_LT(Form26->width(), wide);
    EXPECT_TRUE(Item()->Active());
    EXPECT_EQ(Item()->RecordCount(), 5);
    EXPECT_FALSE(Item()->Locate("id", 101));

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(Form26->Edit1, &down);
    QCoreApplication::sendEvent(Form26->Edit1, &down);
    QCoreApplication::sendEvent(Form26->Edit1, &up);
    // Down, Down, Up from row 1 ends on row 2, which is Опоры now that Крышки is left out.
    EXPECT_EQ(Item()->RecNo(), 2);  // Опоры, stored with blanks
    Form26->setResult(0);
    emit Form26->DBGrid1->DblClick();
    // The double click picks the current group before the window closes.
    EXPECT_EQ(Form24->sel_id_nom, 102);

    // Typing replaces the picker's filter: a search finds groups not in use as well, and
    // clearing the box lists every group.
    Form26->Edit1->setText("Кр");
    EXPECT_EQ(Item()->RecordCount(), 1);
    EXPECT_EQ(Item()->FieldByName("id").AsInteger(), 101);
    Form26->Edit1->clear();
    EXPECT_EQ(Item()->RecordCount(), 6);
    // The double click has already set mrOk here, which PickGroup then reads.
    return Form26->ModalResult();
  });
  Form24->PickGroup();
  EXPECT_EQ(Form24->sel_id_nom, 102);
  // The picked caption is handed back with its stored trailing blanks.
  EXPECT_EQ(Form24->Edit2->text(), "Опоры  ");
  EXPECT_EQ(Form26->ModalResult(), platform::mrOk);

  // Afterwards the list is as it was.
  EXPECT_FALSE(Form26->Button1->isHidden());
  EXPECT_FALSE(Form26->Button2->isHidden());
  EXPECT_FALSE(Form26->DBGrid1->isColumnHidden(1));
  EXPECT_EQ(Form26->width(), wide);
  EXPECT_FALSE(Item()->Active());
  EXPECT_FALSE(Item()->Filtered());

  // Browsing again lists every group, the ones not in use included.
  Browse([&] {
    EXPECT_EQ(Form26->Button3->text(), "Изменить");
    EXPECT_EQ(Item()->RecordCount(), 6);
  });
  EXPECT_TRUE(messages_.Calls().empty());
  // One modal for the picker and one for the browse after it.
  EXPECT_EQ(ModalCount(), 2);
}

TEST_F(GroupsTest, EditWindowOpensOnTheNameBoxWhichTheTabOrderReaches) {
  Form29->CheckBox1->setFocus();
  // Activation moves the focus to the name box even though the mark had it.
  Form29->FormActivate();
  EXPECT_EQ(Form29->focusWidget(), Form29->Edit1);
  // Tab goes from the name to the mark, Shift+Tab back to the name.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(Form29->Edit1, &tab);
  EXPECT_EQ(Form29->focusWidget(), Form29->CheckBox1);
  QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::sendEvent(Form29->CheckBox1, &backtab);
  EXPECT_EQ(Form29->focusWidget(), Form29->Edit1);
}
