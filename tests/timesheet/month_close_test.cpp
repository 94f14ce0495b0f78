// Closed months: every kind of change of a closed month's data, made through the real windows,
// is refused by the server with one message and writes nothing, while the last day of the
// month before and the first day of the month after stay open and the month is open again
// once it is reopened. The window of closed months closes and reopens a month, and both are
// read in the record of changes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "db/data_module.h"
#include "db/month_close_sql.h"
#include "hours/day_list_window.h"
#include "hours/hours_entry_window.h"
#include "app/login_window.h"
#include "journal/change_log_window.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "platform/dataset.h"
#include "platform/db_error.h"
#include "platform/lookup_combo.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"
#include "tests/support/app_fixture.h"
#include "timesheet/month_close_window.h"
#include "timesheet/piecework_timesheet_window.h"
#include "timesheet/shift_timesheet_window.h"

namespace {

// March 2024 is the month that gets closed; 29 February and 1 April are its neighbours.
const QDate kBefore(2024, 2, 29);
const QDate kClosedDay(2024, 3, 31);
const QDate kAfter(2024, 4, 1);
const QString kRefusal = QStringLiteral("Месяц март 2024 закрыт: изменения запрещены.");

// On each of the three days: a position of worker 101 (10 pieces of КП-12 assembled at
// 10.00 in 8 h, shift 1) and an average-piecework entry of his (4 h, not priced yet); the
// hours grid of the three months as a rebuild leaves it.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (55, 'Корпуса', 0);
insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, id_msm_bs, massa, id_class_item) values (100, 'КП-12', 6, 1, 55);
insert into accounts_dep.vid_oper(id, vid) values (100, 'Сборка');
insert into accounts_dep.oper(id, vid, i_id, naimen, cena_new) values (100, 100, 100, 0, 10);
insert into accounts_dep.norm(o_id, norma, price, prize) values (100, 10, 10, 0);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'сборщик'),
  (102, 'Петров П.П.', 'сборщик'), (103, 'Сидоров С.С.', 'бригада');
insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, prize, ok)
  select d, 1, 101, 100, 100, 10, 10, 0, 0, 8, 0, 'no' from unnest('{2024-02-29,2024-03-31,2024-04-01}'::date[]) d;
insert into accounts_dep.fatigue(id_p, id_o, id_nom, d_date, i_mnth, i_year, i_smena, cnt, price)
  select 101, 7778, 55, d, extract(month from d), extract(year from d), 1, 4, 0
    from unnest('{2024-02-29,2024-03-31,2024-04-01}'::date[]) d;
select accounts_dep.h_tabel_fill_month(f, m, 2024) from unnest('{false,true}'::boolean[]) f, generate_series(2, 4) m;
)sql";

class MonthCloseTest : public testsupport::AppTest {
 public:
  // ---- the changes, each made as the user makes it in the windows of one day ----

