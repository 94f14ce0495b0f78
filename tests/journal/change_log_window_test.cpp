/*
 * Tests the change-log window Form36, which lists records of accounts_dep.change_log. The tests
 * set the window's period and filters, refresh with Button1Click and read the list through Column
 * as shown text: kind, action, worker, work date and the was/became values. Records come from real
 * changes (journalrows inserts and updates, a delete and an acceptance through the journal window)
 * and from rows inserted straight into change_log. Further tests cover the Excel export, the
 * history of the position under the journal cursor, and the menus being enabled only for the Full
 * role.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/login_window.h"
#include "db/data_module.h"
#include "db/journal_rows.h"
#include "journal/change_log_window.h"
#include "journal/journal_window.h"
#include "platform/connection.h"
#include "platform/workbook.h"
#include "reference/workers_list_window.h"
#include "reports/excel_export.h"
#include "tests/support/app_fixture.h"

namespace {

// The fixture's positions fall on this date; the first test works a day later, on 5 March.
const QDate kMonday(2024, 3, 4);

// Two workers, a product, an operation type and its price, two positions of 4 March in
// shift 1; the record of changes starts empty.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (100, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 100);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 2.5);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех'), (102, 'Петров П.П.', 'цех');
insert into accounts_dep.smena(id, data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok, vvod) values
  (1, '2024-03-04', 1, 101, 100, 100, 2.5, 10, 1, 0, 4, 0, 'no', '2024-03-04'),
  (2, '2024-03-04', 1, 102, 100, 100, 2.5, 4, 0, 0, 3, 0, 'no', '2024-03-04');
delete from accounts_dep.change_log;
)sql";

// Loads kFixture, whose last statement empties change_log, so each test sees only the records it
// makes or inserts.
class ChangeLogTest : public testsupport::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
  }
  // The list's column of a field, top to bottom.
  static QStringList Column(const QString& field) {
    // Collects the displayed text of every grid row, so expectations compare formatting such as
    // dates, comma decimals and names rather than stored values.
    QStringList cells;
    for (int r = 0; r < Form36->DBGrid1->model()->rowCount(); ++r) cells << Form36->DBGrid1->CellText(r, field);
    return cells;
  }
};

TEST_F(ChangeLogTest, PositionAddedChangedAndDeletedShowsWhoAndWhatNewestFirst) {
  // A position on 5 March, inserted and then updated through journalrows; each call is expected to
  // leave a change_log record.
  journalrows::Position p;
  p.w_id = 101;
  p.i_id = 100;
  p.o_id = 100;
  p.cena = 2.5;
  p.kol_vo = 10;
  p.brak = 1;
  p.data = kMonday.addDays(1);
  p.smena = 1;
  p.time = 4;
  qlonglong id = 0;
  ASSERT_EQ(journalrows::InsertNewPosition(p, &id), journalrows::Outcome::Done);
  p.kol_vo = 12;
  p.brak = 0;
  // The update passes the row's current version from PositionVersion and changes quantity 10 to 12
  // and defects 1 to 0.
  ASSERT_EQ(journalrows::UpdatePosition(id, testsupport::PositionVersion(id), p), journalrows::Outcome::Done);
  // Deleted through the journal, as the only position of its date and shift.
  OpenJournal(kMonday.addDays(1));
  messages_.Answer(platform::mrYes);
  // The position is the only one of 5 March, shift 1, so the journal's Button3Click deletes it
  // after the Yes answer.
  Form1->Button3Click();
  ASSERT_EQ(Scalar(QStringLiteral("select count(*) from accounts_dep.smena where id=%1").arg(id)), 0);

  const QDate today = QDate::currentDate();
  // The records carry the time of the change, so a period of today finds all three.
  Form36->SetPeriod(today, today);
  Form36->Button1Click();
  const QString key = QString::number(id);
  EXPECT_EQ(Column("action_text"), QStringList({"Удаление", "Изменение", "Добавление"}));
  EXPECT_EQ(Column("kind_text"), QStringList(3, "Позиция журнала"));
  EXPECT_EQ(Column("row_id"), QStringList(3, key));
  EXPECT_EQ(Column("fio"), QStringList(3, "Иванов И.И."));
  EXPECT_EQ(Column("work_date"), QStringList(3, "05.03.2024"));
  EXPECT_EQ(Column("login"), QStringList(3, testsupport::kFullLogin));
  EXPECT_EQ(Column("workstation"), QStringList(3, platform::WorkstationName().trimmed()));
  const QStringList times = Column("changed_at");
  EXPECT_TRUE(times[0].startsWith(today.toString("dd.MM.yyyy "))) << times[0].toStdString();
  // 19 characters is "dd.MM.yyyy hh:mm:ss": 10 for the date, a space and 8 for the time.
  EXPECT_EQ(times[0].size(), 19);

  // The whole position as added and as deleted; of the change only what changed.
  const QString added = "Дата: 05.03.2024; Смена: 1; Фамилия И.О.: Иванов И.И.; Марка изделия: КП-12; "
                        "Операция: Сборка; Цвет: 0; Часы: 4; Кол-во: 10; Брак: 1; Цена: 2,5; Премия (%): 0; "
                        "OK: no; Заведен: " + today.toString("dd.MM.yyyy");
  // The deleted row is shown as it stood after the update, so it is the added text with the new
  // quantity and defects.
  QString deleted = added;
  deleted.replace("Кол-во: 10; Брак: 1", "Кол-во: 12; Брак: 0");
  EXPECT_EQ(Column("was"), QStringList({deleted, "Кол-во: 10; Брак: 1", ""}));
  EXPECT_EQ(Column("became"), QStringList({"", "Кол-во: 12; Брак: 0", added}));
  // The current line's values, one field a line.
  Form36->changes->SetRecNo(2);
  EXPECT_EQ(Form36->Memo1->toPlainText(), "Кол-во: 10\nБрак: 1");
  EXPECT_EQ(Form36->Memo2->toPlainText(), "Кол-во: 12\nБрак: 0");
}

// Records of 3 to 7 March: a worker changed, positions of two workers, hours, a price.
class ChangeLogFilterTest : public ChangeLogTest {
 protected:
  // The times sit on day borders: 23:59:59 of 3 and 6 March, and midnight of 4 and 7 March. With
  // these, a period of 4 to 6 March takes 11, 12 and 13, so each day counts up to its last second
  // and a midnight belongs to the day it starts.
  void SetUp() override {
    ChangeLogTest::SetUp();
    Sql(R"sql(
insert into accounts_dep.change_log(changed_at, kind, action, row_id, w_id, work_date, old_row, new_row) values
  ('2024-03-03 23:59:59', 'person', 'U', 101, 101, null,
   '{"id": 101, "fio": "Иванов И.", "s_staffpos_hl": "цех"}', '{"id": 101, "fio": "Иванов И.И.", "s_staffpos_hl": "цех"}'),
  ('2024-03-04 00:00:00', 'smena', 'I', 11, 101, '2024-03-04', null, null),
  ('2024-03-05 09:00:00', 'smena', 'U', 12, 102, '2024-03-05', null, null),
  ('2024-03-06 23:59:59', 'fatigue', 'I', 13, 101, '2024-03-05', null,
   '{"id": 13, "id_p": 101, "id_o": 100, "id_nom": 100, "d_date": "2024-03-05", "i_mnth": 3, "i_year": 2024,
     "i_smena": 1, "cnt": 8, "price": 120.5, "i_holiday": 0, "i_night": 1}'),
  ('2024-03-07 00:00:00', 'oper', 'U', 100, null, null,
   '{"id": 100, "vid": 100, "i_id": 100, "naimen": 0, "cena_new": 2.5}', '{"id": 100, "vid": 100, "i_id": 100, "naimen": 1, "cena_new": 2.75}');
)sql");
  }
};

TEST_F(ChangeLogFilterTest, PeriodWorkerWorkDateAndKindNarrowTheList) {
  // The person record has no work date and the price record no worker. A work-date filter
  // therefore drops the first, and a worker filter drops the second.
  const struct {
    QDate from, to;
    qlonglong worker;  // picked from the workers list; 0: cleared
    QDate workDate;    // null: not narrowed
    QString kind;      // "": "Все"
    QStringList ids;   // newest first
  } cases[] = {
      {{2024, 3, 4}, {2024, 3, 6}, 0, {}, "", {"13", "12", "11"}},
      {{2024, 3, 3}, {2024, 3, 7}, 0, {}, "", {"100", "13", "12", "11", "101"}},
      {{2024, 3, 4}, {2024, 3, 6}, 101, {}, "", {"13", "11"}},
      {{2024, 3, 3}, {2024, 3, 7}, 101, {}, "person", {"101"}},
      {{2024, 3, 3}, {2024, 3, 7}, 0, {2024, 3, 5}, "", {"13", "12"}},
      {{2024, 3, 3}, {2024, 3, 7}, 101, {2024, 3, 5}, "fatigue", {"13"}},
      {{2024, 3, 3}, {2024, 3, 7}, 0, {}, "oper", {"100"}},
      {{2024, 3, 8}, {2024, 3, 9}, 0, {}, "", {}},
  };
  for (const auto& c : cases) {
    Form36->SetPeriod(c.from, c.to);
    // The worker is picked in the workers list that Button3Click opens; Button4Click clears him.
    if (c.worker) {
      OnModal([&c](QDialog*) {
        DataModule6->Workers->Locate("id", c.worker);
        Form5->Button2Click();
        return platform::mrOk;
      });
      Form36->Button3Click();
    } else {
      Form36->Button4Click();
    }
    Form36->CheckBox1->setChecked(c.workDate.isValid());
    if (c.workDate.isValid()) Form36->DTPicker3->setDate(c.workDate);
    // Index 0 is "Все"; any other kind is found by its item data.
    Form36->ComboBox1->setCurrentIndex(c.kind.isEmpty() ? 0 : Form36->ComboBox1->findData(c.kind));
    Form36->Button1Click();
    EXPECT_EQ(Column("row_id"), c.ids) << c.from.toString("dd.MM").toStdString() << " worker " << c.worker
                                       << " kind " << c.kind.toStdString();
  }
  EXPECT_TRUE(messages_.Calls().empty());

  // Names instead of ids, numbers with a comma; a worker's name from the workers list.
  Form36->SetPeriod({2024, 3, 3}, {2024, 3, 7});
  Form36->Button4Click();
  Form36->CheckBox1->setChecked(false);
  Form36->ComboBox1->setCurrentIndex(0);
  Form36->Button1Click();
  EXPECT_EQ(Form36->Edit1->text(), "");
  // The kinds show as names: oper as "Цена", fatigue as "Часы", smena as "Позиция журнала" and
  // person as "Работник". The price record has no worker, so its name cell is empty.
  EXPECT_EQ(Column("kind_text"), QStringList({"Цена", "Часы", "Позиция журнала", "Позиция журнала", "Работник"}));
  EXPECT_EQ(Column("fio"), QStringList({"", "Иванов И.И.", "Петров П.П.", "Иванов И.И.", "Иванов И.И."}));
  // A change lists only its changed fields, so the price record shows two fields and the person
  // record only the name.
  EXPECT_EQ(Column("was")[0], "Вид: Готовая продукция; Цена: 2,5");
  EXPECT_EQ(Column("became")[0], "Вид: Заготовки; Цена: 2,75");
  // An inserted record shows the new row with ids replaced by the worker's, the classifier item's
  // and the operation's names, and the price with a comma.
  EXPECT_EQ(Column("became")[1], "Дата: 05.03.2024; Смена: 1; ФИО: Иванов И.И.; Номенклатура: Корпуса; Работа: Сборка; "
                                 "Часы: 8; Цена: 120,5; Вых.: 0; Ноч.: 1");
  EXPECT_EQ(Column("was")[4], "ФИО: Иванов И.");

  // A period that ends before it starts is refused and the list stays.
  Form36->SetPeriod({2024, 3, 7}, {2024, 3, 3});
  // The refusal shows one message and leaves the five rows listed before.
  Form36->Button1Click();
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Начало периода позже его конца!");
  EXPECT_EQ(Column("row_id").size(), 5);
}

TEST_F(ChangeLogFilterTest, ExportWritesTheListAsShown) {
  Form36->SetPeriod({2024, 3, 3}, {2024, 3, 7});
  Form36->Button1Click();
  // Button2Click exports into the shared workbook, and the button's caption must read "Excel"
  // afterwards.
  Form36->Button2Click();
  EXPECT_EQ(Form36->Button2->text(), "Excel");
  const platform::TWorkbook* book = SharedExcelExport().Workbook();
  ASSERT_NE(book, nullptr);
  const QVector<platform::TColumn>& columns = Form36->DBGrid1->Columns();
  QStringList titles;
  for (int c = 0; c < columns.size(); ++c) {
    // Cells are addressed by sheet, column and row, counting from 1. Row 1 holds one bold title
    // per grid column.
    ASSERT_NE(book->Cell(1, c + 1, 1), nullptr);
    titles << book->Cell(1, c + 1, 1)->value;
    EXPECT_TRUE(book->Cell(1, c + 1, 1)->bold);
  }
  EXPECT_EQ(titles, QStringList({"Время", "Пользователь", "Рабочее место", "Данные", "Действие", "Запись", "Работник",
                                 "Дата работы", "Было", "Стало"}));
  // Rows 2 to 6 must carry the five list rows cell by cell as the grid shows them. An empty grid
  // cell may have no workbook cell.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < columns.size(); ++c) {
      const QString shown = Form36->DBGrid1->CellText(r, columns[c].field);
      const platform::TCell* cell = book->Cell(1, c + 1, r + 2);
      EXPECT_EQ(cell ? cell->value : QString(), shown) << "row " << r << " " << columns[c].field.toStdString();
    }
  EXPECT_EQ(book->Cell(1, 1, 2)->value, "07.03.2024 00:00:00");
  // Column 6 is the record's id, written as a number.
  EXPECT_FALSE(book->Cell(1, 6, 2)->asText) << "the record's id is a number";
  // Nothing is written below the five rows.
  EXPECT_EQ(book->Cell(1, 1, 7), nullptr);
}

TEST_F(ChangeLogTest, HistoryOfThePositionUnderTheJournalCursorWhateverThePeriod) {
  // Of these records only those of smena row 2 belong to the position; the fatigue record with
  // row_id 2 and the record of row 1 must stay out. The 2023 record shows that the history ignores
  // the period.
  Sql(R"sql(
insert into accounts_dep.change_log(changed_at, kind, action, row_id, w_id, work_date) values
  ('2023-01-10 08:00', 'smena', 'I', 2, 102, '2024-03-04'),
  ('2024-03-05 10:00', 'smena', 'U', 2, 102, '2024-03-04'),
  ('2024-03-05 11:00', 'smena', 'U', 1, 101, '2024-03-04'),
  ('2024-03-05 12:00', 'fatigue', 'U', 2, 102, '2024-03-04');
)sql");
  OpenJournal(kMonday);
  ASSERT_TRUE(DataModule6->Smena1->Locate("id", 2));
  // Double-clicking the journal row accepts it, which logs a change now with OK going from no to
  // ok.
  Form1->DBGrid2DblClick();  // accepted: a change made now
  ASSERT_TRUE(DataModule6->Smena1->Locate("id", 2));

  QString caption;
  QStringList ids, times, was, became;
  bool filters = true;
  OnModal([&](QDialog*) {
    caption = Form36->windowTitle();
    ids = Column("row_id");
    times = Column("changed_at");
    was = Column("was");
    became = Column("became");
    filters = Form36->GroupBox1->isEnabled();
    EXPECT_TRUE(Form36->Button1->isEnabled());
    return platform::mrCancel;
  });
  // The list is read inside the handler while the window is open. In history mode the filter group
  // is disabled but refresh stays enabled.
  Form1->MenuHistory->trigger();
  EXPECT_EQ(caption, "История позиции № 2: Петров П.П., КП-12, Сборка, 04.03.2024, смена 1 (36)");
  EXPECT_EQ(ids, QStringList({"2", "2", "2"}));
  ASSERT_EQ(times.size(), 3);
  // Newest first: the acceptance, then 5 March 10:00, then the 2023 insert.
  EXPECT_EQ(times.mid(1), QStringList({"05.03.2024 10:00:00", "10.01.2023 08:00:00"}));
  EXPECT_EQ(was[0], "OK: no");
  EXPECT_EQ(became[0], "OK: ok");
  EXPECT_FALSE(filters);

  // From the menu again: the changes of the last 7 days.
  OnModal([&](QDialog*) {
    caption = Form36->windowTitle();
    filters = Form36->GroupBox1->isEnabled();
    ids = Column("row_id");
    return platform::mrCancel;
  });
  Form1->MenuChangeLog->trigger();
  EXPECT_EQ(caption, "Журнал изменений (36)");
  EXPECT_TRUE(filters);
  // The plain change log opens on the 7 days ending today: today minus 6 through today.
  EXPECT_EQ(Form36->FromDate(), QDate::currentDate().addDays(-6));
  EXPECT_EQ(Form36->ToDate(), QDate::currentDate());
  EXPECT_EQ(ids, QStringList({"2"})) << "the acceptance made now";
}

TEST_F(ChangeLogTest, OnlyFullAccessHasTheMenu) {
  for (Role role : {Role::Viewing, Role::Foreman, Role::Storekeeper, Role::Full}) {
    // Each role is applied in turn; the changes submenu and both its actions must be enabled only
    // for Full.
    TForm23::ApplyRole(role);
    const bool full = role == Role::Full;
    EXPECT_EQ(Form1->MenuChanges->menuAction()->isEnabled(), full) << static_cast<int>(role);
    EXPECT_EQ(Form1->MenuChangeLog->isEnabled(), full) << static_cast<int>(role);
    EXPECT_EQ(Form1->MenuHistory->isEnabled(), full) << static_cast<int>(role);
  }
}

}  // namespace
