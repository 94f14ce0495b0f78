// The auxiliary-workers panel of the position window: the hours rule of its switch, the
// rate, the scratch list, its save into the journal as one unit, and the list dropped on
// every way of closing the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "db/data_module.h"
#include "platform/connection.h"
#include "journal/journal_window.h"
#include "journal/position_window.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"

namespace {

// The fixture's journal date. SavePosition and OpenJournal default to it, and tests that need
// several positions step forward from it a day at a time, so each position gets its own date.
const QDate kMonday(2024, 3, 4);

// A product with an assembly price row, four workers and one journal position of worker
// 101 on 4 March, shift 1.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 0);
insert into accounts_dep.norm(o_id, norma, price, prize) values (100, 10, 10, 0);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'сборщик'),
  (102, 'Петров П.П.', 'подсобный'), (103, 'Сидоров С.С.', 'подсобный'), (104, 'Орлов О.О.', 'подсобный');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok, vvod) values
  (1, '2024-03-04', 1, 101, 100, 100, 10, 12, 2, 0, 8, 0, 'да', '2024-03-04');
insert into accounts_dep.h_tabel(w_id, smena, month, year, d4) values (101, 1, 3, 2024, 8);
)sql";

// Fixture for the position window (Form11) opened over the journal of kMonday. Each test saves a
// new position through SavePosition and fills the auxiliary list through AddAux. It then inspects
// the scratch table person_temp, the journal table smena and the panel's widgets.
class PositionAuxTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
    OpenJournal(kMonday);
    // Counts every finish of the position window, whether a button, a key or the close box ends
    // it, so the tests can tell whether a save or an exit really closed it.
    QObject::connect(Form11, &QDialog::finished, [this] { ++closed_; });
  }

  // The price 10, quantity 12, defects 2 and 8 hours of worker 104, saved as a new
  // position of the given date, as "Запись" does; the panel switched on.
  void SavePosition(QDate date = kMonday) {
    // With kNew and pos_id 0, Button1Click inserts a fresh row. The assertion after the click
    // relies on pos_id then holding that row's id.
    Form11->Tag = TForm11::kNew;
    Form11->pos_id = 0;
    Form11->Edit1->setText(QStringLiteral("Орлов О.О."));
    Form11->pos_w_id = 104;
    Form11->Edit2->setText(QStringLiteral("КП-12; Сборка; Готовая продукция"));
    Form11->pos_o_id = 100;
    Form11->pos_i_id = 100;
    Form11->pos_cena = 10;
    Form11->Edit3->setText("12");
    Form11->Edit4->setText("2");
    Form11->Edit6->setText("8");
    Form11->DTimeP->setDate(date);
    // The panel is switched on only after the save, and only once the hours field holds 8, since
    // the panel refuses a position without hours.
    Form11->Button1Click();
    ASSERT_GT(Form11->pos_id, 0);
    Form11->CheckBox1->setChecked(true);
    ASSERT_TRUE(Form11->Button5->isEnabled());
  }

  // "Добавить": the worker picked in the workers list, his hours typed in the hours dialog.
  void AddAux(qlonglong w_id, const QString& hours) {
    // The two handlers answer the two dialogs that Button5Click brings up, each expecting its own
    // dialog. The first handler expects the workers list in its auxiliary-worker mode, with the
    // worker located and picked. The second expects the hours dialog, with the hours typed and
    // confirmed.
    OnModal([w_id, hours](QDialog* w) {
      EXPECT_EQ(w, Form5);
      EXPECT_EQ(Form5->Tag, TForm5::kAuxWorker);
      EXPECT_TRUE(DataModule6->Workers->Locate("id", w_id));
      Form5->Button2Click();
      // Refused hours leave the list open; the user leaves it.
      if (Form5->Chosen != 1) Form5->Button4Click();
      return Form5->ModalResult();
    });
    OnModal([hours](QDialog* w) {
      EXPECT_EQ(w, Form132);
      Form132->Edit1->setText(hours);
      Form132->Button1Click();
      return Form132->ModalResult();
    });
    Form11->Button5Click();
  }

  // Counts scratch rows keyed by a position id. The tests use it to prove the list was kept,
  // cleared, or keyed to the right position.
  qlonglong ScratchRows(qlonglong id_smena) {
    return Scalar(QStringLiteral("select count(*) from accounts_dep.person_temp where id_smena=%1").arg(id_smena));
  }
  // The panel's journal rows are told apart by o_id 7779. The fixture's operation is 100, so every
  // row counted here was written by the panel's save.
  qlonglong AuxJournalRows() { return Scalar("select count(*) from accounts_dep.smena where o_id=7779"); }
  // Runs a query and returns row 1 of its first column as text, so a whole result built by
  // string_agg or concat_ws can be compared as one string.
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  // Joins the texts of every message box shown, for readable failure output.
  QStringList Messages() {
    QStringList out;
    for (const auto& c : messages_.Calls()) out << c.text;
    return out;
  }

  int closed_ = 0;  // times the position window was closed
};

}  // namespace

