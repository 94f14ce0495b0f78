/*
 * Drives the distribution window (Form33) from the journal and checks what it computes and saves.
 * The window pays worker 101 from other workers' shift-1 output of the journal day. Each test
 * registers an OnModal handler for every dialog before the click that opens it: first the
 * distribution, then the workers list (Form5), then the choice window (Form134), which adds a
 * basis row to the scratch table painting_temp. "Сохранить" writes one smena position and the
 * h_tabel day, and the tests check both through SQL. The scratch rows must be gone after any way
 * of closing and after a failed save. DemoPaintingTest repeats the painting choice on the demo
 * database.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db/data_module.h"
#include "platform/connection.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"

namespace {

// The journal day of the fixture; every smena row of the fixture is dated 4 March, and the shift-2
// row (colour 9) is the one the choice must hide.
const QDate kMonday(2024, 3, 4);

// The paid worker 101 and two workers whose output of shift 1 on 4 March is the basis:
// Петров painted 10 pieces at 100.00 in 10 h (colour 5, type 2), Сидоров primed 10 pieces
// at 50.00 in 5 h (colour 7, type 3); both also assembled (type 100), Сидоров without
// hours. A shift-2 position of the same day must never be offered.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (2, 'Окраска эмалью'), (3, 'Грунтовка краской'), (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (200, 2, 100, 0, 100), (300, 3, 100, 0, 50),
  (100, 100, 100, 0, 10);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех'),
  (102, 'Петров П.П.', 'цех'), (103, 'Сидоров С.С.', 'цех');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok) values
  (1, '2024-03-04', 1, 102, 100, 200, 100, 10, 0, 5, 10, 0, 'no'),
  (2, '2024-03-04', 1, 103, 100, 300, 50, 10, 0, 7, 5, 0, 'no'),
  (3, '2024-03-04', 1, 102, 100, 100, 10, 3, 0, 0, 2, 0, 'no'),
  (4, '2024-03-04', 1, 103, 100, 100, 10, 1, 0, 0, 0, 0, 'no'),
  (5, '2024-03-04', 2, 102, 100, 200, 100, 4, 0, 9, 4, 0, 'no');
)sql";

// The fixture is loaded before the journal opens, so the journal's first read already lists the
// basis rows; every test starts with worker 101 unpaid and painting_temp empty.
class DistributionTest : public testsupport::AppTest {
 protected:
  // The order matters: the base setup provides the database, the rows must exist before
  // OpenJournal reads them, and Button6/Button7 of Form1 act on the opened date.
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
    OpenJournal(kMonday);
  }

  // Opens the distribution with "Бригада" (or "Покраска") and plays the window.
  void Open(bool painting, std::function<void()> play) {
    // The handler is registered before the button click because the click runs the modal loop and
    // only returns after the window closes; returning Form33's own ModalResult keeps whichever
    // button the play ended with.
    OnModal([play](QDialog*) {
      play();
      return Form33->ModalResult();
    });
    // Button6 opens the painting variant ("Оператор покраски") and Button7 the brigade variant
    // ("Подсобный рабочий"), as the first test checks by window title.
    if (painting)
      Form1->Button6Click();
    else
      Form1->Button7Click();
  }

  // "..." with the workers list choosing a worker (0: the list is left with "Выход").
  void Pick(qlonglong id) {
    // Form5 must be opened with the painting-payee tag. The handler moves the worker list to the
    // given id and confirms with Button2; id 0 closes the list with Cancel and touches nothing.
    OnModal([id](QDialog*) {
      EXPECT_EQ(Form5->Tag, TForm5::kPaintingPayee);
      if (id == 0) return int(platform::mrCancel);
      DataModule6->Workers->Locate("id", id);
      Form5->Button2Click();
      return int(platform::mrOk);
    });
    Form33->Button3Click();
  }

  // "Добавить" with the choice window choosing the row of the given colour.
  void Add(int colour) {
    OnModal([colour](QDialog*) {
      EXPECT_TRUE(Form134->painting->Locate("color", colour)) << colour;
      Form134->Button1Click();
      return Form134->ModalResult();
    });
    Form33->Button5Click();
  }

  // The count covers every session's scratch rows, so a row planted by another session counts as
  // well (see NoScratchRowsAfterAnyWayOfClosing).
  qlonglong ScratchRows() { return Scalar("select count(*) from accounts_dep.painting_temp"); }
  // Worker 101 has no output in the fixture, so every smena row for him is a saved pay position.
  qlonglong PayRows() { return Scalar("select count(*) from accounts_dep.smena where w_id=101"); }
  // Returns the first column of the first record (FieldAt counts records from 1), or an empty
  // string when the query yields no rows, so a missing pay row fails the comparison instead of
  // crashing.
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  QStringList Messages() {
    QStringList m;
    for (const auto& c : messages_.Calls()) m << c.text;
    return m;
  }
};

}  // namespace

// Both variants run on the same basis of 1500.00 earned in 15 h, that is 100.00 an hour. The
// brigade pays 70% of it: 70.00 x 8 h = 560.00, code 7781. Painting pays 120%: 120.00 x 8 h =
// 960.00, code 7780. The saved row carries the pay as the price for one piece and the code as
// product, operation and colour.
TEST_F(DistributionTest, PayOfTheBasisIsSavedAsAPositionWithItsDayInTheGrid) {
  struct Case {
    bool painting;
    const char* caption;
    const char* hourPay;
    const char* pay;
    int code;
    double money;
    const char* saved;  // cena|kol_vo|brak|time|i_id|o_id|color|ok
  } cases[] = {
      {false, "Подсобный рабочий", "70,00", "560,00", 7781, 560, "560|1|0|8|7781|7781|7781|no"},
      {true, "Оператор покраски", "120,00", "960,00", 7780, 960, "960|1|0|8|7780|7780|7780|no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Clears the previous case's pay and grid rows, so the single-row and d4 checks below see only
    // this case.
    Sql("delete from accounts_dep.smena where w_id=101; delete from accounts_dep.h_tabel");
    EXPECT_TRUE(Form1->Button6->isEnabled());
    EXPECT_TRUE(Form1->Button7->isEnabled());
    Open(c.painting, [&] {
      EXPECT_EQ(Form33->windowTitle(), c.caption);
      // The hours field starts at 8, and the pay shows 0 until there is a payee and a basis.
      EXPECT_EQ(Form33->Edit2->text(), "8");
      EXPECT_EQ(Form33->Label7->text(), "0");
      Pick(101);
      EXPECT_EQ(Form33->Edit1->text(), "Иванов И.И.");
      EXPECT_EQ(Form33->PayeeId, 101);
      Add(5);
      // After the first row the choice window's hour price is 1000.00 / 10 h = 100.00.
      EXPECT_DOUBLE_EQ(Form134->HourPrice, 100.0);
      Add(7);
      EXPECT_EQ(Form33->painting_temp->RecordCount(), 2);
      // The scratch row's f_count is output x price: 10 x 100.00 = 1000.00; the totals add
      // Сидоров's 500.00 and 5 h.
      EXPECT_EQ(Form33->DBGrid1->CellText(0, "f_count"), "1000,00");
      EXPECT_EQ(Form33->DBEdit1->text(), "1500,00");
      EXPECT_EQ(Form33->DBEdit2->text(), "15");
      EXPECT_EQ(Form33->Label5->text(), c.hourPay);
      EXPECT_EQ(Form33->Label7->text(), c.pay);
      EXPECT_EQ(Form33->PayCode(), c.code);
      Form33->Button1Click();
    });
    // Any message box raised during the play or the save would make the save count as failed here.
    EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
    EXPECT_EQ(Form33->ModalResult(), platform::mrOk);
    // Matched by journal date, shift and an entry date of today, so the test proves which day and
    // shift the position was booked to.
    EXPECT_EQ(Text("select concat_ws('|', cena, kol_vo, brak, time, i_id, o_id, color, ok) from accounts_dep.smena "
                   "where w_id=101 and data='2024-03-04' and smena=1 and vvod=current_date"),
              c.saved);
    EXPECT_EQ(PayRows(), 1);
    // The 8 paid hours go into day column d4 of the March 2024 grid row for shift 1.
    EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=101 and smena=1 and month=3 and year=2024"), 8);
    EXPECT_EQ(ScratchRows(), 0);
    // The reserved product and operation exist: the pay is listed in the re-read journal.
    EXPECT_TRUE(DataModule6->Smena1->Locate("w_id", 101));
    EXPECT_DOUBLE_EQ(DataModule6->Smena1->FieldByName("summa").AsFloat(), c.money);
  }
}

// Painting must offer only the painting operation types 2 and 3 of shift 1, which are Петров's and
// Сидоров's rows. The brigade must offer all four shift-1 rows, the assembly rows included.
// Neither variant may offer the shift-2 row of colour 9. The third case opens painting again after
// the brigade, so the filter must be set anew on each opening and not inherited from the previous
// one.
TEST_F(DistributionTest, ChoiceListsThePaintingTypesForPaintingAndAllOutputForTheBrigade) {
  struct Case {
    bool painting;
    int rows;
  } cases[] = {{true, 2}, {false, 4}, {true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.painting ? "Покраска" : "Бригада");
    Open(c.painting, [&] {
      Pick(101);
      OnModal([&](QDialog* w) {
        EXPECT_EQ(w->windowTitle(), "Выбор операции (134)");
        EXPECT_EQ(Form134->painting->RecordCount(), c.rows);
        for (int r = 1; r <= Form134->painting->RecordCount(); ++r) {
          const int type = Form134->painting->FieldAt(r, "v_id").AsInteger();
          if (c.painting) EXPECT_TRUE(type == 2 || type == 3) << type;
          EXPECT_NE(Form134->painting->FieldAt(r, "color").AsInteger(), 9);  // shift 2
        }
        // Cancelling the choice adds nothing, and Button2 then leaves the distribution without
        // saving.
        return int(platform::mrCancel);
      });
      Form33->Button5Click();
      Form33->Button2Click();
    });
  }
}

// Operation 201 has the same type and colour as 200 but naimen 1, so only the "Вид" column tells
// the two Петров lines apart. That column must be shown and read "Заготовки" for naimen 1 and
// "Готовая продукция" for naimen 0. f_summ of the new line is 5 x 80.00 = 400.00.
TEST_F(DistributionTest, ChoiceTellsLinesOfOneOperationApartByTheProductKind) {
  // Петров also painted blanks of the same product in the same colour.
  Sql("insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (201, 2, 100, 1, 80);"
      "insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok) "
      "values (6, '2024-03-04', 1, 102, 100, 201, 80, 5, 0, 5, 2, 0, 'no')");
  Open(true, [&] {
    Pick(101);
    OnModal([&](QDialog*) {
      platform::TDBGrid* grid = Form134->DBGrid2;
      const int kind = platform::ColumnIndex(grid->Columns(), "nmn");
      EXPECT_EQ(grid->model()->headerData(kind, Qt::Horizontal).toString(), "Вид");
      EXPECT_FALSE(grid->isColumnHidden(kind));
      QStringList lines;
      for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        // Grid rows here count from 0, unlike the data-set records read with FieldAt.
        for (const char* f : {"p_fio", "vid", "nmn", "color", "f_summ", "t_time"}) cells << grid->CellText(r, f);
        lines << cells.join('|');
      }
      EXPECT_EQ(lines, QStringList({"Петров П.П.|Окраска эмалью|Готовая продукция|5|1000,00|10",
                                    "Петров П.П.|Окраска эмалью|Заготовки|5|400,00|2",
                                    "Сидоров С.С.|Грунтовка краской|Готовая продукция|7|500,00|5"}));
      return int(platform::mrCancel);
    });
    Form33->Button5Click();
    Form33->Button2Click();
  });
}

// With a payee but no basis rows, saving closes with OK and writes neither a smena position nor a
// grid row.
TEST_F(DistributionTest, SaveWithoutBasisRowsOnlyCloses) {
  Open(false, [&] {
    Pick(101);
    Form33->Button1Click();
  });
  EXPECT_EQ(Form33->ModalResult(), platform::mrOk);
  EXPECT_TRUE(messages_.Calls().empty());
  EXPECT_EQ(PayRows(), 0);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 0);
}

// Before a payee is chosen, "Добавить" (Button5) and "Удалить" (Button7) are disabled; calling the
// handler directly must also open no dialog. Cancelling the worker list leaves them disabled, and
// choosing a worker enables both.
TEST_F(DistributionTest, AddAndDeleteWaitForAPayee) {
  Open(true, [&] {
    EXPECT_FALSE(Form33->Button5->isEnabled());
    EXPECT_FALSE(Form33->Button7->isEnabled());
    // ModalCount counts the dialogs shown so far; equal counts prove the choice window never
    // opened.
    const int shown = ModalCount();
    Form33->Button5Click();  // no payee: the choice window does not open
    EXPECT_EQ(ModalCount(), shown);
    Pick(0);  // the list left without a choice
    EXPECT_FALSE(Form33->Button5->isEnabled());
    Pick(101);
    EXPECT_TRUE(Form33->Button5->isEnabled());
    EXPECT_TRUE(Form33->Button7->isEnabled());
    Form33->Button2Click();
  });
}

// Each use of "..." empties the distribution, even when the list is cancelled and the payee stays
// the same. Switching to another payee also deletes the first payee's scratch rows, so no orphaned
// rows stay in painting_temp.
TEST_F(DistributionTest, PickingAgainStartsAnEmptyDistribution) {
  Open(false, [&] {
    Pick(101);
    Add(5);
    Pick(0);  // the same payee kept, his distribution cleared
    EXPECT_EQ(Form33->PayeeId, 101);
    EXPECT_EQ(Form33->painting_temp->RecordCount(), 0);
    EXPECT_EQ(Form33->DBEdit1->text(), "");
    EXPECT_EQ(Form33->Label5->text(), "0");
    EXPECT_EQ(Form33->Label7->text(), "0");
    EXPECT_EQ(ScratchRows(), 0);
    Add(5);
    Pick(102);  // another payee: the rows of the first go as well
    EXPECT_EQ(ScratchRows(), 0);
    Form33->Button2Click();
  });
}

// Closing with "Выход", Esc, the close box or "Сохранить" must delete this window's scratch rows.
// Row 999 belongs to session 434343, whose lock is held as if another window had it open, so
// cleanup must spare it; that is why ScratchRows reads 3 with two rows added.
TEST_F(DistributionTest, NoScratchRowsAfterAnyWayOfClosing) {
  // Rows of a distribution open in another window (its session is alive) stay.
  platform::HoldSessionLock(434343);
  Sql("insert into accounts_dep.painting_temp(id_p, id_w, v_id, f_count, f_time, color, id_session) "
      "values (999, 102, 2, 1, 1, 5, 434343)");
  struct Case {
    const char* way;
    std::function<void()> close;
  } cases[] = {
      {"Выход", [] { Form33->Button2Click(); }},
      {"Esc",
       [] {
         // Esc is sent as a real key event, so the dialog's own key handling must route it to the
         // cleanup.
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(Form33, &esc);
       }},
      {"close box", [] { Form33->reject(); }},
      {"Сохранить", [] { Form33->Button1Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    Open(false, [&] {
      Pick(101);
      Add(5);
      Add(7);
      EXPECT_EQ(ScratchRows(), 3);
      c.close();
    });
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.painting_temp where id_p=101"), 0);
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.painting_temp where id_p=999"), 1);
  }
  // The cases share one database, so exactly one of the four ways, "Сохранить", leaves a pay row.
  EXPECT_EQ(PayRows(), 1);  // only "Сохранить" saved
}

// A trigger refuses, in turn, the grid write and the scratch-row delete, the two steps after the
// position insert. Either way the save must show exactly one message with the server text and
// leave no position, no grid row and both scratch rows. The form keeps its 960.00, so saving again
// after the trigger is dropped books the same distribution once.
TEST_F(DistributionTest, FailedSaveLeavesJournalAndScratchRowsAsTheyWere) {
  struct Case {
    const char* table;
    const char* events;
  } cases[] = {
      {"accounts_dep.h_tabel", "insert or update"},  // the grid day after the position
      {"accounts_dep.painting_temp", "delete"},      // the scratch rows after both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    messages_.Clear();
    Open(true, [&] {
      Pick(101);
      Add(5);
      Add(7);
      Sql(testsupport::RefuseWrites(c.table, c.events, "refused"));
      // RunGuarded reports an exception escaping the handler as a message box, which is the single
      // message checked next.
      platform::RunGuarded([] { Form33->Button1Click(); });
      ASSERT_EQ(messages_.Calls().size(), 1u);
      EXPECT_TRUE(messages_.Calls()[0].text.contains("refused")) << messages_.Calls()[0].text.toStdString();
      EXPECT_EQ(PayRows(), 0);
      EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 0);
      EXPECT_EQ(ScratchRows(), 2);
      EXPECT_EQ(Form33->Label7->text(), "960,00");
      // Both the trigger and its function are dropped, so the next case can create them again
      // under the same name.
      Sql("drop trigger refuse_writes on " + QString(c.table) + "; drop function accounts_dep.refuse_writes()");
      Form33->Button1Click();  // the same distribution saved once the server takes it
    });
    EXPECT_EQ(Text("select concat_ws('|', cena, time) from accounts_dep.smena where w_id=101"), "960|8");
    EXPECT_EQ(ScratchRows(), 0);
    Sql("delete from accounts_dep.smena where w_id=101; delete from accounts_dep.h_tabel");
  }
}

// Hours typed after the rows were added must re-price the pay at once: 70.00 x 4 h = 280.00.
// Empty, zero, over 24, fractional and negative hours are each refused with one error message, and
// nothing is written or removed.
TEST_F(DistributionTest, HoursTypedAfterTheLastRowArePaid) {
  Open(false, [&] {
    Pick(101);
    Add(5);
    Add(7);
    Form33->Edit2->setText("4");
    EXPECT_EQ(Form33->Label5->text(), "70,00");
    EXPECT_EQ(Form33->Label7->text(), "280,00");
    struct Refused {
      const char* hours;
      const char* message;
    } refused[] = {{"", "Укажите, сколько часов отработано!"},
                   {"0", "Укажите, сколько часов отработано!"},
                   {"25", "Время не может быть больше 24 ч.!"},
                   {"1,5", "Часы вводятся целым числом: «1,5» не принято."},
                   {"-3", "Часы вводятся целым числом: «-3» не принято."}};
    for (const Refused& r : refused) {
      messages_.Clear();
      Form33->Edit2->setText(r.hours);
      Form33->Button1Click();
      ASSERT_EQ(messages_.Calls().size(), 1u) << r.hours;
      EXPECT_EQ(messages_.Calls()[0].text, r.message);
      EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
      EXPECT_EQ(PayRows(), 0);
      EXPECT_EQ(ScratchRows(), 2);
    }
    Form33->Edit2->setText("4");
    Form33->Button1Click();
  });
  EXPECT_EQ(Text("select concat_ws('|', cena, time) from accounts_dep.smena where w_id=101"), "280|4");
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=101"), 4);
}

TEST_F(DistributionTest, DeletedBasisRowLeavesThePay) {
  Open(false, [&] {
    Pick(101);
    Add(5);
    // The choice window's Locate stops at the first colour-0 row, which is Петров's assembly: 3
    // pieces at 10.00 in 2 h.
    Add(0);  // Петров's assembly, 30.00 in 2 h: the first of the colour-0 rows
    ASSERT_EQ(Form33->painting_temp->RecordCount(), 2);
    // Basis 1000 + 30 = 1030.00 over 10 + 2 = 12 h, for 8 h at 70%: 8 x 1030 / 12 x 0.7 = 480.67.
    EXPECT_EQ(Form33->Label7->text(), "480,67");  // 8 x 1030 / 12 x 0.7
    // A "No" to the delete question must leave both scratch rows in place.
    messages_.Answer(platform::mrNo);
    Form33->Button7Click();
    EXPECT_EQ(ScratchRows(), 2);
    messages_.Answer(platform::mrYes);
    // Moves to the assembly row, which is the one deleted; the painting row left gives 8 x 1000 /
    // 10 x 0.7 = 560.00.
    Form33->painting_temp->Last();
    Form33->Button7Click();
    ASSERT_EQ(messages_.Calls().size(), 2u);
    EXPECT_EQ(messages_.Calls()[1].text, "Удалить позицию из списка?");
    EXPECT_EQ(messages_.Calls()[1].caption, "Удаление");
    EXPECT_EQ(messages_.Calls()[1].icon, platform::MsgIcon::Question);
    EXPECT_EQ(ScratchRows(), 1);
    EXPECT_EQ(Form33->DBEdit1->text(), "1000,00");
    EXPECT_EQ(Form33->Label7->text(), "560,00");
    Form33->Button1Click();
  });
  EXPECT_EQ(Text("select cena from accounts_dep.smena where w_id=101"), "560");
}

// A basis row with zero hours has no hour price. Choosing it shows an error and keeps the choice
// window open; it is then left with Button2, and no scratch row is written. An insert refused by
// the server shows its own "Ошибка" message. The choice window still closes with OK, and the
// distribution re-reads its scratch list, which is active, empty and pays 0.
TEST_F(DistributionTest, BasisRowsWithoutHoursOrRefusedByTheServerAreNotAdded) {
  Open(false, [&] {
    Pick(101);
    // Сидоров's assembly has no hours: no earnings per hour, the choice stays open.
    OnModal([&](QDialog*) {
      EXPECT_TRUE(Form134->painting->Locate("t_time", 0));
      Form134->Button1Click();
      // The message is checked inside the handler to prove it is shown while the choice window is
      // still open.
      EXPECT_EQ(messages_.Calls().size(), 1u);
      Form134->Button2Click();
      return Form134->ModalResult();
    });
    Form33->Button5Click();
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "У выбранной позиции не указано время: цену часа посчитать нельзя!");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(ScratchRows(), 0);

    // The guarded insert: its own message, and the window goes on with the lists re-read.
    Sql(testsupport::RefuseWrites("accounts_dep.painting_temp", "insert", "refused"));
    messages_.Clear();
    Add(5);
    ASSERT_EQ(messages_.Calls().size(), 1u);
    EXPECT_EQ(messages_.Calls()[0].text, "Невозможно сохранить данные в БД!");
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(Form134->ModalResult(), platform::mrOk);
    EXPECT_TRUE(Form33->painting_temp->Active());
    EXPECT_EQ(Form33->painting_temp->RecordCount(), 0);
    EXPECT_EQ(Form33->Label7->text(), "0");
    Form33->Button2Click();
  });
}

namespace {

// The demo database as scripts/pgcluster.sh makes it.
class DemoPaintingTest : public testsupport::AppTest {
 protected:
  // The demo script is read from the source tree as UTF-8 and run as one batch; a missing file
  // fails setup instead of running the test on an empty database.
  void SetUp() override {
    AppTest::SetUp();
    QFile demo(QStringLiteral(TABEL_SOURCE_DIR "/db/demo.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    Sql(QString::fromUtf8(demo.readAll()));
  }
  // Same first-column, first-record reader as in DistributionTest.
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
};

}  // namespace

// Checks that the demo's painting types are exactly 2 and 3, the ones "Покраска" filters on. Then
// it opens the journal at the newest demo shift with paid painting hours, takes the first worker
// as payee, and adds one painting row, which must get a nonzero hour price. The handlers are
// nested because each dialog is opened from inside the previous one's handler.
TEST_F(DemoPaintingTest, PaintingOffersTheDemosPaintingOutput) {
  // The demo's painting types (their names say "краска"; the reserved pay rows aside) are the
  // types "Покраска" filters on.
  EXPECT_EQ(Text("select string_agg(id::text, ',' order by id) from accounts_dep.vid_oper "
                 "where upper(vid) like '%КРАСКА%' and id not between 7777 and 7781"),
            "2,3");
  // The newest shift with painting output.
  platform::TADOQuery shift(nullptr, "select s.data, s.smena from accounts_dep.smena s join accounts_dep.oper o on "
                                     "o.id = s.o_id where o.vid in (2, 3) and s.time > 0 order by s.data desc, s.smena "
                                     "limit 1");
  shift.Open();
  ASSERT_FALSE(shift.IsEmpty());
  OpenJournal(shift.FieldByName("data").AsDate());
  // The shift is selected as well as the date, since the output offered comes from the shift shown
  // in the journal.
  Form1->ShiftClick(shift.FieldByName("smena").AsInteger());
  OnModal([&](QDialog*) {
    OnModal([](QDialog*) {
      Form5->Button2Click();  // the first worker
      return Form5->ModalResult();
    });
    Form33->Button3Click();
    EXPECT_NE(Form33->PayeeId, 0);
    OnModal([&](QDialog*) {
      platform::TADOQuery* output = Form134->painting;
      EXPECT_GT(output->RecordCount(), 0);
      for (int r = 1; r <= output->RecordCount(); ++r) {
        const int type = output->FieldAt(r, "v_id").AsInteger();
        EXPECT_TRUE(type == 2 || type == 3) << type;
      }
      EXPECT_TRUE(output->Locate("v_id", 2) || output->Locate("v_id", 3));
      Form134->Button1Click();
      return Form134->ModalResult();
    });
    Form33->Button5Click();
    EXPECT_EQ(Form33->painting_temp->RecordCount(), 1);
    EXPECT_NE(Form33->Label5->text(), "0");
    Form33->Button2Click();
    return Form33->ModalResult();
  });
  Form1->Button6Click();
  // Three dialogs: the distribution, the workers list and the choice window.
  EXPECT_EQ(ModalCount(), 3);
  EXPECT_TRUE(messages_.Calls().empty());
}
