// Two workstations on one database, each with its own connection and its own real windows,
// doing the same thing or a month rebuild at once. Every interleaving is forced on the
// server: a trigger that waits while the control session holds the pause, and the control
// session watching until a workstation waits for a lock. One test per race.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db/data_module.h"
#include "db/hours_grid.h"
#include "hours/day_list_window.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/workstation.h"
#include "timesheet/month_close_window.h"
#include "timesheet/shift_timesheet_window.h"

namespace {

// March 2024. Product КП-12 with two priced operations (assembly 100 at 10.00, welding 101
// at 20.00) and two painting types for distributions (2 and 3). Workers 101..106. Positions
// of 4 March, shift 1: 1 and 2 of workers 101 and 102 (12 pieces, 2 defects, 8 h), of
// workers 101..105 on 5 March (8 h each, for the rebuilds). The grid of March as a rebuild
// leaves it is made by the test.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (2, 'Окраска эмалью'), (3, 'Грунтовка'), (100, 'Сборка'),
  (101, 'Сварка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 10), (101, 101, 100, 0, 20),
  (200, 2, 100, 0, 100);
insert into accounts_dep.norm(o_id, norma, price, prize) values (100, 10, 10, 0), (101, 10, 20, 0), (200, 10, 100, 0);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'сборщик'),
  (102, 'Петров П.П.', 'сборщик'), (103, 'Сидоров С.С.', 'сварщик'), (104, 'Орлов О.О.', 'бригада'),
  (105, 'Зайцев З.З.', 'подсобный'), (106, 'Волков В.В.', 'подсобный');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok) values
  (1, '2024-03-04', 1, 101, 100, 100, 10, 12, 2, 0, 8, 0, 'no'),
  (2, '2024-03-04', 1, 102, 100, 100, 10, 12, 2, 0, 8, 0, 'no'),
  (3, '2024-03-04', 1, 103, 100, 200, 100, 10, 0, 5, 10, 0, 'no'),
  (4, '2024-03-04', 1, 101, 100, 200, 60, 10, 0, 7, 10, 0, 'no');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok)
  select '2024-03-05', 1, w, 100, 101, 20, 5, 0, 0, 8, 0, 'no' from generate_series(101, 105) w;
)sql";

// ---- what a workstation does, step by step, through its own windows ----

// The journal of a date (DD.MM.YYYY) and shift.
WORKSTATION_STEP(journal) {
  Form1->DateT->setDate(QDate::fromString(args[0], "dd.MM.yyyy"));
  Form1->DateTCloseUp();
  Form1->ShiftClick(args.value(1, "1").toInt());
  return QString::number(Form1->ShiftQuery()->RecordCount());
}

// The position window filled as the user fills it (worker, operation, quantity, hours).
void FillPosition(qlonglong w_id, qlonglong o_id, const QString& quantity, const QString& hours) {
  Form11->Edit1->setText(QStringLiteral("работник %1").arg(w_id));
  Form11->pos_w_id = w_id;
  Form11->Edit2->setText(o_id == 101 ? "КП-12; Сварка; Готовая продукция" : "КП-12; Сборка; Готовая продукция");
  Form11->pos_o_id = o_id;
  Form11->pos_i_id = 100;
  Form11->pos_cena = o_id == 101 ? 20 : 10;
  Form11->Edit3->setText(quantity);
  Form11->Edit4->setText("0");
  Form11->Edit6->setText(hours);
}

// "Добавить" in the journal, a position written with "Запись", the window left.
// Arguments: worker, operation, quantity, hours.
WORKSTATION_STEP(add_position) {
  testsupport::StepModal([args](QDialog*) {
    FillPosition(args[0].toLongLong(), args[1].toLongLong(), args[2], args[3]);
    Form11->Button1Click();
    Form11->Button2Click();
    return Form11->ModalResult();
  });
  Form1->Button1Click();
  return {};
}

// "Обновить", then "Изменить" on a position of the journal: the window is shown and stays open
// for the steps that follow (it closes with position_exit).
WORKSTATION_STEP(change_position) {
  Form1->Button8Click();
  if (!Form1->ShiftQuery()->Locate("id", args[0].toLongLong())) return "no such position";
  testsupport::StepModal([](QDialog*) { return int(platform::mrNone); });
  Form1->Button2Click();
  return Form11->Edit3->text();
}