// The whole path: save the position and add two workers. Button6Click must then write one journal
// row per worker and put their hours into h_tabel. It must also empty the scratch list and close
// the window with mrOk.
TEST_F(PositionAuxTest, AuxiliaryWorkersArePaidSeventyPercentAndWrittenIntoTheJournalWithTheirHours) {
  SavePosition();
  AddAux(102, "4");
  EXPECT_DOUBLE_EQ(Form11->aux_rate, 8.75);  // 10 x 0.7 x (12 - 2) / 8
  // The rate belongs to the position, so the second worker gets the same 8.75.
  AddAux(103, "6");
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  // Rate and hours are stored with a decimal point whatever the workstation writes.
  EXPECT_EQ(Text(QStringLiteral("select string_agg(concat_ws('/', id_person, f_count, f_time, type), ' ' order by id) "
                                "from accounts_dep.person_temp where id_smena=%1")
                     .arg(Form11->pos_id)),
            "102/8.750000/4.000000/1 103/8.750000/6.000000/1");
  // The grid shows each worker's pay, rate times hours, with a comma and two places: 8.75 x 4 =
  // 35,00 and 8.75 x 6 = 52,50.
  ASSERT_EQ(Form11->person->RecordCount(), 2);
  EXPECT_EQ(Form11->DBGrid1->CellText(0, "fio"), "Петров П.П.");
  EXPECT_EQ(Form11->DBGrid1->CellText(0, "s_staffpos_hl"), "подсобный");
  EXPECT_EQ(Form11->DBGrid1->CellText(0, "f_time"), "4");
  EXPECT_EQ(Form11->DBGrid1->CellText(0, "f_count"), "35,00");
  EXPECT_EQ(Form11->DBGrid1->CellText(1, "f_count"), "52,50");

  const qlonglong position = Form11->pos_id;
  Form11->Button6Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(Form11->result(), platform::mrOk);
  // Each worker becomes one journal row with the position's product, date and shift. The row
  // carries his pay as cena, quantity 1, no defects, his hours as time, today as the entry date,
  // and ok 'no'.
  EXPECT_EQ(Text("select string_agg(concat_ws('|', w_id, i_id, o_id, cena, kol_vo, brak, to_char(data, "
                 "'DD.MM.YYYY'), smena, color, time, vvod = current_date, ok, prize, id_doc, id_doc_item, "
                 "f_gds_qty_use, id_gds_use, id_cons_use), ' ' order by w_id) from accounts_dep.smena where o_id=7779"),
            "102|100|7779|35|1|0|04.03.2024|1|0|4|t|no|0|0|0|0|0|0 "
            "103|100|7779|52.5|1|0|04.03.2024|1|0|6|t|no|0|0|0|0|0|0");
  // The workers' days are in the hours grid at once.
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=102 and smena=1 and month=3 and year=2024"), 4);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id=103 and smena=1 and month=3 and year=2024"), 6);
  // The main worker's position is as it was saved.
  EXPECT_EQ(Text(QStringLiteral("select concat_ws('|', cena, kol_vo, brak, time) from accounts_dep.smena where id=%1")
                     .arg(position)),
            "10|12|2|8");
  // After the save the position's scratch rows are gone, the list dataset is closed and the whole
  // panel is disabled and unchecked.
  EXPECT_EQ(ScratchRows(position), 0);
  EXPECT_FALSE(Form11->person->Active());
  for (QWidget* w : std::initializer_list<QWidget*>{Form11->DBGrid1, Form11->CheckBox1, Form11->Button5,
                                                    Form11->Button6, Form11->Button7})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_FALSE(Form11->CheckBox1->isChecked());
  // 4 March now holds four rows: the fixture's position, the position of worker 104 and the two
  // auxiliary rows.
  EXPECT_EQ(DataModule6->Smena1->RecordCount(), 4);  // the journal was re-read
}

