// What the reference windows have in common: the edit windows refuse a name longer than its
// column, a list that served as a picker shows everything when opened from the menu, and
// Enter on the grid of every list that serves as a picker chooses the row.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "db/data_module.h"
#include "hours/hours_entry_window.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "platform/sql_quote.h"
#include "reference/nomenclature_group_edit_window.h"
#include "reference/nomenclature_groups_window.h"
#include "reference/operation_type_edit_window.h"
#include "reference/operation_types_window.h"
#include "reference/price_edit_window.h"
#include "reference/price_list_window.h"
#include "reference/product_edit_window.h"
#include "reference/products_list_window.h"
#include "reference/worker_edit_window.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"

namespace {

// Two workers, 101 and 102, each have a journal position for product 100 under price row 100 on
// 2024-03-04, shift 1. The choice-of-operation picker below is opened for that date and shift and
// chooses worker 102's row.
const char* kFixture = R"sql(
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', ''), (102, 'Петров П.П.', '');
insert into cmn_classifier.item(id, id_level, s_caption, b_excluded) values (100, 2, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, s_description, id_msm_bs, massa, id_class_item) values
  (100, 'КП-12', '', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 10);
insert into accounts_dep.norm(o_id, norma, price, prize) values (100, 10, 10, 0);
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok) values
  ('2024-03-04', 1, 101, 100, 100, 10, 8, 0, 0, 4, 0, 'no'), ('2024-03-04', 1, 102, 100, 100, 10, 6, 0, 0, 3, 0, 'no');
)sql";

// Each test runs the base AppTest setup and then adds kFixture, so every case sees the same rows.
class ReferenceWindowsTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
  }
};

// The same letter repeated, then the tail.
QString Name(int letters, const QString& tail = {}) { return QString(letters, QChar(u'Ж')) + tail; }

const QString kEmoji = QStringLiteral("\U0001F600");  // one character, two UTF-16 units

}  // namespace

// Each case's name is built from the window's limit. For a limit of 254, Name(253, kEmoji) is 254
// characters in 255 UTF-16 units and is stored. Name(253, kEmoji + kEmoji) is 255 characters, and
// the message reports 255 entered, which is limit + 1. A count of UTF-16 units would refuse the
// first name and report 256 for the second.
TEST_F(ReferenceWindowsTest, EditWindowsCountCharactersAndRefuseANameLongerThanItsColumn) {
  struct Window {
    const char* name;
    platform::TForm* form;
    QString field;  // as the message names it
    int limit;      // the column's size in the schema
    QString table, column;
    // Each save fills the window in add mode and presses its save button. Around the save it opens
    // the dataset that the window or its combo reads, and closes it again afterwards, so the next
    // case starts with that dataset closed.
    std::function<void(const QString&)> save;  // a new row with the name, saved
  } windows[] = {
      {"worker", Form2, "ФИО", 254, "accounts_dep.person", "fio",
       [](const QString& name) {
         Form2->Tag = TForm2::kAdd;
         Form2->Edit1->setText(name);
         Form2->Button1Click();
       }},
      {"product", Form7, "Марка", 254, "cmn_gds_and_srv.gds_and_srv", "s_caption",
       [](const QString& name) {
         Form7->Tag = TForm7::kAdd;
         Form7->Edit1->setText(name);
         Form7->Edit2->setText("1");
         // The groups dataset is opened before SetKeyValue so that the combo has group 100 to
         // select.
         Form7->item->Open();
         Form7->cb_item->SetKeyValue(100);
         Form7->Button1Click();
         Form7->item->Close();
       }},
      {"operation type", Form9, "Операция", 128, "accounts_dep.vid_oper", "vid",
       [](const QString& name) {
         DataModule6->Vid_oper->Open();
         Form9->Tag = TForm9::kAdd;
         Form9->Edit1->setText(name);
         Form9->Button1Click();
         DataModule6->Vid_oper->Close();
       }},
      {"nomenclature group", Form29, "Наименование", 254, "cmn_classifier.item", "s_caption",
       [](const QString& name) {
         // The group edit window is given Form26's item dataset, opened only for the length of
         // this save.
         Form26->item->Open();
         Form29->Tag = TForm29::kAdd;
         Form29->Edit1->setText(name);
         Form29->Button1Click();
         Form26->item->Close();
       }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    auto stored = [&](const QString& name) {
      return Scalar(QStringLiteral("select count(*) from %1 where %2=%3").arg(w.table, w.column,
                                                                             platform::QuotedStr(name)));
    };
    const QString total = QStringLiteral("select count(*) from %1").arg(w.table);
    struct Case {
      QString name;
      int characters;  // 0: it fits and is stored whole
    } cases[] = {
        {Name(w.limit - 1, kEmoji), 0},                   // the emoji at the end is one character
        {Name(w.limit - 2, " " + kEmoji + "  "), 0},      // blanks around it are trimmed first
        {Name(w.limit - 1, kEmoji + kEmoji), w.limit + 1},
        {Name(300), 300},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.characters);
      messages_.Clear();
      // Resetting to mrNone means a later mrOk can only come from this case's save, not from one
      // before it.
      w.form->setResult(platform::mrNone);
      // A refused save must leave this row count unchanged.
      const qlonglong before = Scalar(total);
      w.save(c.name);
      if (c.characters == 0) {
        EXPECT_TRUE(messages_.Calls().empty());
        EXPECT_EQ(w.form->ModalResult(), platform::mrOk);
        // The name is looked up trimmed. In the second case, Name(limit - 2, " " + kEmoji + "  ")
        // is limit + 2 characters as typed but exactly limit after trimming, so it is stored.
        EXPECT_EQ(stored(c.name.trimmed()), 1);
        continue;
      }
      ASSERT_EQ(messages_.Calls().size(), 1u);
      // The message names the field, the limit and the number of characters entered, not UTF-16
      // units.
      EXPECT_EQ(messages_.Calls()[0].text, QStringLiteral("%1 не может быть длиннее %2 символов (введено %3)!")
                                               .arg(w.field)
                                               .arg(w.limit)
                                               .arg(c.characters));
      EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
      EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
      EXPECT_EQ(w.form->ModalResult(), platform::mrNone);  // the window stays open
      EXPECT_EQ(Scalar(total), before);
    }
  }
}