  // "Добавить" in the journal: worker 102's position, "Запись".
  void AddPosition(const QDate& day) {
    OpenJournal(day);
    OnModal([](QDialog*) {
      Fill(102);
      platform::RunGuarded([] { Form11->Button1Click(); });
      return int(platform::mrCancel);
    });
    Form1->Button1Click();
  }
  // "Копия" of the day's position for worker 102, "Запись".
  void CopyPosition(const QDate& day) {
    OnPosition(day, [] {
      Form11->pos_w_id = 102;
      Form11->Edit1->setText(QStringLiteral("Петров П.П."));
    });
    Form1->Copy1Click();
  }
  // "Изменить" on the day's position: 11 pieces, "Запись".
  void ChangePosition(const QDate& day) {
    OnPosition(day, [] { Form11->Edit3->setText(QStringLiteral("11")); });
    Form1->Button2Click();
  }
  // "Удалить" on the day's position, answered "Да".
  void DeletePosition(const QDate& day) {
    OnPosition(day, [] {});
    platform::RunGuarded([] { Form1->Button3Click(); });
  }
  // A double click on the day's position: the acceptance mark.
  void MarkAccepted(const QDate& day) {
    OnPosition(day, [] {});
    platform::RunGuarded([] { Form1->DBGrid2DblClick(); });
  }
  // "Бригада": worker 103 paid for the day's output, "Сохранить".
  void SaveDistribution(const QDate& day) {
    OpenJournal(day);
    OnModal([this](QDialog*) {
      Form33->setResult(platform::mrNone);
      OnModal([](QDialog*) {
        DataModule6->Workers->Locate("id", 103);
        Form5->Button2Click();
        return int(platform::mrOk);
      });
      Form33->Button3Click();
      OnModal([](QDialog*) {
        Form134->painting->Locate("color", 0);
        Form134->Button1Click();
        return Form134->ModalResult();
      });
      Form33->Button5Click();
      platform::RunGuarded([] { Form33->Button1Click(); });
      if (Form33->ModalResult() != platform::mrOk) Form33->Button2Click();
      return Form33->ModalResult();
    });
    Form1->Button7Click();
  }
  // "Добавить" in the day list of hours: 3 h of maintenance for worker 102.
  void AddHours(const QDate& day) {
    OpenDay(day);
    OnModal([](QDialog*) {
      Form24->sel_id_p = 102;
      Form24->Edit1->setText(QStringLiteral("Петров П.П."));
      Form24->sel_id_nom = 55;
      Form24->Edit2->setText(QStringLiteral("Корпуса"));
      Form24->Edit6->setText(QStringLiteral("3"));
      platform::RunGuarded([] { Form24->Button1Click(); });
      return int(platform::mrCancel);
    });
    Form25->Button5Click();
  }
  // "Изменить" on the day's entry: 5 h.
  void ChangeHours(const QDate& day) {
    OnEntry(day);
    OnModal([](QDialog*) {
      Form24->Edit6->setText(QStringLiteral("5"));
      platform::RunGuarded([] { Form24->Button1Click(); });
      return int(platform::mrCancel);
    });
    Form25->Button6Click();
  }
  // "Удалить" on the day's entry, answered "Да".
  void DeleteHours(const QDate& day) {
    OnEntry(day);
    platform::RunGuarded([] { Form25->Button7Click(); });
  }
  // "Расчитать ср.сд." in the day list.
  void PriceAverageRate(const QDate& day) {
    OpenDay(day);
    platform::RunGuarded([] { Form25->Button1Click(); });
  }
  // The shift rows of the day's month rebuilt in the shift timesheet.
  void RebuildShiftRows(const QDate& day) {
    Form19->ComboBox2->setCurrentIndex(Form19->ComboBox2->findText(QString::number(day.year())));
    Form19->ComboBox1->setCurrentIndex(day.month() - 1);
    Form19->Button1->click();
  }
  // The type rows of the day's month rebuilt in the average-piecework timesheet.
  void RebuildTypeRows(const QDate& day) {
    Form27->OpenMode(TForm27::kAveragePiecework, day);
    Form27->Button3->click();
  }

 protected:
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
  }

  static void Fill(qlonglong w_id) {
    Form11->Edit1->setText(w_id == 102 ? QStringLiteral("Петров П.П.") : QStringLiteral("Иванов И.И."));
    Form11->pos_w_id = w_id;
    Form11->Edit2->setText(QStringLiteral("КП-12; Сборка; Готовая продукция"));
    Form11->pos_o_id = 100;
    Form11->pos_i_id = 100;
    Form11->pos_cena = 10;
    Form11->Edit3->setText(QStringLiteral("10"));
    Form11->Edit4->setText(QStringLiteral("0"));
    Form11->Edit6->setText(QStringLiteral("8"));
  }
  // The journal of the day on worker 101's position; the position window, when it opens,
  // gets the edit and "Запись".
  void OnPosition(const QDate& day, const std::function<void()>& edit) {
    OpenJournal(day);
    ASSERT_TRUE(Form1->ShiftQuery()->Locate("w_id", 101));
    OnModal([edit](QDialog*) {
      edit();
      platform::RunGuarded([] { Form11->Button1Click(); });
      return int(platform::mrCancel);
    });
  }
  static void OpenDay(const QDate& day) {
    Form25->DTPcker1->setDate(day);
    Form25->CBox1->setChecked(false);
    Form25->FormActivate();
  }
  void OnEntry(const QDate& day) {
    OpenDay(day);
    ASSERT_TRUE(Form25->fatigue->Locate("id_p", 101));
  }

  // Everything dated the server keeps, with the number of records of changes: it changes
  // whenever anything is written.
  QString Dated() {
    platform::TADOQuery q(nullptr, QStringLiteral(
        "select md5(concat((select string_agg(t::text, ';' order by t.id) from accounts_dep.smena t), '#', "
        "(select string_agg(t::text, ';' order by t.id) from accounts_dep.fatigue t), '#', "
        "(select string_agg(t::text, ';' order by t.id) from accounts_dep.h_tabel t), '#', "
        "(select count(*) from accounts_dep.change_log))) as dated"));
    q.Open();
    return q.FieldByName(QStringLiteral("dated")).AsString();
  }
  QStringList Errors() {
    QStringList errors;
    for (const auto& c : messages_.Calls())
      if (c.icon == platform::MsgIcon::Error) errors << c.text;
    return errors;
  }
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }

  // Runs a change on a day and checks the server's answer: refused with the one message and
  // nothing written, or carried out without an error.
  void Expect(const std::function<void()>& change, bool refused) {
    messages_.Clear();
    const QString before = Dated();
    change();
    if (refused) {
      EXPECT_EQ(Errors(), QStringList{kRefusal});
      EXPECT_EQ(Dated(), before) << "something was written";
    } else {
      EXPECT_EQ(Errors(), QStringList());
      EXPECT_NE(Dated(), before) << "nothing was written";
    }
  }
};