// In the open position window: a new quantity typed, "Запись".
WORKSTATION_STEP(position_save) {
  if (!args.isEmpty()) Form11->Edit3->setText(args[0]);
  Form11->Button1Click();
  return QString::number(Form11->pos_id);
}

// In the open position window: the panel on, an auxiliary worker added with his hours.
// Returns the number of workers in the window's list.
WORKSTATION_STEP(aux_add) {
  Form11->CheckBox1->setChecked(true);
  const qlonglong w_id = args[0].toLongLong();
  const QString hours = args[1];
  testsupport::StepModal([w_id](QDialog*) {
    DataModule6->Workers->Locate("id", w_id);
    Form5->Button2Click();
    return Form5->ModalResult();
  });
  testsupport::StepModal([hours](QDialog*) {
    Form132->Edit1->setText(hours);
    Form132->Button1Click();
    return Form132->ModalResult();
  });
  Form11->Button5Click();
  return QString::number(Form11->person->RecordCount());
}

// The number of auxiliary workers the open position window lists.
WORKSTATION_STEP(aux_count) {
  return QString::number(Form11->person->Active() ? Form11->person->RecordCount() : 0);
}

// "Сохранить" of the auxiliary workers (the window closes when they are written).
WORKSTATION_STEP(aux_save) {
  Form11->setResult(platform::mrNone);
  Form11->Button6Click();
  return Form11->ModalResult() == platform::mrNone ? "open" : "closed";
}

// "Выход" of the position window.
WORKSTATION_STEP(position_exit) {
  Form11->Button2Click();
  return {};
}

// "Удалить" of a position in the journal, answered "Да".
WORKSTATION_STEP(delete_position) {
  if (!Form1->ShiftQuery()->Locate("id", args[0].toLongLong())) return "no such position";
  testsupport::StepAnswer(platform::mrYes);
  Form1->Button3Click();
  return {};
}

// "Бригада" in the journal: the distribution window is shown and stays open.
WORKSTATION_STEP(brigade_open) {
  testsupport::StepModal([](QDialog*) { return int(platform::mrNone); });
  Form1->Button7Click();
  return {};
}

// In the distribution window: "..." choosing the paid worker.
WORKSTATION_STEP(distribution_pick) {
  const qlonglong w_id = args[0].toLongLong();
  testsupport::StepModal([w_id](QDialog*) {
    DataModule6->Workers->Locate("id", w_id);
    Form5->Button2Click();
    return Form5->ModalResult();
  });
  Form33->Button3Click();
  return QString::number(Form33->painting_temp->RecordCount());
}

// In the distribution window: "Добавить" choosing the output of a worker. Returns the pay shown.
WORKSTATION_STEP(distribution_add) {
  const qlonglong w_id = args[0].toLongLong();
  testsupport::StepModal([w_id](QDialog*) {
    Form134->painting->Locate("w_id", w_id);
    Form134->Button1Click();
    return Form134->ModalResult();
  });
  Form33->Button5Click();
  return Form33->Label7->text();
}

// In the distribution window: "Сохранить".
WORKSTATION_STEP(distribution_save) {
  Form33->setResult(platform::mrNone);
  Form33->Button1Click();
  return Form33->ModalResult() == platform::mrNone ? "open" : "closed";
}

// "Закрыть месяц" in the window of closed months on a month ("март 2024"), answered "Да".
// Returns the month's state as the list shows it afterwards.
WORKSTATION_STEP(month_close) {
  Form37->FormActivate();
  if (!Form37->months->Locate("period", args[0])) return "no such month";
  Form37->Button1Click();
  return Form37->months->FieldByName("state").AsString();
}

// "Ср.сд./хоз. работы" in the journal of a date: the day list is shown and stays open.
WORKSTATION_STEP(day_list_open) {
  Form1->DateT->setDate(QDate::fromString(args[0], "dd.MM.yyyy"));
  Form1->DateTCloseUp();
  testsupport::StepModal([](QDialog*) { return int(platform::mrNone); });
  Form1->Button5Click();
  return QString::number(Form25->fatigue->RecordCount());
}