// Each list is first opened as a picker, narrowed by a typed prefix and left with its exit button.
// It is then opened from the main menu, where the prefix and the filter must be gone. Form11 is
// set to kNew before its buttons serve as openers for workers and the price list.
TEST_F(ReferenceWindowsTest, ListOpenedFromTheMenuAfterServingAsAPickerShowsEveryRow) {
  Form11->Tag = TForm11::kNew;
  struct List {
    const char* name;
    platform::TForm* form;
    QLineEdit* search;
    QPushButton* exit;
    std::function<TADOQuery*()> query;
    QString typed;  // narrows the picker's list
    QString all;    // counts every row the list shows from the menu
    // pick opens the list through the window that uses it as a picker; browse opens it from the
    // main menu.
    std::function<void()> pick, browse;
  } lists[] = {
      {"workers", Form5, Form5->Edit1, Form5->Button4, [] { return DataModule6->Workers; }, "Ив",
       "select count(*) from accounts_dep.person", [] { Form11->Button3Click(); }, [] { Form1->MenuWorkersClick(); }},
      {"products", Form3, Form3->Edit1, Form3->Button4, [] { return DataModule6->Izdel; }, "КП",
       "select count(*) from accounts_dep.izdel", [] { Form10->Button3Click(); }, [] { Form1->MenuProductsClick(); }},
      {"operation types", Form8, Form8->Edit1, Form8->Button4, [] { return DataModule6->Vid_oper; }, "Сб",
       "select count(*) from accounts_dep.vid_oper", [] { Form10->Button4Click(); },
       [] { Form1->MenuOperTypesClick(); }},
      {"price list", Form4, Form4->Edit1, Form4->Button4, [] { return DataModule6->Oper; }, "хоз",
       "select count(distinct o_id) from accounts_dep.norm", [] { Form11->Button4Click(); },
       [] { Form1->MenuPricesClick(); }},
      {"nomenclature groups", Form26, Form26->Edit1, Form26->Button4, [] { return Form26->item; }, "Ко",
       "select count(*) from cmn_classifier.item where id_level=2", [] { Form24->PickGroup(); },
       [] { Form1->MenuGroupsClick(); }},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    // The total comes from the database. While picking, the list must show fewer rows than this
    // but more than none, so the typed prefix really narrows it.
    const qlonglong all = Scalar(l.all);
    // The handler is registered before the opener runs, and its return value becomes the result of
    // the modal window that the opener shows.
    OnModal([&](QDialog* w) {
      EXPECT_EQ(w, l.form);
      l.search->setText(l.typed);
      EXPECT_LT(l.query()->RecordCount(), all);
      EXPECT_GT(l.query()->RecordCount(), 0);
      l.exit->click();
      return l.form->ModalResult();
    });
    l.pick();
    OnModal([&](QDialog* w) {
      EXPECT_EQ(w, l.form);
      EXPECT_EQ(l.search->text(), "");
      EXPECT_FALSE(l.query()->Filtered());
      EXPECT_EQ(l.query()->RecordCount(), all);
      return int(platform::mrCancel);
    });
    // The second handler returns mrCancel without touching the list, so it only checks the state
    // the list was reopened in.
    l.browse();
  }
  // Two modal windows per list, five lists.
  EXPECT_EQ(ModalCount(), 10);
  EXPECT_TRUE(messages_.Calls().empty());
}