struct Change {
  const char* name;
  void (MonthCloseTest::*make)(const QDate& day);
  bool refusedWhenClosed;
};

const Change kChanges[] = {
    {"AddPosition", &MonthCloseTest::AddPosition, true},
    {"CopyPosition", &MonthCloseTest::CopyPosition, true},
    {"ChangePosition", &MonthCloseTest::ChangePosition, true},
    {"DeletePosition", &MonthCloseTest::DeletePosition, true},
    // The acceptance mark records that the goods were received; no pay figure reads it.
    {"MarkAccepted", &MonthCloseTest::MarkAccepted, false},
    {"SaveDistribution", &MonthCloseTest::SaveDistribution, true},
    {"AddHours", &MonthCloseTest::AddHours, true},
    {"ChangeHours", &MonthCloseTest::ChangeHours, true},
    {"DeleteHours", &MonthCloseTest::DeleteHours, true},
    {"PriceAverageRate", &MonthCloseTest::PriceAverageRate, true},
    {"RebuildShiftRows", &MonthCloseTest::RebuildShiftRows, true},
    {"RebuildTypeRows", &MonthCloseTest::RebuildTypeRows, true},
};

class EachChangeTest : public MonthCloseTest, public ::testing::WithParamInterface<Change> {};

}  // namespace

// Each change is refused on a day of the closed month, goes through on the days around it, and
// on the closed day again once the month is reopened.
TEST_P(EachChangeTest, IsRefusedInAClosedMonthOnlyAndAllowedAgainAfterReopening) {
  const Change& c = GetParam();
  Sql("select accounts_dep.month_close(2024, 3)");
  for (const QDate& day : {kClosedDay, kBefore, kAfter}) {
    SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
    Expect([&] { (this->*c.make)(day); }, c.refusedWhenClosed && day == kClosedDay);
  }
  Sql("select accounts_dep.month_reopen(2024, 3, 'исправление')");
  SCOPED_TRACE("reopened");
  Expect([&] { (this->*c.make)(kClosedDay); }, false);
}