// In the open day list: "Удалить" on an entry, answered "Да".
WORKSTATION_STEP(day_list_delete) {
  Form25->fatigue->Locate("id", args[0].toLongLong());
  testsupport::StepAnswer(platform::mrYes);
  Form25->Button7Click();
  return QString::number(Form25->fatigue->RecordCount());
}

// In the open day list: "Расчитать ср.сд."; the price of the first entry.
WORKSTATION_STEP(day_list_average_rate) {
  Form25->Button1Click();
  return Form25->fatigue->FieldByName("price").AsString();
}

// The shift timesheet of a month: "Перестроить".
WORKSTATION_STEP(rebuild) {
  Form19->ComboBox2->setCurrentIndex(Form19->ComboBox2->findText(args[1]));
  Form19->ComboBox1->setCurrentIndex(args[0].toInt() - 1);
  Form19->Button1Click();
  return {};
}

// ---- the test ----

class TwoWorkstationsTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
    hoursgrid::RebuildShiftRows(3, 2024);
    control_ = std::make_unique<testsupport::ControlSession>(database_);
    a_ = std::make_unique<testsupport::Workstation>(database_);
    b_ = std::make_unique<testsupport::Workstation>(database_);
  }
  void TearDown() override {
    a_.reset();
    b_.reset();
    control_.reset();
    AppTest::TearDown();
  }

  // Runs a step that must go through without an error and without a message.
  QString Quiet(testsupport::Workstation& w, const QString& step, const QStringList& args = {}) {
    const testsupport::StepResult r = w.Run(step, args);
    EXPECT_TRUE(r.error.isEmpty()) << step.toStdString() << ": " << r.error.toStdString();
    EXPECT_TRUE(r.messages.isEmpty()) << step.toStdString() << ": " << r.messages.join("; ").toStdString();
    return r.result;
  }
  void ExpectQuiet(const testsupport::StepResult& r, const char* what) {
    EXPECT_TRUE(r.error.isEmpty()) << what << ": " << r.error.toStdString();
    EXPECT_TRUE(r.messages.isEmpty()) << what << ": " << r.messages.join("; ").toStdString();
  }

  // The shift cells of March with hours, one "worker/shift/day=hours" each, and the number
  // of shift rows.
  QString ShiftCells() {
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("(%1, h.d%1)").arg(d);
    platform::TADOQuery q(nullptr, QStringLiteral("select count(distinct h.id) || ' rows: ' || coalesce(string_agg("
                                                  "h.w_id || '/' || h.smena || '/' || c.day || '=' || c.v, ' ' order "
                                                  "by h.w_id, h.smena, c.day), '') from accounts_dep.h_tabel h, "
                                                  "lateral (values %1) c(day, v) where h.smena > 0 and h.month = 3 "
                                                  "and h.year = 2024 and coalesce(c.v, 0) <> 0")
                                       .arg(days.join(", ")));
    q.Open();
    return q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  // The cells of March as a fresh rebuild derives them from the journal (the rows of
  // workers whose hours all went are left out: a rebuild drops them).
  QString RebuiltShiftCells() {
    QString rows = ShiftCells();
    rows = rows.mid(rows.indexOf(':'));
    hoursgrid::RebuildShiftRows(3, 2024);
    QString rebuilt = ShiftCells();
    return rebuilt.mid(rebuilt.indexOf(':')) == rows ? QString() : rebuilt;
  }
  // Grid rows per key: every key of March once.
  void ExpectOneRowPerKey() {
    EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where month = 3 and year = 2024"),
              Scalar("select count(*) from (select distinct w_id, smena, i_type, i_night, id_nom from "
                     "accounts_dep.h_tabel where month = 3 and year = 2024) k"));
  }
  qlonglong Cell(qlonglong w_id, int day) {
    return Scalar(QStringLiteral("select coalesce(sum(d%1), 0) from accounts_dep.h_tabel where w_id = %2 and "
                                 "smena = 1 and month = 3 and year = 2024")
                      .arg(day)
                      .arg(w_id));
  }
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }

  std::unique_ptr<testsupport::ControlSession> control_;
  std::unique_ptr<testsupport::Workstation> a_, b_;
};

}  // namespace