// AuxRate is static, so the rate is checked without the window. With all defects there are 0 good
// pieces and the rate is 0. The hours are the divisor, and with zero hours the expected rate is 0.
// For the third case, 1.2 x 0.7 x 7 / 3 = 5.88 / 3 = 1.96.
TEST_F(PositionAuxTest, RateIsSeventyPercentOfThePositionsHourlyEarnings) {
  struct Case {
    const char* what;
    double cena, quantity, defects, hours, rate;
  } cases[] = {
      {"the example", 10, 12, 2, 8, 8.75},
      {"all defects", 10, 12, 12, 8, 0},
      {"rounded to 2 places", 1.2, 7, 0, 3, 1.96},
      {"no hours", 10, 12, 2, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TForm11::AuxRate(c.cena, c.quantity, c.defects, c.hours), c.rate) << c.what;
}

// For each hours text the checkbox is cleared first, so checking it again re-runs the hours check.
// "0", "" and "000" all count as no hours: each refuses the switch with one error box and leaves
// the panel disabled.
TEST_F(PositionAuxTest, PanelOpensOnlyForAPositionWithHours) {
  SavePosition();
  struct Case {
    const char* hours;
    bool opens;
  } cases[] = {{"0", false}, {"", false}, {"000", false}, {"8", true}};
  for (const Case& c : cases) {
    messages_.Clear();
    Form11->CheckBox1->setChecked(false);
    Form11->Edit6->setText(c.hours);
    Form11->CheckBox1->setChecked(true);
    // A refused switch unchecks itself.
    EXPECT_EQ(Form11->CheckBox1->isChecked(), c.opens) << c.hours;
    for (QWidget* w : std::initializer_list<QWidget*>{Form11->Button5, Form11->Button6, Form11->Button7,
                                                      Form11->DBGrid1})
      EXPECT_EQ(w->isEnabled(), c.opens) << c.hours;
    if (c.opens) {
      EXPECT_TRUE(messages_.Calls().empty()) << c.hours;
      continue;
    }
    ASSERT_EQ(messages_.Calls().size(), 1u) << c.hours;
    EXPECT_EQ(messages_.Calls()[0].text, "Время должно быть больше 0");
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  }
  // Unchecking disables the panel again.
  Form11->CheckBox1->setChecked(false);
  EXPECT_FALSE(Form11->Button5->isEnabled());
  EXPECT_FALSE(Form11->DBGrid1->isEnabled());
}

// Empty, zero and 25 hours (more than a day's 24) are each refused with one error box, and no
// scratch row or list line appears.
TEST_F(PositionAuxTest, WorkerWithoutHoursOrWithMoreThanADayIsNotAdded) {
  SavePosition();
  for (const char* hours : {"", "0", "25"}) {
    messages_.Clear();
    AddAux(102, hours);
    ASSERT_EQ(messages_.Calls().size(), 1u) << hours;
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
  }
  EXPECT_EQ(ScratchRows(Form11->pos_id), 0);
  EXPECT_EQ(Form11->person->RecordCount(), 0);
}

TEST_F(PositionAuxTest, ScratchRowThatCannotBeWrittenIsReportedAndTheListReRead) {
  SavePosition();
  AddAux(102, "4");
  // From here every insert into person_temp fails, so adding the second worker takes the database
  // error path.
  Sql(testsupport::RefuseWrites("accounts_dep.person_temp", "insert", "scratch refused"));
  AddAux(103, "4");
  ASSERT_EQ(messages_.Calls().size(), 1u) << Messages().join("; ").toStdString();
  EXPECT_EQ(messages_.Calls()[0].text, "Невозможно сохранить данные в БД!");
  EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  // After the failure the list is re-read from the scratch table, so it shows only the first
  // worker, whose row was written.
  ASSERT_TRUE(Form11->person->Active());
  EXPECT_EQ(Form11->person->RecordCount(), 1);
}

TEST_F(PositionAuxTest, RemoveAsksAndTakesOnlyTheSelectedWorker) {
  SavePosition();
  AddAux(102, "4");
  AddAux(103, "6");
  // Record 1 is worker 102, the first added. Answering No must leave both scratch rows.
  Form11->person->SetRecNo(1);
  messages_.Answer(platform::mrNo);
  Form11->Button7Click();
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Удалить позицию из списка?");
  EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Question);
  EXPECT_EQ(messages_.Calls()[0].buttons, platform::mbYes | platform::mbNo);
  EXPECT_EQ(ScratchRows(Form11->pos_id), 2);

  // Answering Yes deletes only the selected worker, leaving 103.
  messages_.Answer(platform::mrYes);
  Form11->Button7Click();
  EXPECT_EQ(Scalar(QStringLiteral("select id_person from accounts_dep.person_temp where id_smena=%1")
                       .arg(Form11->pos_id)),
            103);
  EXPECT_EQ(Form11->person->RecordCount(), 1);
}