INSTANTIATE_TEST_SUITE_P(MonthClose, EachChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A position moved into the closed month or out of it is refused; moved between open days it
// is not.
TEST_F(MonthCloseTest, APositionMovedIntoOrOutOfAClosedMonthIsRefused) {
  Sql("select accounts_dep.month_close(2024, 3)");
  const struct {
    QDate from, to;
    bool refused;
  } cases[] = {
      {kAfter, kClosedDay, true},
      {kClosedDay, kAfter, true},
      {kBefore, QDate(2024, 3, 1), true},
      {kAfter, kAfter.addDays(1), false},
      {kBefore, kBefore.addDays(-1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.from.toString(Qt::ISODate) + " -> " + c.to.toString(Qt::ISODate)).toStdString());
    Expect(
        [&] {
          const QDate to = c.to;
          OnPosition(c.from, [to] { Form11->DTimeP->setDate(to); });
          Form1->Button2Click();
        },
        c.refused);
  }
}

// The window lists the months with their state, closes the chosen one after asking, refuses to
// reopen it without a reason and reopens it with one; the record of changes reads both.
TEST_F(MonthCloseTest, WindowClosesAndReopensAMonthAndTheRecordOfChangesReadsBoth) {
  for (Role role : {Role::Viewing, Role::Foreman, Role::Storekeeper, Role::Full}) {
    TForm23::ApplyRole(role);
    EXPECT_EQ(Form1->MenuMonthClose->isVisible(), role == Role::Full) << static_cast<int>(role);
    EXPECT_EQ(Form1->MenuMonthClose->isEnabled(), role == Role::Full) << static_cast<int>(role);
  }
  OnModal([&](QDialog* w) {
    EXPECT_EQ(w, Form37);
    EXPECT_EQ(w->windowTitle(), "Закрытие месяцев (37)");
    return int(platform::mrCancel);
  });
  Form1->MenuMonthClose->trigger();

  Form37->FormActivate();
  QStringList listed;
  for (int r = 1; r <= Form37->months->RecordCount(); ++r)
    listed << Form37->months->FieldAt(r, "period").AsString() + " " + Form37->months->FieldAt(r, "state").AsString();
  const QDate today = QDate::currentDate();
  ASSERT_EQ(listed.size(), 4) << listed.join("; ").toStdString();
  EXPECT_EQ(Form37->months->FieldAt(1, "year").AsInteger() * 100 + Form37->months->FieldAt(1, "month").AsInteger(),
            today.year() * 100 + today.month());
  EXPECT_EQ(listed.mid(1), QStringList({"апрель 2024 открыт", "март 2024 открыт", "февраль 2024 открыт"}));

  ASSERT_TRUE(Form37->months->SetRecNo(3));
  EXPECT_TRUE(Form37->Button1->isEnabled());
  EXPECT_FALSE(Form37->Button2->isEnabled());
  messages_.Answer(platform::mrNo);
  Form37->Button1Click();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.month_closed"), 0);
  messages_.Clear();
  Form37->Button1Click();  // "Да"
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Question);
  EXPECT_TRUE(messages_.Calls()[0].text.startsWith("Закрыть месяц март 2024?"))
      << messages_.Calls()[0].text.toStdString();
  EXPECT_EQ(Text("select concat_ws('|', year, month, closed_by) from accounts_dep.month_closed"),
            "2024|3|tabel_planner");
  // The list is read again and stays on the month, now closed by the login.
  EXPECT_EQ(Form37->months->FieldByName("period").AsString(), "март 2024");
  EXPECT_EQ(Form37->DBGrid1->CellText(Form37->months->RecNo() - 1, "state"), "закрыт");
  EXPECT_EQ(Form37->DBGrid1->CellText(Form37->months->RecNo() - 1, "closed_by"), "tabel_planner");
  EXPECT_FALSE(Form37->Button1->isEnabled());
  EXPECT_TRUE(Form37->Button2->isEnabled());

  messages_.Clear();
  Form37->Edit1->setText("   ");
  Form37->Button2Click();
  EXPECT_EQ(Errors(), QStringList{"Укажите причину, по которой месяц открывается снова."});
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.month_closed"), 1);
  messages_.Clear();
  Form37->Edit1->setText("Ошибка в начислении Петрову");
  Form37->Button2Click();
  EXPECT_EQ(Errors(), QStringList());
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.month_closed"), 0);
  EXPECT_EQ(Form37->months->FieldByName("state").AsString(), "открыт");
  EXPECT_TRUE(Form37->Edit1->text().isEmpty());

  QStringList lines;
  OnModal([&](QDialog*) {
    platform::TADOQuery* q = Form36->Shown();
    for (int r = 1; r <= q->RecordCount(); ++r)
      lines << QStringList{q->FieldAt(r, "login").AsString(), q->FieldAt(r, "kind_text").AsString(),
                           q->FieldAt(r, "action_text").AsString(), q->FieldAt(r, "was").AsString(),
                           q->FieldAt(r, "became").AsString()}
                   .join(" | ");
    return int(platform::mrCancel);
  });
  Form36->ComboBox1->setCurrentIndex(Form36->ComboBox1->findData(QStringLiteral("month")));
  Form36->ShowForToday(today);
  ASSERT_EQ(lines.size(), 2) << lines.join("\n").toStdString();
  EXPECT_TRUE(lines[0].startsWith("tabel_planner | Месяц | Открытие | Месяц: март 2024; Состояние: закрыт "
                                  "(tabel_planner, "))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(" | Месяц: март 2024; Состояние: открыт; Причина: Ошибка в начислении Петрову"))
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], "tabel_planner | Месяц | Закрытие | Месяц: март 2024; Состояние: открыт | "
                      "Месяц: март 2024; Состояние: закрыт");
}

// A month closed by another workstation while this one has the window open: the close is
// refused with the server's word, and the list shows the month closed.
TEST_F(MonthCloseTest, ClosingAMonthClosedMeanwhileIsRefusedAndTheListReadAgain) {
  Form37->FormActivate();
  ASSERT_TRUE(Form37->months->Locate("period", "март 2024"));
  Sql("select accounts_dep.month_close(2024, 3)");
  Form37->Button1->click();  // "Да"; the error is shown by the application
  EXPECT_EQ(Errors(), QStringList{"Месяц март 2024 уже закрыт."});
  EXPECT_EQ(Form37->months->FieldByName("period").AsString(), "март 2024");
  EXPECT_EQ(Form37->months->FieldByName("state").AsString(), "закрыт");
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.change_log where kind = 'month'"), 1);
}