// A rebuild of March has cleared the month and waits; meanwhile the other workstation saves
// a position dated 20 March, for a worker with a March row and for one without (his grid
// row lost, his positions still there). The save waits for the rebuild, then writes its day
// into the rebuilt row: one row per key, every cell as a fresh rebuild derives it.
TEST_F(TwoWorkstationsTest, RebuildWhileAnotherWorkstationSaves) {
  for (qlonglong worker : {101, 102}) {
    SCOPED_TRACE(worker);
    if (worker == 102) Sql("delete from accounts_dep.h_tabel where w_id = 102");
    Quiet(*b_, "journal", {"20.03.2024", "1"});
    control_->Hold();
    control_->PauseTrigger("pause_rebuild", "accounts_dep.h_tabel", "after delete", "statement");
    a_->Start("rebuild", {"3", "2024"});
    ASSERT_TRUE(control_->WaitUntilBlocked(*a_));  // the month cleared, not yet filled
    b_->Start("add_position", {QString::number(worker), "100", "10", "6"});
    control_->WaitUntilBlocked(*b_);
    control_->Release();
    ExpectQuiet(a_->Wait(), "rebuild");
    ExpectQuiet(b_->Wait(), "save");
    control_->Exec("drop trigger pause_rebuild on accounts_dep.h_tabel");

    EXPECT_EQ(Cell(worker, 20), 6);
    EXPECT_EQ(Cell(worker, 5), 8);
    ExpectOneRowPerKey();
    EXPECT_EQ(RebuiltShiftCells(), QString());
  }
}

// Two rebuilds of March at once: the second waits for the first and leaves one row per key.
TEST_F(TwoWorkstationsTest, TwoRebuildsOfOneMonth) {
  control_->Hold();
  control_->PauseTrigger("pause_rebuild", "accounts_dep.h_tabel", "after delete", "statement");
  a_->Start("rebuild", {"3", "2024"});
  ASSERT_TRUE(control_->WaitUntilBlocked(*a_));
  b_->Start("rebuild", {"3", "2024"});
  EXPECT_TRUE(control_->WaitUntilBlocked(*b_));
  control_->Release();
  ExpectQuiet(a_->Wait(), "first rebuild");
  ExpectQuiet(b_->Wait(), "second rebuild");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where smena > 0 and month = 3"), 5);
  ExpectOneRowPerKey();
  EXPECT_EQ(RebuiltShiftCells(), QString());
}

// The first two positions of worker 106 in March, saved at once at two workstations: the
// first stops just before it inserts his grid row; the second writes its position meanwhile.
// One row, with the hours of both.
TEST_F(TwoWorkstationsTest, TwoFirstSavesOfOneWorkerInAMonth) {
  Quiet(*a_, "journal", {"10.03.2024", "1"});
  Quiet(*b_, "journal", {"10.03.2024", "1"});
  control_->Hold();
  control_->PauseTrigger("pause_insert", "accounts_dep.h_tabel", "before insert", "row",
                         "new.w_id = 106 and new.d10 = 5");
  a_->Start("add_position", {"106", "100", "10", "5"});
  ASSERT_TRUE(control_->WaitUntilBlocked(*a_));
  b_->Start("add_position", {"106", "101", "4", "3"});
  control_->WaitUntilBlocked(*b_);
  control_->Release();
  ExpectQuiet(a_->Wait(), "first save");
  ExpectQuiet(b_->Wait(), "second save");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id = 106"), 1);
  EXPECT_EQ(Cell(106, 10), 8);
  EXPECT_EQ(RebuiltShiftCells(), QString());
}

