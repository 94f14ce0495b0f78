/*
 * Drives the journal's position window end to end against a database seeded with two workers, one
 * product, an assembly and a painting operation, and one existing position. Each test opens the
 * window through a journal button, and a handler registered with OnModal fills or inspects the
 * window and presses save while the dialog is up. The test then checks the written smena row, the
 * per-day hours in h_tabel, the journal's dataset and any message boxes. Fill sets the picker ids
 * directly, so most tests bypass the worker and price-list dialogs; one test walks through them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRadioButton>
#include <iostream>

#include "db/data_module.h"
#include "journal/journal_window.h"
#include "journal/position_window.h"
#include "reference/price_list_window.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"

namespace {

// 4 March 2024: the hours of a position on this date land in column d4 of the worker's h_tabel
// row, and one day later in d5.
const QDate kMonday(2024, 3, 4);

// Two workers, a product, an assembly and a painting operation with their price rows, and
// one position of worker 101 on 4 March in shift 1 with 4 hours.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка'), (101, 'Покрытие краска');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 0), (101, 101, 100, 1, 0);
insert into accounts_dep.norm(o_id, norma, price, prize) values (100, 10, 1.20, 0), (100, 20, 0.95, 0), (101, 5, 0.161, 0);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех'),
  (102, 'Д''Артаньян \ ''; drop table x; --', 'цех');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok, vvod) values
  (1, '2024-03-04', 1, 101, 100, 100, 0.95, 10, 1, 0, 4, 0, 'да', '2024-03-04');
insert into accounts_dep.h_tabel(w_id, smena, month, year, d4) values (101, 1, 3, 2024, 4);
)sql";

// Defaults form a valid assembly entry matching the fixture's position except for 2 hours and no
// defects; tests switch w_id to 102 so the entry is not refused as a duplicate of position 1.
struct Entry {
  qlonglong w_id = 101;
  QString fio = QStringLiteral("Иванов И.И.");
  qlonglong o_id = 100;
  QString operation = QStringLiteral("КП-12; Сборка; Готовая продукция");
  double cena = 0.95;
  QString kol_vo = QStringLiteral("10");
  QString brak = QStringLiteral("0");
  QString colour;
  QString time = QStringLiteral("2");
};

class PositionTest : public testsupport::AppTest {
 protected:
  // Every test starts from the fixture rows with the journal already opened on kMonday.
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
    OpenJournal(kMonday);
  }

  // Fills the position window as the pickers and the keyboard would.
  static void Fill(const Entry& e) {
    // The id fields are set beside the visible texts because saving reads the ids, which the
    // pickers would normally fill; pos_i_id is always the fixture's single product 100.
    Form11->Edit1->setText(e.fio);
    Form11->pos_w_id = e.w_id;
    Form11->Edit2->setText(e.operation);
    Form11->pos_o_id = e.o_id;
    Form11->pos_i_id = 100;
    Form11->pos_cena = e.cena;
    Form11->Edit3->setText(e.kol_vo);
    Form11->Edit4->setText(e.brak);
    Form11->Edit5->setText(e.colour);
    Form11->Edit6->setText(e.time);
  }

  // "Добавить" in the journal, the entry typed in, "Запись".
  void Add(const Entry& e) {
    // The handler is registered before the click that opens the modal window; returning mrCancel
    // closes it after the save.
    OnModal([&](QDialog*) {
      Fill(e);
      Form11->Button1Click();
      return int(platform::mrCancel);
    });
    Form1->Button1Click();
  }

  // Counts every position, including the fixture's one, so "unchanged" means a count of 1.
  qlonglong Positions() { return Scalar("select count(*) from accounts_dep.smena"); }
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    // Reads the first column of the query's result as text, so a test can compare a whole row
    // joined by concat_ws in one string.
    return q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  QStringList Messages() {
    QStringList out;
    // Collects message texts so a failed expectation prints what the user was told.
    for (const auto& c : messages_.Calls()) out << c.text;
    return out;
  }
};

}  // namespace

TEST_F(PositionTest, NewPositionIsWrittenWithItsHoursInTheGridAndTheWindowLocks) {
  Entry e;
  e.w_id = 102;
  e.fio = QStringLiteral("Д'Артаньян");
  e.kol_vo = "12";
  e.brak = "2";
  e.time = "3";
  OnModal([&](QDialog* w) {
    // A fresh new window shows the journal's date, zero defects and hours, and keeps the grid and
    // its check box locked until a position exists.
    EXPECT_EQ(w->windowTitle(), "Заведение новой позиции (11)");
    EXPECT_EQ(Form11->Tag, TForm11::kNew);
    EXPECT_EQ(Form11->DTimeP->date(), kMonday);
    EXPECT_EQ(Form11->Edit4->text(), "0");
    EXPECT_EQ(Form11->Edit6->text(), "0");
    EXPECT_TRUE(Form11->Button1->isEnabled());
    EXPECT_FALSE(Form11->CheckBox1->isEnabled());
    EXPECT_FALSE(Form11->DBGrid1->isEnabled());
    Fill(e);
    Form11->Button1Click();
    // A positive pos_id shows the row was inserted and the window now points at it; every entry
    // control and picker is then locked.
    EXPECT_GT(Form11->pos_id, 0);
    for (QWidget* x : std::initializer_list<QWidget*>{Form11->Edit1, Form11->Edit3, Form11->Edit9, Form11->DTimeP,
                                                      Form11->Button1, Form11->Button3, Form11->Button4})
      EXPECT_FALSE(x->isEnabled());
    EXPECT_TRUE(Form11->CheckBox1->isEnabled());
    EXPECT_TRUE(Form11->DBGrid1->isEnabled());
    EXPECT_TRUE(Form11->person->Active());
    return int(platform::mrCancel);
  });
  Form1->Button1Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();

  const QString row = Text(
      QStringLiteral("select concat_ws('|', w_id, i_id, o_id, cena, kol_vo, brak, to_char(data, 'DD.MM.YYYY'), smena, "
                     "color, time, vvod = current_date, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, "
                     "id_cons_use) from accounts_dep.smena where id=%1")
          .arg(Form11->pos_id));
  // Expected row for worker 102: price 0.95 from Fill, colour written as 0 for an assembly, vvod
  // equal to today, ok set to 'no' for a new position, and every document and usage column 0.
  EXPECT_EQ(row, "102|100|100|0.95|12|2|04.03.2024|1|0|3|t|no|0|0|0|0|0|0");
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 2);  // the journal was re-read
  // Worker 102 had no grid row, so saving created one with 3 hours in the day-4 cell.
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=102 and smena=1 and month=3 and year=2024"), 3);
}

TEST_F(PositionTest, GridRowIsInsertedOnceAndTheDayCellHoldsTheSum) {
  Entry e;
  e.w_id = 102;
  e.time = "3";
  // First position of worker 102 creates the grid row; later saves in the same month and shift
  // must reuse it.
  Add(e);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=102"), 1);
  e.colour = "";
  e.kol_vo = "5";
  e.o_id = 101;  // another operation of the same day
  e.operation = "КП-12; Покрытие краска; Заготовки";
  e.colour = "3";
  e.time = "5";
  // Same day with another operation: d4 becomes 3 + 5 = 8 instead of being overwritten.
  Add(e);
  Form1->DateT->setDate(kMonday.addDays(1));
  // Moving the journal to 5 March makes the next new position take that date, so its 6 hours go
  // into d5.
  Form1->DateTCloseUp();
  e.time = "6";
  Add(e);
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=102"), 1);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=102"), 8);
  EXPECT_EQ(Scalar("select d5 from accounts_dep.h_tabel where w_id=102"), 6);

  // The journal comes back to the record number it was on.
  ASSERT_EQ(DataModule6->Smena1->RecordCount(), 1);
  Form1->DateT->setDate(kMonday);
  Form1->DateTCloseUp();
  // On Monday the journal holds the fixture position and the two added ones.
  ASSERT_EQ(DataModule6->Smena1->RecordCount(), 3);
  DataModule6->Smena1->SetRecNo(2);
  // Colour 4 differs from the earlier colour 3 on the painting operation, so this is a new
  // position rather than a duplicate.
  e.colour = "4";
  Add(e);
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 4);
  // After re-reading, the journal keeps record 2 selected although the record count grew.
  EXPECT_EQ(DataModule6->Smena1->RecNo(), 2);
}

TEST_F(PositionTest, CopyUnchangedIsADuplicateUntilColourOrWorkerDiffers) {
  struct Case {
    const char* what;
    qlonglong w_id;
    QString colour;
    bool inserted;
  } cases[] = {
      {"unchanged", 101, "", false},
      // The box is closed for an assembly: a colour typed into it anyway is not saved.
      {"another colour on an assembly", 101, "5", false},
      {"another worker", 102, "", true},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    const qlonglong before = Positions();
    // Selecting position 1 makes Copy1Click open the window on that position's values.
    DataModule6->Smena1->Locate("id", 1);
    OnModal([&](QDialog* w) {
      EXPECT_EQ(Form11->Tag, TForm11::kCopy) << c.what;
      EXPECT_EQ(w->windowTitle(), "Изменение данных о позиции (11)");
      EXPECT_EQ(Form11->Edit2->text(), "КП-12; Сборка; Готовая продукция");
      EXPECT_EQ(Form11->Edit3->text(), "10");
      EXPECT_EQ(Form11->Edit4->text(), "1");
      EXPECT_EQ(Form11->Edit6->text(), "4");
      EXPECT_EQ(Form11->Edit8->text(), "");
      EXPECT_EQ(Form11->Edit9->text(), "9,50");  // 10 pieces x 0.95
      EXPECT_FALSE(Form11->Label6->isEnabled());  // not a painting operation
      // Only the worker and the colour are varied; every other value stays that of position 1.
      Form11->pos_w_id = c.w_id;
      Form11->Edit5->setText(c.colour);
      Form11->Button1Click();
      return int(platform::mrCancel);
    });
    Form1->Copy1Click();
    // Closing the window resets Tag, so the next open decides its mode anew.
    EXPECT_EQ(Form11->Tag, 0);
    EXPECT_EQ(Positions(), before + (c.inserted ? 1 : 0)) << c.what;
    if (c.inserted) {
      EXPECT_TRUE(messages_.Calls().empty()) << c.what;
    } else {
      // A refused duplicate shows exactly one error box and writes nothing.
      ASSERT_EQ(messages_.Calls().size(), 1u) << c.what;
      EXPECT_EQ(messages_.Calls()[0].text, "Позиция с такими параметрами уже заведена!");
      EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
      EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
    }
  }
  // The copy for another worker is a position of its own, not accepted yet.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id=102 and ok='no'"), 1);
  // The colour typed into the closed box on an assembly never reached any row.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where color<>0"), 0);
}

TEST_F(PositionTest, ChangeIsNotADuplicateOfItselfAndKeepsAcceptance) {
  DataModule6->Smena1->Locate("id", 1);
  OnModal([&](QDialog*) {
    EXPECT_EQ(Form11->Tag, TForm11::kChange);
    Form11->Edit3->setText("12");
    Form11->Edit6->setText("6");
    Form11->Button1Click();
    return int(platform::mrCancel);
  });
  // Button2Click opens position 1 for change; saving compares it with other positions only, so its
  // own row is no duplicate.
  Form1->Button2Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  EXPECT_EQ(Positions(), 1);
  // Acceptance 'да' survives the change, while vvod is set to today.
  EXPECT_EQ(Text("select concat_ws('|', kol_vo, time, ok, vvod = current_date) from accounts_dep.smena where id=1"),
            "12|6|да|t");
  // The day cell holds the new 6 hours, not 4 + 6: the old hours are replaced, not added to.
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=101"), 6);
  // The journal stays on the changed record.
  EXPECT_EQ(DataModule6->Smena1->RecNo(), 1);
}

TEST_F(PositionTest, ChangeOfWorkerOrDateMovesTheHoursInTheGrid) {
  DataModule6->Smena1->Locate("id", 1);
  OnModal([&](QDialog*) {
    Form11->pos_w_id = 102;
    Form11->DTimeP->setDate(kMonday.addDays(1));
    Form11->Button1Click();
    return int(platform::mrCancel);
  });
  Form1->Button2Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  // The old worker's day-4 cell drops to 0 while the new worker gets the 4 hours in the day-5
  // cell.
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=101"), 0);
  EXPECT_EQ(Scalar("select d5 from accounts_dep.h_tabel where w_id=102"), 4);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id=102 and d4 is not null"), 0);
}

TEST_F(PositionTest, SaveWhoseGridUpkeepFailsWritesNoPositionAndStaysOpenForEntry) {
  // Every insert or update of h_tabel now fails with "grid refused", so the save fails partway.
  Sql(testsupport::RefuseWrites("accounts_dep.h_tabel", "insert or update", "grid refused"));
  Entry e;
  e.w_id = 102;
  OnModal([&](QDialog*) {
    Fill(e);
    // RunGuarded turns the thrown error into the message box checked below instead of letting it
    // escape the test.
    platform::RunGuarded([] { Form11->Button1Click(); });
    // The failed save leaves the window in entry state, with save enabled and the grid check box
    // locked.
    EXPECT_TRUE(Form11->Button1->isEnabled());
    EXPECT_FALSE(Form11->CheckBox1->isEnabled());
    return int(platform::mrCancel);
  });
  Form1->Button1Click();
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  EXPECT_TRUE(messages_.Calls()[0].text.contains("grid refused")) << messages_.Calls()[0].text.toStdString();
  // Neither the position nor a grid row was written, so both go back with the failed grid write.
  EXPECT_EQ(Positions(), 1);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 1);
}

TEST_F(PositionTest, ChangeIntoAnotherPositionIsRefused) {
  Entry e;
  e.w_id = 102;
  // Worker 102 now has a position with 10 pieces and 2 hours on the assembly.
  Add(e);
  DataModule6->Smena1->Locate("id", 1);
  OnModal([&](QDialog*) {
    // Changing position 1 to worker 102 with no defects makes it match the added position although
    // its hours are 4, not 2, so hours take no part in the comparison.
    Form11->pos_w_id = 102;  // now the same as the other position
    Form11->Edit4->setText("0");
    Form11->Button1Click();
    return int(platform::mrCancel);
  });
  Form1->Button2Click();
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Позиция с такими параметрами уже заведена!");
  // The refused change left position 1 with its old worker.
  EXPECT_EQ(Scalar("select w_id from accounts_dep.smena where id=1"), 101);
}

TEST_F(PositionTest, PaintingNeedsAColourAndPositionsDifferingInColourAreBoth) {
  Entry paint;
  paint.w_id = 102;
  paint.o_id = 101;
  paint.cena = 0.161;
  // The painting operation is recognised from the operation text regardless of letter case, so
  // both spellings demand a colour.
  for (const QString& text : {QStringLiteral("КП-12; Покрытие краска; Заготовки"),
                              QStringLiteral("КП-12; Покрытие КРАСКА; Заготовки")}) {
    messages_.Clear();
    paint.operation = text;
    Add(paint);
    ASSERT_EQ(messages_.Calls().size(), 1u) << text.toStdString();
    EXPECT_EQ(messages_.Calls()[0].text, "Все поля должны быть заполнены!");
  }
  EXPECT_EQ(Positions(), 1);

  messages_.Clear();
  paint.colour = "7";
  // Colours 7 and 12 make two separate positions on the same operation, worker and day.
  Add(paint);
  paint.colour = "12";
  Add(paint);
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id=102 and o_id=101"), 2);
  // The piece price goes into SQL with a decimal point whatever the workstation writes.
  EXPECT_EQ(Text("select string_agg(distinct cena::text, ',') from accounts_dep.smena where o_id=101"), "0.161");

  // An assembly without a colour: the colour is written as 0.
  Entry plain;
  plain.w_id = 102;
  Add(plain);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id=102 and o_id=100 and color=0"), 1);
}

// Each case spoils one field of an otherwise valid entry; the first failing check's message is the
// only one shown, and no position or grid row is written.
TEST_F(PositionTest, FieldsAreCheckedInOrderAndBadNumbersAreRefusedBeforeWriting) {
  struct Case {
    const char* what;
    std::function<void(Entry&)> spoil;
    QString message;
  } cases[] = {
      {"no worker", [](Entry& e) { e.fio = " "; }, "Все поля должны быть заполнены!"},
      {"no operation", [](Entry& e) { e.operation = ""; }, "Все поля должны быть заполнены!"},
      {"no quantity", [](Entry& e) { e.kol_vo = ""; }, "Все поля должны быть заполнены!"},
      {"no defects", [](Entry& e) { e.brak = ""; }, "Все поля должны быть заполнены!"},
      {"no hours", [](Entry& e) { e.time = ""; }, "Все поля должны быть заполнены!"},
      {"defects above quantity", [](Entry& e) { e.brak = "11"; }, "Брак не может быть больше количества!"},
      {"quantity too large", [](Entry& e) { e.kol_vo = "2147483648"; }, "Количество не может быть больше 2147483647!"},
      {"defects too large",
       [](Entry& e) {
         // Defects 32768 stay below the quantity 40000, so the defects-above-quantity check passes
         // and the 16-bit limit is the one hit.
         e.kol_vo = "40000";
         e.brak = "32768";
       },
       "Брак не может быть больше 32767!"},
      {"hours above a day", [](Entry& e) { e.time = "25"; }, "Время не может быть больше 24 ч.!"},
      // Whatever reached a box that is not a whole number is refused, never read as another number.
      {"hours with a comma", [](Entry& e) { e.time = "1,5"; }, "Время вводится целым числом: «1,5» не принято."},
      {"hours with a point", [](Entry& e) { e.time = "1.5"; }, "Время вводится целым числом: «1.5» не принято."},
      {"negative hours", [](Entry& e) { e.time = "-3"; }, "Время вводится целым числом: «-3» не принято."},
      {"hours and a statement", [](Entry& e) { e.time = "2; delete"; },
       "Время вводится целым числом: «2; delete» не принято."},
      {"quantity with a comma", [](Entry& e) { e.kol_vo = "1,5"; },
       "Количество вводится целым числом: «1,5» не принято."},
      {"defects with a sign", [](Entry& e) { e.brak = "+1"; }, "Брак вводится целым числом: «+1» не принято."},
  };
  for (const Case& c : cases) {
    messages_.Clear();
    Entry e;
    e.w_id = 102;
    c.spoil(e);
    Add(e);
    ASSERT_EQ(messages_.Calls().size(), 1u) << c.what;
    EXPECT_EQ(messages_.Calls()[0].text, c.message) << c.what;
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка") << c.what;
    EXPECT_EQ(Positions(), 1) << c.what;
  }
  // No refused entry touched the grid either: only the fixture's row is there.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 1);

  // A digit-only box refuses pasted text that is no whole number, whole, and says so.
  messages_.Clear();
  Form11->Edit3->setText("");
  // A paste into the quantity box is refused as a whole; no digits are kept from it.
  Form11->Edit3->insert("1 2a3,5");
  EXPECT_EQ(Form11->Edit3->text(), "");
  // The message box is raised only once pending events run.
  QCoreApplication::processEvents();  // the refusal is told from the event loop
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Здесь вводится целое число: «1 2a3,5» не принято.");
}

TEST_F(PositionTest, PriceDisplaysAndNewClearsForTheNextPosition) {
  // Sets a piece price directly to test the displays without the price list.
  Form11->pos_cena = 1.425;
  Form11->Edit3->setText("");
  Form11->Edit6->setText("");
  // Leaving the quantity box puts "0" into empty quantity and hours boxes.
  Form11->Edit3Exit();
  EXPECT_EQ(Form11->Edit3->text(), "0");
  EXPECT_EQ(Form11->Edit6->text(), "0");
  Form11->Edit3->setText("3");
  Form11->Edit6Exit();
  EXPECT_EQ(Form11->Edit7->text(), QLocale().toString(1.425, 'f', 3));
  // Edit7 shows the piece price and Edit9 the sum, 3 pieces x 1.425 = 4.275, both with three
  // decimals in the workstation locale.
  EXPECT_EQ(Form11->Edit9->text(), QLocale().toString(4.275, 'f', 3));
  EXPECT_EQ(Form11->Edit8->text(), "0,00");  // the price list is closed

  Entry e;
  e.w_id = 102;
  // After this save the window is locked, which the "Новый" button below must undo.
  Add(e);
  ASSERT_FALSE(Form11->Button1->isEnabled());
  Form11->Edit3Exit();
  ASSERT_FALSE(Form11->Edit9->text().isEmpty());
  // Button8Click empties the displays, resets every picked id and the price, and returns the
  // window to new mode with entry enabled, keeping only the date.
  Form11->Button8Click();
  for (QLineEdit* x : {Form11->Edit7, Form11->Edit8, Form11->Edit9}) EXPECT_TRUE(x->text().isEmpty());
  EXPECT_EQ(Form11->Tag, TForm11::kNew);
  EXPECT_EQ(Form11->windowTitle(), "Заведение новой позиции (11)");
  EXPECT_EQ(Form11->pos_id, 0);
  EXPECT_EQ(Form11->pos_w_id, 0);
  EXPECT_EQ(Form11->pos_cena, 0);
  EXPECT_TRUE(Form11->Edit1->text().isEmpty());
  EXPECT_EQ(Form11->Edit4->text(), "0");
  EXPECT_EQ(Form11->DTimeP->date(), kMonday);  // the date stays
  EXPECT_TRUE(Form11->Button1->isEnabled());
  EXPECT_FALSE(Form11->CheckBox1->isEnabled());
}

TEST_F(PositionTest, TheWholeRoadThroughThePickersOnADayOffNightShift) {
  // RadioButton3 and CBox1 set the journal's shift 3 and, per the test name, the day off, which
  // lift the piece price.
  Form1->RadioButton3->setChecked(true);
  Form1->CBox1->setChecked(true);
  OnModal([&](QDialog*) {
    // Button3Click opens the workers list, handled by the second OnModal below, and Button4Click
    // opens the price list, handled by the third; handlers run in registration order as the nested
    // dialogs open.
    Form11->Button3Click();
    EXPECT_EQ(Form11->Edit1->text(), "Иванов И.И.");
    Form11->Button4Click();
    EXPECT_EQ(Form11->Edit2->text(), "КП-12; Сборка; Готовая продукция");
    EXPECT_NEAR(Form11->pos_cena, 2.28, 1e-9);  // 0.95 x 2 x 1.2
    // Edit8 shows the price-list price 0.95, while pos_cena holds the lifted price that is saved.
    EXPECT_EQ(Form11->Edit8->text(), QLocale().toString(0.95, 'f', 2));
    EXPECT_FALSE(Form11->Edit5->isEnabled());
    Form11->Edit3->setText("4");
    Form11->Edit6->setText("8");
    Form11->Button1Click();
    return int(platform::mrCancel);
  });
  OnModal([&](QDialog*) {  // the workers list as the worker picker
    // The workers list opened in picker mode hides Button1 and renames Button2 to "Выбрать".
    EXPECT_EQ(Form5->Tag, TForm5::kPositionWorker);
    EXPECT_EQ(Form5->Button2->text(), "Выбрать");
    EXPECT_FALSE(Form5->Button1->isVisibleTo(Form5));
    DataModule6->Workers->Locate("id", 101);
    Form5->Button2Click();
    return int(platform::mrOk);
  });
  OnModal([&](QDialog*) {  // the price list as the operation chooser
    EXPECT_EQ(Form4->Tag, TForm4::kChoose);
    EXPECT_EQ(Form4->Button2->text(), "Выбрать");
    // The price list opens on its first record; the test then chooses the assembly operation.
    EXPECT_EQ(DataModule6->Oper->RecNo(), 1);
    DataModule6->Oper->Locate("id", 100);
    Form4->Button2Click();
    return int(platform::mrOk);
  });
  Form1->Button1Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  // The workers dataset was closed again once the picker returned.
  EXPECT_FALSE(DataModule6->Workers->Active());
  EXPECT_EQ(Text("select concat_ws('|', w_id, o_id, cena, kol_vo, time, smena) from accounts_dep.smena where "
                 "smena=3"),
            "101|100|2.28|4|8|3");
  // The night-shift position's 8 hours go into a shift-3 grid row of worker 101, separate from the
  // fixture's shift-1 row.
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=101 and smena=3"), 8);
}

// Shows which decimal separator this run's workstation locale uses; the suite also runs
// under a locale that writes a decimal comma.
TEST(PositionLocale, DecimalSeparatorOfThisRun) {
  // Printing the locale shows which separator this run used, since the expectations below must
  // hold under both.
  std::cout << "locale " << QLocale().name().toStdString() << ", decimal separator '"
            << QLocale().decimalPoint().toStdString() << "'" << std::endl;
  // PriceText, the form used in SQL, always writes a decimal point and drops trailing zeros;
  // 1.4249999999999998 comes out as 1.425 rather than 1.424.
  EXPECT_EQ(TForm11::PriceText(0.161), "0.161");
  EXPECT_EQ(TForm11::PriceText(1.4249999999999998), "1.425");
  EXPECT_EQ(TForm11::PriceText(2.0), "2");
  // The displays show numbers as the grids do, whatever the workstation writes.
  EXPECT_EQ(TForm11::DisplayNumber(1234.5), "1234,50");
  EXPECT_EQ(TForm11::DisplayNumber(1727.2), "1727,20");
  EXPECT_EQ(TForm11::DisplayNumber(0.161), "0,161");
  EXPECT_EQ(TForm11::DisplayNumber(1.4249999999999998), "1,425");
}

// The colour box is open exactly when the operation paints, in every mode; a closed box
// takes no typing.
TEST_F(PositionTest, ColourBoxIsOpenExactlyForAPaintingOperationInEveryMode) {
  // A painting position of worker 102 with colour 7, so change and copy can be tested on a
  // painting.
  Sql("insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok) "
      "values (2, '2024-03-04', 1, 102, 100, 101, 0.161, 5, 0, 7, 1, 0, 'no')");
  Form1->Button8Click();
  const auto open = [] {
    // The label always follows the box, so checking one value per case covers both.
    EXPECT_EQ(Form11->Edit5->isEnabled(), Form11->Label6->isEnabled());
    return Form11->Edit5->isEnabled();
  };
  struct Case {
    const char* what;
    std::function<void()> open;
    bool painting;
  } cases[] = {
      {"new", [] { Form1->Button1Click(); }, false},
      {"change of an assembly", [] { DataModule6->Smena1->Locate("id", 1); Form1->Button2Click(); }, false},
      {"change of a painting", [] { DataModule6->Smena1->Locate("id", 2); Form1->Button2Click(); }, true},
      {"copy of an assembly", [] { DataModule6->Smena1->Locate("id", 1); Form1->Copy1Click(); }, false},
      {"copy of a painting", [] { DataModule6->Smena1->Locate("id", 2); Form1->Copy1Click(); }, true},
  };
  for (const Case& c : cases) {
    OnModal([&](QDialog*) {
      EXPECT_EQ(open(), c.painting) << c.what;
      // An opened painting position shows its saved colour.
      if (c.painting) EXPECT_EQ(Form11->Edit5->text(), "7") << c.what;
      // "Новый": no operation yet, the box closed.
      Form11->Button8Click();
      EXPECT_FALSE(open()) << c.what;
      return int(platform::mrCancel);
    });
    // The case's action opens the window; the handler above runs inside it.
    c.open();
  }

  // Choosing another operation opens and closes the box.
  for (auto [o_id, painting] : {std::pair{101, true}, std::pair{100, false}, std::pair{101, true}}) {
    OnModal([&](QDialog*) {
      // Each round picks the operation in the price list that Button4Click opens.
      DataModule6->Oper->Locate("id", o_id);
      Form4->Button2Click();
      return int(platform::mrOk);
    });
    Form11->Button4Click();
    EXPECT_EQ(open(), painting) << o_id;
  }
  // A saved position locks the box with the rest.
  Form11->Tag = TForm11::kNew;
  Entry paint;
  paint.w_id = 102;
  paint.o_id = 101;
  // The operation text comes from the last pick, which was the painting operation.
  paint.operation = Form11->Edit2->text();
  paint.colour = "3";
  Fill(paint);
  Form11->Button1Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  // After the save the colour box is locked along with the other entry boxes.
  EXPECT_FALSE(open());
}

// Typing a date after a click: the digits replace the part clicked, as a user expects.
TEST_F(PositionTest, DateTypedAfterAClickIsTaken) {
  // The date box must be shown and laid out so a click can be mapped to a text position.
  Form11->show();
  QCoreApplication::processEvents();
  QDateEdit* box = Form11->DTimeP;
  box->setDate(QDate(2026, 3, 12));
  box->setFocus();
  auto* text = box->findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  // A click in the month, between its two digits.
  text->setCursorPosition(4);
  // The click point lies just right of the text "12.0", between the two month digits, plus a small
  // left margin.
  const QPoint at(3 + text->fontMetrics().horizontalAdvance(QStringLiteral("12.0")), text->height() / 2);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, at, text->mapToGlobal(at), Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(text, &e);
  }
  QCoreApplication::processEvents();
  for (const char* digit : {"0", "5"}) {
    // The key code is derived from the digit, so '5' gives Qt::Key_5.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (digit[0] - '0'), Qt::NoModifier, QString::fromLatin1(digit));
    QCoreApplication::sendEvent(box, &e);
  }
  // Both digits replaced the month section rather than being appended or rejected, giving May.
  EXPECT_EQ(box->text(), "12.05.2026");
  EXPECT_EQ(box->date(), QDate(2026, 5, 12));
  Form11->hide();
}