// With no workers listed, the save writes nothing to smena and only closes with mrOk.
TEST_F(PositionAuxTest, SaveWithAnEmptyListOnlyCloses) {
  SavePosition();
  const qlonglong rows = Scalar("select count(*) from accounts_dep.smena");
  Form11->Button6Click();
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(Form11->result(), platform::mrOk);
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena"), rows);
}

// A failure anywhere in the save, after the first worker has been written, leaves the
// journal without any of them and the whole list in place; the next try writes them all.
TEST_F(PositionAuxTest, FailedSaveLeavesTheJournalAndTheListAsTheyWere) {
  // Each trigger lets worker 102 through and fails on 103: the first at his journal insert, the
  // second when his scratch row is deleted. Both cases must end with no auxiliary journal row,
  // h_tabel unchanged and both scratch rows still there.
  struct Case {
    const char* what;
    const char* trigger;
  } cases[] = {
      {"journal row of the second worker refused",
       "create function accounts_dep.refuse() returns trigger language plpgsql as $$ begin "
       "if new.w_id = 103 then raise exception 'refused'; end if; return new; end $$; "
       "create trigger refuse before insert on accounts_dep.smena for each row execute function accounts_dep.refuse()"},
      {"scratch row of the second worker kept",
       "create function accounts_dep.refuse() returns trigger language plpgsql as $$ begin "
       "if old.id_person = 103 then raise exception 'refused'; end if; return old; end $$; "
       "create trigger refuse before delete on accounts_dep.person_temp for each row execute function "
       "accounts_dep.refuse()"},
  };
  int day = 0;
  for (const Case& c : cases) {
    messages_.Clear();
    closed_ = 0;
    // A new date per case keeps each position apart from the one before.
    SavePosition(kMonday.addDays(++day));
    AddAux(102, "4");
    AddAux(103, "6");
    // A hash of every h_tabel row, taken before the save, proves the failed save changed no hours.
    const QString grid = Text("select md5(string_agg(h::text, ',' order by id)) from accounts_dep.h_tabel h");
    Sql(c.trigger);
    // The save runs under RunGuarded. The exception's text "refused" must reach the single message
    // box shown.
    platform::RunGuarded([] { Form11->Button6Click(); });
    ASSERT_EQ(messages_.Calls().size(), 1u) << c.what;
    EXPECT_TRUE(messages_.Calls()[0].text.contains("refused")) << c.what;
    EXPECT_EQ(AuxJournalRows(), 0) << c.what;
    EXPECT_EQ(Text("select md5(string_agg(h::text, ',' order by id)) from accounts_dep.h_tabel h"), grid) << c.what;
    EXPECT_EQ(ScratchRows(Form11->pos_id), 2) << c.what;
    EXPECT_EQ(Form11->person->RecordCount(), 2) << c.what;
    EXPECT_EQ(closed_, 0) << c.what;
    EXPECT_TRUE(Form11->Button6->isEnabled()) << c.what;

    // Dropping the function with cascade drops its trigger too. The retry therefore runs
    // unhindered and must write both workers, clear the list and close.
    Sql("drop function accounts_dep.refuse() cascade");
    Form11->Button6Click();
    EXPECT_EQ(AuxJournalRows(), 2) << c.what;
    EXPECT_EQ(ScratchRows(Form11->pos_id), 0) << c.what;
    EXPECT_EQ(closed_, 1) << c.what;
    // The aux rows are removed so the next case starts again from zero journal rows.
    Sql("delete from accounts_dep.smena where o_id=7779");
  }
}

// Button8Click ("Новый") with a filled list asks whether to save it: Yes writes both rows, No
// writes none. Either way the scratch rows go and the window stays open, reset for a new position.
TEST_F(PositionAuxTest, NewAsksToSaveTheListAndKeepsTheWindowOpen) {
  struct Case {
    int answer;
    qlonglong journalRows;
  } cases[] = {{platform::mrYes, 2}, {platform::mrNo, 0}};
  int day = 0;
  for (const Case& c : cases) {
    messages_.Clear();
    // Clears aux rows left by the previous case, so each case's count starts at 0.
    Sql("delete from accounts_dep.smena where o_id=7779");
    SavePosition(kMonday.addDays(++day));
    AddAux(102, "4");
    AddAux(103, "6");
    const qlonglong position = Form11->pos_id;
    messages_.Answer(c.answer);
    Form11->Button8Click();
    ASSERT_EQ(messages_.Calls().size(), 1u) << c.answer;
    EXPECT_EQ(messages_.Calls()[0].text, "Данные о подсобных рабочих не сохранены. Сохранить?");
    EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(messages_.Calls()[0].buttons, platform::mbYes | platform::mbNo);
    EXPECT_EQ(AuxJournalRows(), c.journalRows) << c.answer;
    // Saved or not, nothing of the list is left behind.
    EXPECT_EQ(ScratchRows(position), 0) << c.answer;
    EXPECT_EQ(closed_, 0) << c.answer;
    EXPECT_EQ(Form11->pos_id, 0);
    EXPECT_EQ(Form11->Tag, TForm11::kNew);
    EXPECT_TRUE(Form11->Button1->isEnabled());
    EXPECT_FALSE(Form11->CheckBox1->isEnabled());
    EXPECT_FALSE(Form11->CheckBox1->isChecked());
  }
  // With an empty list nothing is asked.
  messages_.Clear();
  // A fresh position with no workers, for which Новый must ask nothing.
  SavePosition(kMonday.addDays(++day));
  Form11->Button8Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
}