// Two workstations enter the same position at once: one writes it, the other is told.
TEST_F(TwoWorkstationsTest, TheSamePositionEnteredTwiceAtOnce) {
  Quiet(*a_, "journal", {"11.03.2024", "1"});
  Quiet(*b_, "journal", {"11.03.2024", "1"});
  control_->Hold();
  control_->PauseTrigger("pause_insert", "accounts_dep.smena", "after insert", "row");
  a_->Start("add_position", {"103", "100", "10", "5"});
  ASSERT_TRUE(control_->WaitUntilBlocked(*a_));  // its position written, not committed
  b_->Start("add_position", {"103", "100", "10", "5"});
  control_->WaitUntilBlocked(*b_);
  control_->Release();
  const testsupport::StepResult first = a_->Wait();
  const testsupport::StepResult second = b_->Wait();
  EXPECT_EQ(first.messages.size() + second.messages.size(), 1u);
  for (const auto* r : {&first, &second})
    for (const QString& m : r->messages) EXPECT_EQ(m, "Позиция с такими параметрами уже заведена!");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id = 103 and data = '2024-03-11'"), 1);
  EXPECT_EQ(Cell(103, 11), 5);
}

// Two workstations pay the same brigade worker from different output at once: each saves
// the pay its window shows.
TEST_F(TwoWorkstationsTest, TwoDistributionsForTheSamePaidWorker) {
  for (auto* w : {a_.get(), b_.get()}) {
    Quiet(*w, "journal", {"04.03.2024", "1"});
    Quiet(*w, "brigade_open");
  }
  EXPECT_EQ(Quiet(*a_, "distribution_pick", {"104"}), "0");
  EXPECT_EQ(Quiet(*a_, "distribution_add", {"103"}), "560,00");  // 1000.00 in 10 h: 100 x 0.7 x 8
  EXPECT_EQ(Quiet(*b_, "distribution_pick", {"104"}), "0");
  EXPECT_EQ(Quiet(*b_, "distribution_add", {"102"}), "70,00");  // 100.00 in 8 h: 12.5 x 0.7 x 8
  EXPECT_EQ(Quiet(*a_, "distribution_save"), "closed");
  EXPECT_EQ(Quiet(*b_, "distribution_save"), "closed");
  EXPECT_EQ(Text("select string_agg(cena::text || '/' || time, ' ' order by cena) from accounts_dep.smena "
                 "where w_id = 104 and o_id = 7781"),
            "70/8 560/8");
  EXPECT_EQ(control_->Value("select count(*) from accounts_dep.painting_temp").toInt(), 0);
}

// A workstation that once changed position 1 leaves another change; a foreman at another
// workstation meanwhile enters auxiliary workers of position 1. Both lists of position 1
// (one per window) stay each their own and are each paid once.
TEST_F(TwoWorkstationsTest, AuxiliaryWorkersOfAPositionBelongToTheWindow) {
  for (auto* w : {a_.get(), b_.get()}) Quiet(*w, "journal", {"04.03.2024", "1"});
  // B changed position 1 once.
  Quiet(*b_, "change_position", {"1"});
  Quiet(*b_, "position_save");
  Quiet(*b_, "position_exit");
  // A enters an auxiliary worker of position 1.
  Quiet(*a_, "change_position", {"1"});
  Quiet(*a_, "position_save");
  EXPECT_EQ(Quiet(*a_, "aux_add", {"105", "4"}), "1");
  // B opens and leaves the change of position 2, then enters its own auxiliary worker of
  // position 1.
  Quiet(*b_, "change_position", {"2"});
  Quiet(*b_, "position_exit");
  Quiet(*b_, "change_position", {"1"});
  Quiet(*b_, "position_save");
  EXPECT_EQ(Quiet(*b_, "aux_add", {"106", "2"}), "1");
  EXPECT_EQ(Quiet(*a_, "aux_count"), "1");
  EXPECT_EQ(Quiet(*a_, "aux_save"), "closed");
  EXPECT_EQ(Quiet(*b_, "aux_save"), "closed");
  EXPECT_EQ(Text("select string_agg(w_id || '/' || cena || '/' || time, ' ' order by w_id) from accounts_dep.smena "
                 "where o_id = 7779"),
            "105/35/4 106/17.5/2");  // 10 x 0.7 x 10 / 8 = 8.75 an hour
  EXPECT_EQ(control_->Value("select count(*) from accounts_dep.person_temp").toInt(), 0);
}

