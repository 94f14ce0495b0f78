/*
 * Drives the day list (Form25), the entry window (Form24) and the journal (Form1) through their
 * handlers against a test database, then checks the rows written to accounts_dep.fatigue, the
 * per-day cells of accounts_dep.h_tabel and what the list's grid shows. Each helper that opens the
 * entry window first registers an OnModal callback and then clicks the list button that opens it
 * modally; the callback fills the window as a user would and presses save. The fixture seeds two
 * persons and two items and opens the list on a weekday Monday before every test. Message boxes
 * are recorded by messages_, so refusals are checked by text, caption and icon.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

#include "db/data_module.h"
#include "hours/day_list_window.h"
#include "hours/hours_entry_window.h"
#include "journal/journal_window.h"
#include "platform/lookup_combo.h"
#include "tests/support/app_fixture.h"

namespace {

// Both dates fall in March 2024, which Cell's month and year filter expects; the weekend tests
// rely on one being a Monday and the other a Saturday.
const QDate kMonday(2024, 3, 4);
const QDate kSaturday(2024, 3, 9);

// The names here match the texts Fill types into Edit1 and Edit2, so the shown names agree with
// the picked ids.
const char* kFixture = R"sql(
insert into cmn_classifier.item(id, s_caption, b_excluded) values (55, 'Корпуса', 0), (56, 'Опоры', 0);
insert into accounts_dep.person(id, fio, s_staffpos_hl) values (101, 'Иванов И.И.', 'цех'), (102, 'Петров П.П.', 'цех');
)sql";

// What the user puts into the entry window.
struct Input {
  // The defaults describe 3 day hours of type 7777 for person 101 on item 55. The field order
  // (w_id, id_nom, type, hours, night) is what the brace-initialised cases rely on.
  qlonglong w_id = 101;
  qlonglong id_nom = 55;
  int type = 7777;
  QString hours = QStringLiteral("3");
  bool night = false;
};

class HoursWindowsTest : public testsupport::AppTest {
 protected:
  // The base setup must run before the seed, and the list is opened afterwards so it loads on
  // seeded data.
  void SetUp() override {
    AppTest::SetUp();
    Sql(kFixture);
    OpenDay(kMonday, false);
  }

  // The day list shown for a date, its day-off box as given.
  static void OpenDay(const QDate& date, bool dayOff) {
    // The date and the box are set before FormActivate, so activation sees both.
    Form25->DTPcker1->setDate(date);
    Form25->CBox1->setChecked(dayOff);
    Form25->FormActivate();
  }

  // The scan selects the item whose data equals type. If no item matches, the previous selection
  // stays; the refused-entries test relies on this once 7777 has no norm.
  static void ChooseType(int type) {
    platform::TDBLookupComboBox* cb = Form24->cb_type_work;
    for (int i = 0; i < cb->count(); ++i)
      if (cb->itemData(i).toLongLong() == type) cb->setCurrentIndex(i);
  }

  // Fills the entry window as the pickers and the keyboard would.
  static void Fill(const Input& in) {
    // The window keeps the picked id apart from the shown name, so both are set. Any id other than
    // 101 or 55 shows the second name.
    Form24->sel_id_p = in.w_id;
    Form24->Edit1->setText(in.w_id == 101 ? QStringLiteral("Иванов И.И.") : QStringLiteral("Петров П.П."));
    Form24->sel_id_nom = in.id_nom;
    Form24->Edit2->setText(in.id_nom == 55 ? QStringLiteral("Корпуса") : QStringLiteral("Опоры"));
    ChooseType(in.type);
    Form24->Edit6->setText(in.hours);
    // In change mode the night box is disabled, so it is left alone and the row keeps its night
    // mark.
    if (Form24->CBox1->isEnabled()) Form24->CBox1->setChecked(in.night);
  }
  // The same, then "Записать".
  static void FillAndSave(const Input& in) {
    Fill(in);
    Form24->Button1Click();
  }

  // "Добавить" in the day list with the entry typed in; returns the entry window's result.
  int Add(const Input& in) {
    // -1 stays if the entry window never opens. The callback returns the window's own result so
    // the modal closes with it.
    int result = -1;
    OnModal([&](QDialog*) {
      FillAndSave(in);
      result = Form24->ModalResult();
      return result;
    });
    // The list's add button opens Form24 modally, which runs the callback registered above.
    Form25->Button5Click();
    return result;
  }

  // "Изменить" on the current row of the list.
  void Change(const Input& in) {
    OnModal([&](QDialog*) {
      FillAndSave(in);
      return Form24->ModalResult();
    });
    // Opens the entry window in change mode on the list's current record.
    Form25->Button6Click();
  }

  // Reads column d<day> of the matching grid row. A null cell becomes -1, so 0 means a cell that
  // gave its hours back. For example, after entries on 4 March only, day 5 reads -1.
  qlonglong Cell(const QString& where, int day) {
    return Scalar(QStringLiteral("select coalesce(d%1, -1) from accounts_dep.h_tabel where smena=0 and month=3 and "
                                 "year=2024 and %2")
                      .arg(day)
                      .arg(where));
  }
  // Gives the first column of the first record, or an empty string when the query returns nothing.
  QString Text(const QString& sql) {
    platform::TADOQuery q(nullptr, sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldAt(1, q.FieldNames().value(0)).AsString();
  }
  // Collects the texts of every message shown, for the failure output.
  QStringList Messages() {
    QStringList out;
    for (const auto& c : messages_.Calls()) out << c.text;
    return out;
  }
};

}  // namespace

// For each case, the journal's mark may be flipped by hand, and the list's box is set the opposite
// way. This proves the list takes the mark from the journal rather than keeping its own.
TEST_F(HoursWindowsTest, JournalOpensTheDayListOnItsDateAndDayOffMark) {
  // The journal's mark as the week set it, or as the user set it by hand (a holiday on a
  // weekday, a Saturday worked as a weekday); the list's own box was left the other way.
  const struct {
    QDate date;
    bool markedByHand;
    bool dayOff;
    const char* saved;  // price|i_holiday of an entry added there
  } cases[] = {
      {kSaturday, false, true, "300|1"},
      {kMonday, true, true, "300|1"},
      {kMonday, false, false, "150|0"},
      {kSaturday, true, false, "150|0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.date.toString(Qt::ISODate)).arg(c.markedByHand).toStdString());
    Sql("delete from accounts_dep.fatigue");
    OpenJournal(c.date);
    // Flipping the journal's box models a holiday on a weekday or a Saturday worked as a weekday.
    if (c.markedByHand) Form1->CBox1->setChecked(!Form1->CBox1->isChecked());
    Form25->CBox1->setChecked(!c.dayOff);
    OnModal([&](QDialog* w) {
      EXPECT_EQ(w, Form25);
      EXPECT_EQ(w->windowTitle(), "Хоз. работы (25)");
      EXPECT_EQ(Form25->ListDate(), c.date);
      EXPECT_EQ(Form25->CBox1->isChecked(), c.dayOff);
      EXPECT_EQ(Form25->CBox1->font().bold(), c.dayOff);
      EXPECT_EQ(Form25->fatigue->ParamByName("d_date")->Value.toDate(), c.date);
      EXPECT_EQ(Form25->cur_i_smena, 1);
      // Adding here opens a second modal inside the first. That is why four cases count eight
      // modals below.
      EXPECT_EQ(Add(Input{}), platform::mrOk);
      // A date the user then finishes in the list follows the week again.
      Form25->DTPcker1->setDate(c.date.addDays(c.date.dayOfWeek() >= 6 ? 2 : 5));
      Form25->DTPcker1Change();
      EXPECT_EQ(Form25->CBox1->isChecked(), c.date.dayOfWeek() < 6);
      return int(platform::mrCancel);
    });
    Form1->Button5Click();
    // Maintenance at 150 is doubled to 300 on a day off, and i_holiday records the list's mark.
    EXPECT_EQ(Text("select price::text || '|' || i_holiday from accounts_dep.fatigue"), c.saved);
  }
  EXPECT_EQ(ModalCount(), 8);
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
}

// Shown money is the price times the hours. For example, 7777 at 150 for 3 hours gives 450,00;
// night raises the price by 20 % (180, 540,00); a day off doubles it (300); both together give 360
// and 1080,00. 7778 at 180 for 8 hours gives 1440,00, and on a day off at night 432 and 3456,00.
TEST_F(HoursWindowsTest, PriceFollowsTheDayOffAndTheNightAndIsShownAsItIsSaved) {
  // Maintenance at 150,00 an hour, average piecework at 180,00 (3 and 8 hours).
  const struct {
    int type;
    bool dayOff, night;
    const char* price;  // saved
    const char* marks;
    const char* shown;  // "Цена|Сумма" in the window before saving
  } cases[] = {
      {7777, false, false, "150", "0|0", "150,00|450,00"},   {7777, true, false, "300", "1|0", "300,00|900,00"},
      {7777, false, true, "180", "0|1", "180,00|540,00"},    {7777, true, true, "360", "1|1", "360,00|1080,00"},
      {7778, true, false, "360", "1|0", "360,00|2880,00"},   {7778, true, true, "432", "1|1", "432,00|3456,00"},
      {7778, false, false, "180", "0|0", "180,00|1440,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.type).arg(c.dayOff).arg(c.night).toStdString());
    Sql("delete from accounts_dep.fatigue");
    OpenDay(kMonday, c.dayOff);
    Input in;
    in.type = c.type;
    in.hours = c.type == 7777 ? "3" : "8";
    in.night = c.night;
    OnModal([&](QDialog*) {
      Fill(in);
      // The window shows comma decimals before saving, while the database stores plain numbers.
      EXPECT_EQ(Form24->DBEdit1->text() + "|" + Form24->DBEdit2->text(), c.shown);
      Form24->Button1Click();
      return Form24->ModalResult();
    });
    Form25->Button5Click();
    EXPECT_EQ(Form24->ModalResult(), platform::mrOk);
    EXPECT_EQ(Text("select price::text || ' ' || i_holiday || '|' || i_night from accounts_dep.fatigue"),
              QStringLiteral("%1 %2").arg(c.price, c.marks));
    // The list shows the same money as the window did.
    ASSERT_EQ(Form25->fatigue->RecordCount(), 1);
    // The grid must render the same price and sum as the window did.
    EXPECT_EQ(Form25->DBGrid1->CellText(0, "price") + "|" + Form25->DBGrid1->CellText(0, "summ"), c.shown);
  }
  EXPECT_TRUE(messages_.Calls().empty()) << Messages().join("; ").toStdString();
}

TEST_F(HoursWindowsTest, EntryIsWrittenWholeAndShownInTheList) {
  // With 7778 priced at 93.5, four hours give 374,00.
  Sql("update accounts_dep.norm set price=93.5 where id=7778");
  Input in;
  in.type = 7778;
  in.hours = "4";
  OnModal([&](QDialog* w) {
    EXPECT_EQ(w->windowTitle(), "Хоз. работы/среднесдельная (24)");
    // A new entry starts with no person, 0 hours and type 7777 preset, whose 150,00 is shown at
    // once.
    EXPECT_EQ(Form24->Tag, TForm24::kAdd);
    EXPECT_TRUE(Form24->Edit1->text().isEmpty());
    EXPECT_EQ(Form24->Edit6->text(), "0");
    EXPECT_EQ(Form24->sel_id_p, 0);
    EXPECT_EQ(Form24->cb_type_work->KeyValue().toInt(), 7777);
    EXPECT_EQ(Form24->DBEdit1->text(), "150,00");
    EXPECT_TRUE(Form24->CBox1->isEnabled());
    ChooseType(7778);
    EXPECT_EQ(Form24->DBEdit1->text(), "93,50");
    Form24->Edit6->setText("4");
    EXPECT_EQ(Form24->DBEdit2->text(), "374,00");  // the price times the hours
    FillAndSave(in);
    return Form24->ModalResult();
  });
  Form25->Button5Click();
  EXPECT_EQ(Form24->ModalResult(), platform::mrOk);
  // The work-type dataset is closed once the window has gone.
  EXPECT_FALSE(Form24->type_work->Active());
  // i_smena 1 is the list's cur_i_smena; i_mnth and i_year follow from the date of 4 March 2024.
  EXPECT_EQ(Text("select concat_ws('|', id_nom, id_o, id_p, to_char(d_date, 'DD.MM.YYYY'), i_mnth, i_year, i_smena, "
                 "cnt, price, i_holiday, i_night) from accounts_dep.fatigue"),
            "55|7778|101|04.03.2024|3|2024|1|4|93.5|0|0");
  ASSERT_EQ(Form25->fatigue->RecordCount(), 1);
  const QStringList cells = {Form25->DBGrid1->CellText(0, "fio"), Form25->DBGrid1->CellText(0, "s_caption"),
                             Form25->DBGrid1->CellText(0, "vid"), Form25->DBGrid1->CellText(0, "price"),
                             Form25->DBGrid1->CellText(0, "cnt"), Form25->DBGrid1->CellText(0, "summ"),
                             Form25->DBGrid1->CellText(0, "s_holiday"), Form25->DBGrid1->CellText(0, "s_night")};
  // The day-off and night columns stay empty because neither mark was set.
  EXPECT_EQ(cells.join("|"), "Иванов И.И.|Корпуса|ср. сдельная|93,50|4|374,00||");
}

// The first entry creates the day's grid row. The second adds to the same cell (3 + 2 = 5) rather
// than inserting a new row. A night entry gets its own row, so there are two grid rows and three
// list records.
TEST_F(HoursWindowsTest, GridRowInsertedOnceThenHoldsTheDaysSumAndNightHasItsOwnRow) {
  Input day;
  Add(day);  // 3 h
  EXPECT_EQ(Cell("w_id=101 and i_type=7777 and i_night=0 and id_nom=55", 4), 3);
  day.hours = "2";
  Add(day);
  EXPECT_EQ(Cell("w_id=101 and i_type=7777 and i_night=0 and id_nom=55", 4), 5);
  EXPECT_EQ(Cell("w_id=101 and i_type=7777 and i_night=0 and id_nom=55", 5), -1);
  Input night;
  night.night = true;
  night.hours = "6";
  Add(night);
  EXPECT_EQ(Cell("w_id=101 and i_type=7777 and i_night=1 and id_nom=55", 4), 6);
  EXPECT_EQ(Cell("w_id=101 and i_type=7777 and i_night=0 and id_nom=55", 4), 5);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 2);
  EXPECT_EQ(Form25->fatigue->RecordCount(), 3);
}

// The first two cases lack a person or an item. "0" and "" ask for a quantity, non-integer text is
// refused and 25 exceeds the limit. The last case is valid input whose work type has no price.
TEST_F(HoursWindowsTest, RefusedEntriesWriteNothing) {
  // Maintenance has no norm: the list offers average piecework only, and the preset work type
  // has no price.
  Sql("delete from accounts_dep.norm where id=7777");
  const struct {
    Input in;
    const char* message;
  } cases[] = {
      {{0, 55, 7777, "3", false}, "Все поля должны быть заполнены!"},
      {{101, 0, 7777, "3", false}, "Все поля должны быть заполнены!"},
      {{101, 55, 7777, "0", false}, "Нужно завести количество!"},
      {{101, 55, 7777, "", false}, "Нужно завести количество!"},
      {{101, 55, 7777, "x1", false}, "Часы вводятся целым числом: «x1» не принято."},
      {{101, 55, 7777, "1.5", false}, "Часы вводятся целым числом: «1.5» не принято."},
      {{101, 55, 7777, "25", false}, "Количество часов не может быть больше 24!"},
      {{101, 55, 7777, "3", false}, "Для выбранной работы не задана цена за час!"},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    // A refused save leaves the window's result at mrNone.
    EXPECT_EQ(Add(c.in), platform::mrNone) << c.message;
    ASSERT_EQ(messages_.Calls().size(), 1u) << c.message;
    EXPECT_EQ(messages_.Calls()[0].text, c.message);
    EXPECT_EQ(messages_.Calls()[0].caption, "Ошибка");
    EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Error);
  }
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.fatigue"), 0);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 0);
  // 24 hours are a day's worth and are taken.
  EXPECT_EQ(Add({101, 55, 7778, "24", false}), platform::mrOk);
}

// The two adds give record 1 for Ivanov's night entry and record 2 for Petrov's.
TEST_F(HoursWindowsTest, ChangeModeShowsTheRowKeepsTheNightAndMovesTheHours) {
  Add({101, 55, 7777, "3", true});
  Add({102, 55, 7777, "2", false});
  ASSERT_EQ(Form25->fatigue->RecordCount(), 2);
  Form25->fatigue->SetRecNo(1);  // Иванов, night
  OnModal([&](QDialog*) {
    EXPECT_EQ(Form24->Tag, TForm24::kChange);
    EXPECT_EQ(Form24->Edit1->text(), "Иванов И.И.");
    EXPECT_EQ(Form24->Edit2->text(), "Корпуса");
    EXPECT_EQ(Form24->Edit6->text(), "3");
    EXPECT_EQ(Form24->sel_id_p, 101);
    EXPECT_EQ(Form24->sel_id_nom, 55);
    EXPECT_TRUE(Form24->CBox1->isChecked());
    EXPECT_FALSE(Form24->CBox1->isEnabled());
    // DayOff follows the list's box, which is checked before the double-click opens this window.
    EXPECT_TRUE(Form24->DayOff);
    // Moved to the other group as average piecework, on a day off now.
    FillAndSave({101, 56, 7778, "5", false});
    return Form24->ModalResult();
  });
  Form25->CBox1->setChecked(true);
  Form25->DBGrid1DblClick();
  EXPECT_EQ(Form24->ModalResult(), platform::mrOk);
  EXPECT_EQ(Text("select concat_ws('|', id_p, id_o, id_nom, cnt, price, i_holiday, i_night, d_date) from "
                 "accounts_dep.fatigue where id_p=101"),
            "101|7778|56|5|432|1|1|2024-03-04");
  EXPECT_EQ(Cell("w_id=101 and i_type=7778 and i_night=1 and id_nom=56", 4), 5);
  // The old cell keeps its row and drops to 0 rather than vanishing.
  EXPECT_EQ(Cell("w_id=101 and i_type=7777 and i_night=1 and id_nom=55", 4), 0);  // the old cell gave back
  EXPECT_EQ(Cell("w_id=102 and i_type=7777 and i_night=0 and id_nom=55", 4), 2);
  EXPECT_EQ(Form25->fatigue->RecNo(), 1);
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.fatigue"), 2);
}

TEST_F(HoursWindowsTest, ChangeOnAnEmptyListIsRefused) {
  OnModal([&](QDialog*) {
    EXPECT_TRUE(Form24->Edit1->text().isEmpty());
    EXPECT_EQ(Form24->sel_id_p, 0);
    Form24->Button1Click();
    return Form24->ModalResult();
  });
  Form25->Button6Click();
  EXPECT_EQ(Messages(), QStringList{"Все поля должны быть заполнены!"});
}

// Item 55 gets 3 + 2 = 5 hours on day 4 and item 56 gets 4. Day 5 is set to 8 to show deletion
// touches only the deleted entry's day.
TEST_F(HoursWindowsTest, DeleteKeepsTheHoursThatRemainAndTheOtherDays) {
  Add({101, 55, 7777, "3", false});
  Add({101, 55, 7777, "2", false});
  Add({101, 56, 7777, "4", false});
  Sql("update accounts_dep.h_tabel set d5=8 where id_nom=55");
  ASSERT_EQ(Form25->fatigue->RecordCount(), 3);

  Form25->fatigue->SetRecNo(2);
  // The first delete is answered No and must leave all three entries.
  messages_.Answer(platform::mrNo);
  Form25->Button7Click();
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.fatigue"), 3);
  ASSERT_EQ(messages_.Calls().size(), 1u);
  EXPECT_EQ(messages_.Calls()[0].text, "Удалить позицию из списка?");
  EXPECT_EQ(messages_.Calls()[0].caption, "Удаление");
  EXPECT_EQ(messages_.Calls()[0].icon, platform::MsgIcon::Question);

  // The ids are read before deleting, because the deletion shifts record positions.
  const qlonglong first = Form25->fatigue->FieldAt(1, "id").AsLargeInt();
  const qlonglong gone = Form25->fatigue->FieldAt(2, "id").AsLargeInt();
  Form25->fatigue->SetRecNo(2);
  Form25->Button7Click();  // Yes
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from accounts_dep.fatigue where id=%1").arg(gone)), 0);
  // The cell falls to the hours of the entry that remains on it.
  EXPECT_EQ(Cell("id_nom=55", 4), Scalar(QStringLiteral("select cnt from accounts_dep.fatigue where id=%1").arg(first)));
  EXPECT_EQ(Cell("id_nom=56", 4), 4);
  EXPECT_EQ(Form25->fatigue->RecNo(), 2);  // back on the same record number

  Form25->fatigue->SetRecNo(1);
  Form25->Button7Click();
  EXPECT_EQ(Cell("id_nom=55", 4), 0);
  EXPECT_EQ(Cell("id_nom=55", 5), 8);
  // Emptying a cell leaves its row in place, so both grid rows survive.
  EXPECT_EQ(Scalar("select count(*) from accounts_dep.h_tabel"), 2);

  Sql("delete from accounts_dep.fatigue");
  Form25->RefreshList();
  messages_.Clear();
  Form25->Button7Click();  // an empty list asks nothing
  EXPECT_TRUE(messages_.Calls().empty());
}

// Saturday and Sunday count as days off; Monday and Friday 8 March do not. The box starts the
// other way each time, so every case proves a change.
TEST_F(HoursWindowsTest, WeekendRuleOnADateTheUserPicks) {
  const struct {
    QDate date;
    bool dayOff;
  } cases[] = {{kSaturday, true}, {kSaturday.addDays(1), true}, {kMonday, false}, {QDate(2024, 3, 8), false}};
  for (const auto& c : cases) {
    Form25->CBox1->setChecked(!c.dayOff);
    Form25->DTPcker1->setDate(c.date);
    Form25->DTPcker1Change();
    EXPECT_EQ(Form25->CBox1->isChecked(), c.dayOff) << c.date.toString().toStdString();
    EXPECT_EQ(Form25->CBox1->font().bold(), c.dayOff);
    // A day off is shown bold on a red background.
    EXPECT_EQ(Form25->CBox1->palette().color(QPalette::Window) == QColor(255, 0, 0), c.dayOff);
    EXPECT_EQ(Form25->fatigue->ParamByName("d_date")->Value.toDate(), c.date);
  }
  // The user may still change the box by hand, and leaving the date box unchanged keeps it.
  Form25->CBox1->setChecked(true);
  // Calling the handler with the date unchanged leaves a hand-set box as it is.
  Form25->DTPcker1Change();
  EXPECT_TRUE(Form25->CBox1->isChecked());
}

// Person 101's March journal gives (90 good pieces × 2.00 + 30 × 1.50) / (25 + 15) hours = 225 /
// 40 = 5.625, which rounds half up to 5.63. At night this becomes 6.75, and maintenance keeps 150.
TEST_F(HoursWindowsTest, AverageRateOfTheListsMonth) {
  Sql("insert into accounts_dep.smena(data, smena, w_id, i_id, o_id, cena, kol_vo, brak, time) values "
      "('2024-03-01', 1, 101, 7777, 7777, 2.00, 100, 10, 25), ('2024-03-20', 1, 101, 7777, 7777, 1.50, 30, 0, 15)");
  Add({101, 55, 7778, "8", false});
  Add({101, 55, 7778, "8", true});
  Add({101, 55, 7777, "8", false});
  Form25->fatigue->SetRecNo(2);
  // Runs the average-rate update for the list's month and keeps the current record.
  Form25->Button1Click();
  EXPECT_EQ(Text("select string_agg(price::text, ' ' order by id) from accounts_dep.fatigue"), "5.63 6.75 150");
  EXPECT_EQ(Form25->fatigue->RecNo(), 2);
  EXPECT_EQ(Form25->DBGrid1->CellText(0, "price"), "5,63");
}