TEST_F(PositionAuxTest, EveryWayOfClosingDropsTheUnsavedListOfThePositionOnly) {
  // Another window's list (its session is alive) is not touched.
  platform::HoldSessionLock(424242);
  Sql("insert into accounts_dep.person_temp(id_smena, id_person, f_count, f_time, type, id_session) "
      "values (999, 102, 1, 1, 1, 424242)");
  struct Case {
    const char* what;
    std::function<void()> close;
  } cases[] = {
      {"Выход", [] { Form11->Button2Click(); }},
      {"Esc",
       [] {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(Form11, &esc);
       }},
      {"close box",
       [] {
         // The window is shown and events processed first, so the close goes through a visible
         // window.
         Form11->show();
         QCoreApplication::processEvents();
         Form11->close();
       }},
      {"Сохранить after the list was saved by Новый", [] {
         // Новый saves the list; the two journal rows are checked at the end. Сохранить, with the
         // list now empty, only closes.
         Form11->Button8Click();
         Form11->Button6Click();
       }},
  };
  int day = 0;
  for (const Case& c : cases) {
    closed_ = 0;
    SavePosition(kMonday.addDays(++day));
    AddAux(102, "4");
    AddAux(103, "6");
    const qlonglong position = Form11->pos_id;
    // Whatever the way, the window must finish once, hide, clear the position's scratch rows and
    // close the list dataset.
    c.close();
    EXPECT_EQ(closed_, 1) << c.what;
    EXPECT_FALSE(Form11->isVisible()) << c.what;
    EXPECT_EQ(ScratchRows(position), 0) << c.what;
    EXPECT_FALSE(Form11->person->Active()) << c.what;
  }
  // Only the other session's row is left.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person_temp"), 1);

  // Closed from the journal, as the user closes it.
  OnModal([this](QDialog*) {
    SavePosition(kMonday.addDays(10));
    AddAux(102, "4");
    Form11->Button2Click();
    return Form11->ModalResult();
  });
  Form1->Button1Click();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person_temp"), 1);
  EXPECT_EQ(AuxJournalRows(), 2);  // only the list that was saved by "Новый"
}

// A changed position keeps its auxiliary workers under its own id, not under the position
// the window inserted before.
TEST_F(PositionAuxTest, ChangedPositionKeysItsListByItsOwnId) {
  // A position saved on 5 March and left, so the window's pos_id holds that newly inserted id,
  // which is greater than 1.
  SavePosition(kMonday.addDays(1));
  Form11->Button2Click();
  ASSERT_GT(Form11->pos_id, 1);
  // With the cursor on the fixture's row 1, Form1->Button2Click opens that row for change.
  DataModule6->Smena1->Locate("id", 1);
  OnModal([this](QDialog*) {
    EXPECT_EQ(Form11->Tag, TForm11::kChange);
    // Saving the change sets pos_id to the changed row's id 1, and the scratch row is keyed to
    // that id.
    Form11->Button1Click();
    EXPECT_EQ(Form11->pos_id, 1);
    Form11->CheckBox1->setChecked(true);
    AddAux(102, "4");
    EXPECT_EQ(ScratchRows(1), 1);
    EXPECT_DOUBLE_EQ(Form11->aux_rate, 8.75);  // the changed row's price, quantity, defects and hours
    Form11->Button6Click();
    return Form11->ModalResult();
  });
  Form1->Button2Click();
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
  // The aux row takes the changed position's product and rate: 8.75 x 4 hours = 35.
  EXPECT_EQ(Text("select concat_ws('|', w_id, i_id, cena, time) from accounts_dep.smena where o_id=7779"),
            "102|100|35|4");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person_temp"), 0);
}