// A workstation dies while it holds unsaved auxiliary workers and a distribution: the next
// windows never show or pay them, and its rows are cleared.
TEST_F(TwoWorkstationsTest, ScratchRowsOfAWorkstationThatDied) {
  for (auto* w : {a_.get(), b_.get()}) Quiet(*w, "journal", {"04.03.2024", "1"});
  Quiet(*b_, "change_position", {"1"});
  Quiet(*b_, "position_save");
  Quiet(*b_, "aux_add", {"105", "4"});
  b_->Kill();
  control_->WaitUntilGone(b_->BackendPid());
  // Its row is there (the control session sees every session's rows; a workstation only its own).
  ASSERT_EQ(control_->Value("select count(*) from accounts_dep.person_temp").toInt(), 1);

  Quiet(*a_, "change_position", {"1"});
  Quiet(*a_, "position_save");
  EXPECT_EQ(Quiet(*a_, "aux_count"), "0");
  EXPECT_EQ(Quiet(*a_, "aux_save"), "closed");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where o_id = 7779"), 0);
  EXPECT_EQ(control_->Value("select count(*) from accounts_dep.person_temp").toInt(), 0);
}

// Two lists of auxiliary workers saved at once, the same two workers in opposite order: one
// waits for the other, both are written, nobody reads of a deadlock.
TEST_F(TwoWorkstationsTest, AuxiliarySavesInOppositeOrder) {
  // Both workers have a March row (106 without hours yet): their days are updated in place.
  Sql("insert into accounts_dep.h_tabel(w_id, smena, month, year) values (106, 1, 3, 2024)");
  for (auto* w : {a_.get(), b_.get()}) Quiet(*w, "journal", {"04.03.2024", "1"});
  Quiet(*a_, "change_position", {"1"});
  Quiet(*a_, "position_save");
  Quiet(*a_, "aux_add", {"105", "4"});
  Quiet(*a_, "aux_add", {"106", "2"});
  Quiet(*b_, "change_position", {"2"});
  Quiet(*b_, "position_save");
  Quiet(*b_, "aux_add", {"106", "3"});
  Quiet(*b_, "aux_add", {"105", "1"});
  control_->Hold();
  control_->PauseTrigger("pause_grid", "accounts_dep.h_tabel", "after insert or update", "row",
                         "new.w_id = 105 and new.d4 = 4");
  a_->Start("aux_save");
  ASSERT_TRUE(control_->WaitUntilBlocked(*a_));  // worker 105's day written, 106 to come
  b_->Start("aux_save");
  control_->WaitUntilBlocked(*b_);
  control_->Release();
  ExpectQuiet(a_->Wait(), "first save");
  ExpectQuiet(b_->Wait(), "second save");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where o_id = 7779"), 4);
  EXPECT_EQ(Cell(105, 4), 5);
  EXPECT_EQ(Cell(106, 4), 5);
  EXPECT_EQ(RebuiltShiftCells(), QString());
}

// A position changed at one workstation while another deletes it, or changes it first: the
// late save writes nothing and says so.
TEST_F(TwoWorkstationsTest, AChangeSavedOverARowThatChangedUnderIt) {
  for (auto* w : {a_.get(), b_.get()}) Quiet(*w, "journal", {"04.03.2024", "1"});
  Quiet(*a_, "change_position", {"1"});
  EXPECT_EQ(b_->Run("delete_position", {"1"}).messages, QStringList{"Удалить позицию из списка?"});
  testsupport::StepResult r = a_->Run("position_save", {"20"});
  EXPECT_EQ(r.messages, QStringList{"Позиция удалена на другом рабочем месте. Ничего не записано."});
  Quiet(*a_, "position_exit");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where data = '2024-03-04' and w_id = 101 and "
                   "o_id = 100"),
            0);

  Quiet(*a_, "change_position", {"2"});
  Quiet(*b_, "change_position", {"2"});
  Quiet(*b_, "position_save", {"13"});
  Quiet(*b_, "position_exit");
  r = a_->Run("position_save", {"20"});
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_TRUE(r.messages[0].startsWith("Позиция изменена на другом рабочем месте.")) << r.messages[0].toStdString();
  Quiet(*a_, "position_exit");
  EXPECT_EQ(Scalar("select kol_vo from accounts_dep.smena where id = 2"), 13);
}