// Each opener shows its list as a picker. The handler locates the key row, sends Return to the
// grid and expects the window to close. The opener must then see mrOk and have taken the key of
// that row.
TEST_F(ReferenceWindowsTest, EnterOnTheGridChoosesTheRowInEveryPicker) {
  Form11->Tag = TForm11::kNew;
  struct Picker {
    const char* name;
    platform::TForm* form;
    platform::TDBGrid* grid;
    std::function<TADOQuery*()> query;
    QString keyField;
    qlonglong key;                      // the row chosen
    std::function<void()> open;         // the opener shows the list as a picker
    // chosen reads back whatever the opener stored from the choice, such as pos_w_id or sel_i_id.
    std::function<qlonglong()> chosen;  // what the opener took
  } pickers[] = {
      {"workers", Form5, Form5->DBGrid1, [] { return DataModule6->Workers; }, "id", 102,
       [] { Form11->Button3Click(); }, [] { return Form11->pos_w_id; }},
      {"products", Form3, Form3->DBGrid1, [] { return DataModule6->Izdel; }, "id", 100,
       [] { Form10->Button3Click(); }, [] { return Form10->sel_i_id; }},
      {"operation types", Form8, Form8->DBGrid1, [] { return DataModule6->Vid_oper; }, "id", 100,
       [] { Form10->Button4Click(); }, [] { return Form10->sel_oper_vid; }},
      {"price list", Form4, Form4->DBGrid1, [] { return DataModule6->Oper; }, "id", 100,
       [] { Form11->Button4Click(); }, [] { return Form11->pos_o_id; }},
      {"nomenclature groups", Form26, Form26->DBGrid1, [] { return Form26->item; }, "id", 100,
       [] { Form24->PickGroup(); }, [] { return Form24->sel_id_nom; }},
      {"choice of operation", Form134, Form134->DBGrid2, [] { return Form134->painting; }, "w_id", 102,
       [] {
         // Payee, shift and date match the fixture's positions, so the choice-of-operation list
         // holds rows for both workers. The chosen w_id, 102, is read back as the largest id_w in
         // painting_temp.
         Form33->PayeeId = 101;
         Form33->Shift = 1;
         Form33->WorkDate = QDate(2024, 3, 4);
         Form33->Button5Click();
       },
       [this] { return Scalar("select max(id_w) from accounts_dep.painting_temp"); }},
  };
  for (const Picker& p : pickers) {
    SCOPED_TRACE(p.name);
    OnModal([&](QDialog* w) {
      EXPECT_EQ(w, p.form);
      // The modal window is shown explicitly so that the grid can take focus and the later
      // visibility check means something.
      w->show();
      EXPECT_TRUE(p.query()->Locate(p.keyField, p.key));
      p.grid->setFocus();
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(p.grid, &enter);
      // Pending events are processed so that whatever the Return key set off has finished before
      // the window's visibility is checked.
      QCoreApplication::processEvents();
      EXPECT_FALSE(w->isVisible());  // closed with the choice
      return p.form->ModalResult();
    });
    p.open();
    // mrOk shows that Return chose the row rather than cancelling the picker.
    EXPECT_EQ(p.form->ModalResult(), platform::mrOk);
    EXPECT_EQ(p.chosen(), p.key);
  }
  // One modal window per picker, six pickers, and none of them raised a message.
  EXPECT_EQ(ModalCount(), 6);
  EXPECT_TRUE(messages_.Calls().empty());
}