// Whatever program sends them, the server refuses writes of a closed month's dated rows with
// its own SQLSTATE and the one message; the acceptance mark alone goes through.
TEST_F(MonthCloseTest, TheServerRefusesDirectWritesOfAClosedMonth) {
  Sql("select accounts_dep.month_close(2024, 3)");
  const QString position = "(select min(id) from accounts_dep.smena where data = '2024-03-31')";
  const QString entry = "(select min(id) from accounts_dep.fatigue where d_date = '2024-03-31')";
  const struct {
    QString sql;
    bool refused;
  } cases[] = {
      {"insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, time) "
       "values ('2024-03-15', 1, 102, 100, 100, 10, 1, 1)", true},
      {"update accounts_dep.smena set kol_vo = 12 where id = " + position, true},
      {"update accounts_dep.smena set data = '2024-04-02' where id = " + position, true},
      {"update accounts_dep.smena set data = '2024-03-02' where data = '2024-02-29'", true},
      {"delete from accounts_dep.smena where id = " + position, true},
      {"update accounts_dep.fatigue set price = 99 where id = " + entry, true},
      {"delete from accounts_dep.fatigue where id = " + entry, true},
      {"select accounts_dep.h_tabel_shift_save(101, 1, '2024-03-31')", true},
      {"select accounts_dep.h_tabel_clear_month(true, 3, 2024)", true},
      {"update accounts_dep.smena set ok = 'ok' where id = " + position, false},
      {"update accounts_dep.smena set kol_vo = 12 where data = '2024-04-01'", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    const QString before = Dated();
    QString state, message;
    try {
      platform::RunUnit([&] { platform::RunStatement(c.sql, false); });
    } catch (const platform::EDatabaseError& e) {
      state = e.SqlState();
      message = e.Message();
    }
    if (c.refused) {
      EXPECT_EQ(state, monthclose::kClosedState);
      EXPECT_EQ(message, kRefusal);
      EXPECT_EQ(Dated(), before);
    } else {
      EXPECT_EQ(state, QString());
      EXPECT_NE(Dated(), before);
    }
  }
}

// A position saved while its month was open gets its auxiliary workers only while the month
// stays open: once it is closed, saving the list is refused, nothing is written and the list
// stays on screen for another try; after reopening it is saved.
TEST_F(MonthCloseTest, AuxiliaryWorkersOfAMonthClosedMeanwhileAreRefusedAndKeptOnScreen) {
  OpenJournal(kClosedDay);
  Form11->Tag = TForm11::kNew;
  Form11->pos_id = 0;
  Form11->Shift = 1;
  Fill(102);
  Form11->DTimeP->setDate(kClosedDay);
  Form11->Button1Click();
  ASSERT_GT(Form11->pos_id, 0);
  Form11->CheckBox1->setChecked(true);
  OnModal([](QDialog*) {
    DataModule6->Workers->Locate("id", 103);
    Form5->Button2Click();
    return Form5->ModalResult();
  });
  OnModal([](QDialog*) {
    Form132->Edit1->setText(QStringLiteral("4"));
    Form132->Button1Click();
    return Form132->ModalResult();
  });
  Form11->Button5Click();
  ASSERT_EQ(Form11->person->RecordCount(), 1);

  Sql("select accounts_dep.month_close(2024, 3)");
  Expect([] { platform::RunGuarded([] { Form11->Button6Click(); }); }, true);
  EXPECT_EQ(Form11->person->RecordCount(), 1);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.person_temp"), 1);

  Sql("select accounts_dep.month_reopen(2024, 3, 'подсобный не внесён')");
  Expect([] { platform::RunGuarded([] { Form11->Button6Click(); }); }, false);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.smena where o_id = 7779 and w_id = 103 and data = '2024-03-31'"),
            1);
}

// "Расчитать ср.сд." is refused for a closed month as a whole, also when every price of it is
// already the average rate and nothing would be written.
TEST_F(MonthCloseTest, AverageRateOfAClosedMonthIsRefusedEvenWhenNoPriceWouldChange) {
  // Worker 101 earned 100.00 in 8 h of March: 12.50 an hour, the entry's price already.
  Sql("update accounts_dep.fatigue set price = 12.5 where d_date = '2024-03-31'");
  Sql("select accounts_dep.month_close(2024, 3)");
  messages_.Clear();
  PriceAverageRate(kClosedDay);
  EXPECT_EQ(Errors(), QStringList{kRefusal});
  EXPECT_EQ(Form25->fatigue->RecordCount(), 1);
}