// The average piecework of March priced again at one workstation while another deletes an
// entry its day list shows: a run that changes no price leaves the entry as the list read
// it, and the deletion goes through.
TEST_F(TwoWorkstationsTest, AverageRateRunWhileAnotherDeletesAnEntry) {
  // Worker 101 earned 800.00 in 26 h of March: 30.77 an hour, the entry's price already.
  Sql("insert into accounts_dep.fatigue(id, id_p, id_o, id_nom, d_date, i_mnth, i_year, i_smena, cnt, price, "
      "i_holiday, i_night) values (1, 101, 7778, 100, '2024-03-05', 3, 2024, 1, 4, 30.77, 0, 0)");
  EXPECT_EQ(Quiet(*a_, "day_list_open", {"05.03.2024"}), "1");
  EXPECT_EQ(Quiet(*b_, "day_list_open", {"05.03.2024"}), "1");
  EXPECT_EQ(Quiet(*b_, "day_list_average_rate"), "30.77");
  EXPECT_EQ(a_->Run("day_list_delete", {"1"}).messages, QStringList{"Удалить позицию из списка?"});
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.fatigue"), 0);
}

// March closed at one workstation while another is saving a position of March that found the
// month open: the close waits until the save has committed, so the position is the month's
// before it closes, never after.
TEST_F(TwoWorkstationsTest, AMonthClosedWhileAPositionOfItIsBeingSavedWaitsForTheSave) {
  Quiet(*a_, "journal", {"04.03.2024", "1"});
  control_->Hold();
  control_->PauseTrigger("pause_save", "accounts_dep.smena", "after insert", "row", "new.w_id = 106");
  a_->Start("add_position", {"106", "100", "5", "4"});
  ASSERT_TRUE(control_->WaitUntilBlocked(*a_));  // the position written, not yet committed
  b_->Start("month_close", {"март 2024"});
  EXPECT_TRUE(control_->WaitUntilBlocked(*b_)) << "the close went through under an open save";
  control_->Release();
  ExpectQuiet(a_->Wait(), "save");
  const testsupport::StepResult closed = b_->Wait();
  EXPECT_TRUE(closed.error.isEmpty()) << closed.error.toStdString();
  EXPECT_EQ(closed.result, "закрыт");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id = 106"), 1);
  EXPECT_EQ(Scalar("select d4 from accounts_dep.h_tabel where w_id = 106 and smena = 1 and month = 3"), 4);
  // From now on March refuses the same save.
  const testsupport::StepResult late = a_->Run("add_position", {"106", "101", "5", "4"});
  EXPECT_EQ(late.error, "Месяц март 2024 закрыт: изменения запрещены.");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id = 106"), 1);
}

// A position of March saved while another workstation is closing March: the save waits for
// the close and is then refused, writing nothing.
TEST_F(TwoWorkstationsTest, APositionSavedWhileItsMonthIsBeingClosedIsRefusedAfterTheClose) {
  Quiet(*a_, "journal", {"04.03.2024", "1"});
  control_->Hold();
  control_->PauseTrigger("pause_close", "accounts_dep.month_closed", "after insert", "row");
  b_->Start("month_close", {"март 2024"});
  ASSERT_TRUE(control_->WaitUntilBlocked(*b_));  // the month written closed, not yet committed
  a_->Start("add_position", {"106", "100", "5", "4"});
  EXPECT_TRUE(control_->WaitUntilBlocked(*a_)) << "the save did not wait for the close";
  control_->Release();
  const testsupport::StepResult closed = b_->Wait();
  EXPECT_TRUE(closed.error.isEmpty()) << closed.error.toStdString();
  const testsupport::StepResult save = a_->Wait();
  EXPECT_EQ(save.error, "Месяц март 2024 закрыт: изменения запрещены.");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where w_id = 106"), 0);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel where w_id = 106"), 0);
}
