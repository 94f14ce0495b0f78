// One simulated workstation of the office load (scripts/load.sh starts several at once).
//
// The process opens its own connection and its own set of real windows (CreateForms), logs
// in with full access and, for the given number of seconds, does what an office does with
// them on the two most recent months of the plant's journal: positions saved and deleted,
// hours entered and deleted, brigade distributions, auxiliary workers of its positions, the
// timesheets opened, the month rebuilt, the average rate computed. The actions are chosen by
// a pseudo-random generator seeded by the workstation's number, on a pool of workers shared
// by every workstation, so that they write the same workers' days at once.
//
// Messages are answered by code and recorded; modal windows are played by code (as the
// tests play them). Every action is timed. At the end the process writes, one record a line:
//   months M.YYYY ...                  the months it worked on
//   worked MS                          how long it worked
//   action KIND COUNT MS MS ...        each kind of action with all its times
//   deliberate WHAT COUNT              outcomes it provoked on purpose (duplicate, question)
//   message KIND TEXT / error KIND TEXT  what its windows showed that it did not provoke
//   position ID W_ID I_ID O_ID DATE SHIFT KOL_VO BRAK TIME   positions it saved and kept
//   deleted ID                         positions it saved and deleted again
//   pay ID W_ID O_ID DATE SHIFT CENA TIME   pay rows of its distributions and auxiliary saves
//   hours ID ID_P ID_O ID_NOM DATE CNT NIGHT   hours entries it saved and kept
//   hours-deleted ID                   hours entries it saved and deleted again
//   end
// Usage: load_workstation <database> <server> <number> <seconds>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "app/forms.h"
#include "db/data_module.h"
#include "db/demo_logins.h"
#include "db/journal_rows.h"
#include "db/reserved_ids.h"
#include "hours/day_list_window.h"
#include "hours/hours_entry_window.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "platform/line_text.h"
#include "platform/dataset.h"
#include "platform/db_error.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/lookup_combo.h"
#include "platform/sql_quote.h"
#include "reference/nomenclature_groups_window.h"
#include "reference/price_list_window.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"
#include "timesheet/piecework_timesheet_window.h"
#include "timesheet/shift_timesheet_window.h"

namespace {

// The question boxes the workstation answers "Да" on purpose, and the refusal it provokes by
// entering a position that exists already.
const QString kDeleteQuestion = QStringLiteral("Удалить позицию из списка?");
const QString kDuplicate = QStringLiteral("Позиция с такими параметрами уже заведена!");

// How many workers all workstations share, and how many operations and groups they use:
// small enough that two workstations often write the same worker, month and key.
constexpr int kWorkerPool = 30;
constexpr int kOperationPool = 10;
constexpr int kGroupPool = 3;

void Out(const QString& line) {
  const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

QString Iso(const QDate& d) { return d.toString(Qt::ISODate); }

QVariant Value(const QString& sql) {
  const platform::ResultSet r = platform::RunStatement(sql, true);
  return r.rows.isEmpty() || r.rows[0].isEmpty() ? QVariant() : r.rows[0][0];
}

// The first column of a query's rows, the query's named parameters given their values.
QList<qlonglong> Ids(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params) {
  platform::TADOQuery q(nullptr, sql);
  for (const auto& [name, value] : params) q.ParamByName(QLatin1String(name))->Value = value;
  q.Open();
  QList<qlonglong> ids;
  for (int r = 1; r <= q.RecordCount(); ++r) ids << q.FieldAt(r, q.FieldNames().value(0)).AsLargeInt();
  return ids;
}

// What the workstation has written and keeps track of.
struct SavedPosition {
  qlonglong id, w_id, i_id, o_id;
  QDate date;
  int shift;
  int kol_vo, brak, time;
};
struct SavedPay {
  qlonglong id, w_id, o_id;
  QDate date;
  int shift;
  double cena;
  int time;
};
struct SavedHours {
  qlonglong id, id_p;
  int id_o;
  qlonglong id_nom;
  QDate date;
  int cnt, night;
};

class Workstation {
 public:
  // The workstation's number seeds its choices.
  Workstation(int number, int seconds) : seconds_(seconds), random_(std::mt19937::result_type(number)) {}

  // Installs the seams; false when the windows cannot be created (no connection).
  bool Start(const QStringList& connection);
  void Work();
  void Report();

 private:
  // ---- the seams ----
  int Message(const platform::MessageCall& m);
  int Modal(QDialog* w);
  // The next modal window must be `window`; play does the user's part and returns the result.
  void OnModal(QDialog* window, std::function<int()> play) { plays_.push_back({window, std::move(play)}); }
  // The next question box is answered "Да" on purpose.
  void ExpectQuestion(const QString& text) { questions_.push_back(text); }
  void Unexpected(const QString& what) { errors_.push_back({Context(), what}); }
  QString Context() const { return subject_.isEmpty() ? kind_ : kind_ + QStringLiteral(" (") + subject_ + QLatin1Char(')'); }

  // ---- choices ----
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  qlonglong Worker() { return workers_[size_t(Below(int(workers_.size())))]; }
  QDate Day() { return days_[size_t(Below(int(days_.size())))]; }
  // The date the journal works on: mostly the one it shows, now and then another.
  QDate JournalDay() { return Chance(0.3) || !journalDay_.isValid() ? (journalDay_ = Day()) : journalDay_; }
  int Shift() { return Chance(0.1) ? 4 : Between(1, 3); }
  QDate MonthChosen() { return months_[size_t(Below(int(months_.size())))]; }

  // ---- the windows ----
  void ShowJournal(const QDate& day, int shift);
  // A worker chosen in the workers list opened as a picker (Form5).
  void PickWorker(qlonglong w_id, const std::function<void()>& afterChoice = {});
  bool LocateOwnPosition(const SavedPosition& p);
  qlonglong LastId(const char* table);

  // ---- the actions ----
  void SavePosition();
  void DeletePosition();
  void AddHours();
  void DeleteHours();
  void Distribution();
  void AuxiliaryWorkers();
  void ShiftTimesheet(bool rebuild);
  void PieceworkTimesheet(bool rebuild);
  void AverageRate();
  void Run(const QString& kind, const std::function<void()>& action);

  int seconds_;
  std::mt19937 random_;
  QString kind_;     // the action running now
  QString subject_;  // what it works on, for the messages it meets

  struct Play {
    QDialog* window;
    std::function<int()> play;
  };
  std::deque<Play> plays_;
  std::deque<QString> questions_;
  struct Said {
    QString kind, text;
  };
  std::vector<Said> messages_, errors_;
  int duplicates_ = 0, questionsAnswered_ = 0;

  std::vector<qlonglong> workers_, operations_, groups_;
  std::vector<QDate> days_;
  std::vector<QDate> months_;
  QDate journalDay_;

  std::vector<SavedPosition> positions_;
  std::vector<qlonglong> deleted_;
  std::vector<SavedPay> pays_;
  std::vector<SavedHours> hours_;
  std::vector<qlonglong> hoursDeleted_;

  std::map<QString, std::vector<double>> times_;
  qint64 workedMs_ = 0;
};

// ---- the seams ----

int Workstation::Message(const platform::MessageCall& m) {
  if (!questions_.empty() && m.text == questions_.front()) {
    questions_.pop_front();
    ++questionsAnswered_;
    return platform::mrYes;
  }
  if (m.text == kDuplicate && kind_ == QLatin1String("position saved")) {
    ++duplicates_;
    return platform::mrOk;
  }
  QString text = m.caption + QStringLiteral(": ") + m.text;
  if (!m.details.isEmpty()) text += QStringLiteral(" [") + m.details + QLatin1Char(']');
  messages_.push_back({Context(), text});
  // A question nobody expected is declined: the workstation does not agree to what it did
  // not ask for.
  return (m.buttons & platform::mbOK) ? int(platform::mrOk) : int(platform::mrNo);
}

int Workstation::Modal(QDialog* w) {
  auto* form = qobject_cast<platform::TForm*>(w);
  if (plays_.empty() || plays_.front().window != w) {
    Unexpected(QStringLiteral("window \"%1\" opened unexpectedly").arg(w->windowTitle()));
    plays_.clear();
    return platform::mrCancel;
  }
  const std::function<int()> play = std::move(plays_.front().play);
  plays_.pop_front();
  w->setResult(platform::mrNone);
  // The window has appeared: its activation handler runs, as on the screen.
  if (form) form->FormActivate();
  int result = platform::mrCancel;
  try {
    result = play();
  } catch (const std::exception& e) {
    // As on the screen: the application shows the error over the window, and the user
    // leaves the window.
    Unexpected(QStringLiteral("%1 in window \"%2\"").arg(platform::ExceptionText(e), w->windowTitle()));
    result = platform::mrCancel;
  }
  // A window the play left open is left by the user ("Выход", Esc).
  if (form && form->ModalResult() == platform::mrNone) platform::RunGuarded([form] { form->Close(platform::mrCancel); });
  return result;
}

bool Workstation::Start(const QStringList& connection) {
  platform::SetMessageHandler([this](const platform::MessageCall& m) { return Message(m); });
  platform::SetModalHandler([this](QDialog* w) { return Modal(w); });
  platform::SetTerminateHandler([] {});
  if (!CreateForms(connection, false)) return false;
  // Logged in with full access (the demo's planner): the journal shows every position,
  // accepted or not.
  if (DataModule6->LogIn(DemoPassword(QStringLiteral(TABEL_SOURCE_DIR), QStringLiteral("tabel_planner"))) != Role::Full)
    return false;
  for (int s = 1; s <= 4; ++s) DataModule6->JournalQuery(s)->ParamByName(QStringLiteral("ok"))->Value = QStringLiteral("ta");
  Form1->JobRole = Role::Full;
  Form1->FormActivate();

  // The two most recent months of the journal: the month of its last date and the one
  // before; the weekdays of both up to that date.
  const QDate last = Value(QStringLiteral("select max(data) from accounts_dep.smena")).toDate();
  const QDate first = QDate(last.year(), last.month(), 1).addMonths(-1);
  months_ = {first, first.addMonths(1)};
  for (QDate d = first; d <= last; d = d.addDays(1))
    if (d.dayOfWeek() <= 5) days_.push_back(d);
  // The pool: the first workers with journal positions in those months, the same at every
  // workstation; priced operations of products that are not painted; nomenclature groups.
  for (qlonglong id : Ids(QStringLiteral("select w_id from (select distinct w_id from accounts_dep.smena where "
                                         "data>=:first and data<=:last) w order by w_id limit :pool"),
                          {{"first", first}, {"last", last}, {"pool", kWorkerPool}}))
    workers_.push_back(id);
  for (qlonglong id : Ids(QStringLiteral("select o.id from accounts_dep.oper o join accounts_dep.vid_oper v on "
                                         "v.id=o.vid where o.id>:reserved and upper(v.vid) not like :painting and "
                                         "exists (select 1 from accounts_dep.norm n where n.o_id=o.id) order by o.id "
                                         "limit :pool"),
                          {{"reserved", reserved::kBrigade},
                           {"painting", QStringLiteral("%КРАСКА%")},
                           {"pool", kOperationPool}}))
    operations_.push_back(id);
  for (qlonglong id : Ids(QStringLiteral("select id from cmn_classifier.item where id_level=2 and b_excluded=0 "
                                         "and id not between :first_reserved and :last_reserved order by id limit :pool"),
                          {{"first_reserved", reserved::kMaintenance},
                           {"last_reserved", reserved::kBrigade},
                           {"pool", kGroupPool}}))
    groups_.push_back(id);
  if (workers_.size() < 3 || operations_.empty() || groups_.empty() || days_.empty()) {
    std::fprintf(stderr, "the database has no recent journal to work on\n");
    return false;
  }
  return true;
}

// ---- the windows ----

void Workstation::ShowJournal(const QDate& day, int shift) {
  if (Form1->JournalDate() != day) {
    Form1->DateT->setDate(day);
    Form1->DateTCloseUp();
  }
  if (Form1->Shift != shift) Form1->ShiftClick(shift);
}

void Workstation::PickWorker(qlonglong w_id, const std::function<void()>& afterChoice) {
  OnModal(Form5, [w_id, afterChoice, this] {
    if (!DataModule6->Workers->Locate(QStringLiteral("id"), w_id)) {
      Unexpected(QStringLiteral("worker %1 is not in the workers list").arg(w_id));
      return int(platform::mrCancel);
    }
    if (afterChoice) afterChoice();
    Form5->Button2Click();
    return Form5->ModalResult();
  });
}

bool Workstation::LocateOwnPosition(const SavedPosition& p) {
  ShowJournal(p.date, p.shift);
  if (Form1->ShiftQuery()->Locate(QStringLiteral("id"), p.id)) return true;
  Unexpected(QStringLiteral("position %1 it saved is not in the journal of %2, shift %3")
                 .arg(p.id)
                 .arg(platform::DateText(p.date))
                 .arg(p.shift));
  return false;
}

// The id the session's last insert into a table took.
qlonglong Workstation::LastId(const char* table) {
  const QList<qlonglong> id = Ids(QStringLiteral("select currval(pg_get_serial_sequence(:table, 'id'))"),
                                  {{"table", QLatin1String(table)}});
  return id.value(0);
}

// ---- the actions ----

// "Добавить" in the journal: worker and operation picked from their lists, quantity,
// defects and hours typed, "Запись", "Выход".
void Workstation::SavePosition() {
  const QDate day = JournalDay();
  const int shift = Shift();
  const qlonglong w_id = Worker();
  const qlonglong o_id = operations_[size_t(Below(int(operations_.size())))];
  const int quantity = Between(10, 60), defects = Chance(0.2) ? 1 : 0, hours = Between(1, 8);
  subject_ = QStringLiteral("worker %1, operation %2, %3, shift %4").arg(w_id).arg(o_id).arg(platform::DateText(day)).arg(shift);
  ShowJournal(day, shift);
  SavedPosition saved{0, w_id, 0, o_id, day, shift, quantity, defects, hours};
  OnModal(Form11, [&] {
    PickWorker(w_id);
    Form11->Button3Click();
    OnModal(Form4, [&] {
      if (!DataModule6->Oper->Locate(QStringLiteral("id"), o_id)) {
        Unexpected(QStringLiteral("operation %1 is not in the price list").arg(o_id));
        return int(platform::mrCancel);
      }
      Form4->Button2Click();
      return Form4->ModalResult();
    });
    Form11->Button4Click();
    Form11->Edit3->setText(QString::number(quantity));
    Form11->Edit4->setText(QString::number(defects));
    Form11->Edit6->setText(QString::number(hours));
    Form11->Button1Click();
    saved.id = Form11->pos_id;
    saved.i_id = Form11->pos_i_id;
    Form11->Button2Click();
    return Form11->ModalResult();
  });
  Form1->Button1Click();
  if (saved.id != 0) positions_.push_back(saved);
}

// "Удалить" on a position this workstation saved, answered "Да".
void Workstation::DeletePosition() {
  const size_t at = size_t(Below(int(positions_.size())));
  const SavedPosition p = positions_[at];
  subject_ = QStringLiteral("position %1").arg(p.id);
  if (!LocateOwnPosition(p)) return;
  ExpectQuestion(kDeleteQuestion);
  Form1->Button3Click();
  // The journal has been read again: the position is gone unless the deletion was refused
  // (and said so).
  if (!Form1->ShiftQuery()->Locate(QStringLiteral("id"), p.id)) {
    positions_.erase(positions_.begin() + long(at));
    deleted_.push_back(p.id);
  }
}

// "Ср.сд./хоз. работы", "Добавить": worker and group picked, work type chosen, hours typed,
// night hours now and then, "Записать", then the day list left.
void Workstation::AddHours() {
  const QDate day = JournalDay();
  const qlonglong w_id = Worker();
  const qlonglong id_nom = groups_[size_t(Below(int(groups_.size())))];
  const int type = Chance(0.5) ? reserved::kMaintenance : reserved::kAverageRate;
  const int hours = Between(1, 8), night = Chance(0.2) ? 1 : 0;
  subject_ = QStringLiteral("worker %1, type %2, group %3, night %4, %5")
                 .arg(w_id)
                 .arg(type)
                 .arg(id_nom)
                 .arg(night)
                 .arg(platform::DateText(day));
  ShowJournal(day, Form1->Shift);
  qlonglong id = 0;
  OnModal(Form25, [&] {
    OnModal(Form24, [&] {
      PickWorker(w_id);
      Form24->Button3Click();
      OnModal(Form26, [&] {
        if (!Form26->item->Locate(QStringLiteral("id"), id_nom)) {
          Unexpected(QStringLiteral("group %1 is not in the groups list").arg(id_nom));
          return int(platform::mrCancel);
        }
        Form26->Button3Click();
        return Form26->ModalResult();
      });
      Form24->Button4Click();
      for (int i = 0; i < Form24->cb_type_work->count(); ++i)
        if (Form24->cb_type_work->itemData(i).toLongLong() == type) {
          Form24->cb_type_work->setCurrentIndex(i);
          break;
        }
      Form24->Edit6->setText(QString::number(hours));
      Form24->CBox1->setChecked(night != 0);
      Form24->Button1Click();
      return Form24->ModalResult();
    });
    Form25->Button5Click();
    if (Form24->ModalResult() == platform::mrOk) id = LastId("accounts_dep.fatigue");
    Form25->Button8Click();
    return Form25->ModalResult();
  });
  Form1->Button5Click();
  if (id != 0) hours_.push_back({id, w_id, type, id_nom, day, hours, night});
}

// The day list of an entry this workstation saved: "Удалить", answered "Да".
void Workstation::DeleteHours() {
  const size_t at = size_t(Below(int(hours_.size())));
  const SavedHours h = hours_[at];
  subject_ = QStringLiteral("entry %1: worker %2, type %3, group %4, night %5, %6")
                 .arg(h.id)
                 .arg(h.id_p)
                 .arg(h.id_o)
                 .arg(h.id_nom)
                 .arg(h.night)
                 .arg(platform::DateText(h.date));
  ShowJournal(h.date, Form1->Shift);
  OnModal(Form25, [&] {
    if (!Form25->fatigue->Locate(QStringLiteral("id"), h.id)) {
      Unexpected(QStringLiteral("hours entry %1 it saved is not in the day list of %2")
                     .arg(h.id)
                     .arg(platform::DateText(h.date)));
    } else {
      ExpectQuestion(kDeleteQuestion);
      Form25->Button7Click();
      if (!Form25->fatigue->Locate(QStringLiteral("id"), h.id)) {
        hours_.erase(hours_.begin() + long(at));
        hoursDeleted_.push_back(h.id);
      }
    }
    Form25->Button8Click();
    return Form25->ModalResult();
  });
  Form1->Button5Click();
}

// "Бригада": the paid worker picked, one or two rows of the shift's output added as the
// basis, his hours typed, "Сохранить".
void Workstation::Distribution() {
  const QDate day = JournalDay();
  const int shift = Between(1, 3);
  const qlonglong payee = Worker();
  const int rows = Between(1, 2), hours = Between(1, 8);
  subject_ = QStringLiteral("paid worker %1, %2, shift %3").arg(payee).arg(platform::DateText(day)).arg(shift);
  ShowJournal(day, shift);
  SavedPay pay{0, payee, reserved::kBrigade, day, shift, 0, hours};
  OnModal(Form33, [&] {
    PickWorker(payee);
    Form33->Button3Click();
    for (int r = 0; r < rows; ++r) {
      OnModal(Form134, [&] {
        platform::TADOQuery* output = Form134->painting;
        std::vector<int> withHours;
        for (int i = 1; i <= output->RecordCount(); ++i)
          if (output->FieldAt(i, QStringLiteral("t_time")).AsFloat() > 0) withHours.push_back(i);
        if (withHours.empty()) {
          Unexpected(QStringLiteral("no output with hours in shift %1 of %2").arg(shift).arg(platform::DateText(day)));
          return int(platform::mrCancel);
        }
        output->SetRecNo(withHours[size_t(Below(int(withHours.size())))]);
        Form134->Button1Click();
        return Form134->ModalResult();
      });
      Form33->Button5Click();
    }
    Form33->Edit2->setText(QString::number(hours));
    // "Сохранить" without basis rows only closes the window; with them it writes the pay.
    const bool basis = Form33->painting_temp->Active() && !Form33->painting_temp->IsEmpty();
    Form33->Button1Click();
    if (basis && Form33->ModalResult() == platform::mrOk) {
      pay.id = LastId("accounts_dep.smena");
      pay.cena = journalrows::StoredPrice(Form33->Pay);
    }
    return Form33->ModalResult();
  });
  Form1->Button7Click();
  if (pay.id != 0) pays_.push_back(pay);
}

// "Изменить" on a position this workstation saved: "Запись", the auxiliary panel on, one or
// two auxiliary workers picked with their hours, "Сохранить".
void Workstation::AuxiliaryWorkers() {
  const SavedPosition p = positions_[size_t(Below(int(positions_.size())))];
  std::vector<qlonglong> helpers;
  const int count = Between(1, 2);
  while (int(helpers.size()) < count) {
    const qlonglong w = Worker();
    if (w != p.w_id && std::find(helpers.begin(), helpers.end(), w) == helpers.end()) helpers.push_back(w);
  }
  subject_ = QStringLiteral("position %1").arg(p.id);
  if (!LocateOwnPosition(p)) return;
  std::vector<SavedPay> saved;
  OnModal(Form11, [&] {
    Form11->Button1Click();
    if (Form11->pos_id != p.id) return Form11->ModalResult();  // not written: the message says why
    Form11->CheckBox1->setChecked(true);
    for (qlonglong w : helpers) {
      const int hours = Between(1, 4);
      PickWorker(w, [this, hours] {
        OnModal(Form132, [hours] {
          Form132->Edit1->setText(QString::number(hours));
          Form132->Button1Click();
          return Form132->ModalResult();
        });
      });
      Form11->Button5Click();
    }
    // The list as the window shows it is what "Сохранить" writes, in its order.
    platform::TADOQuery* list = Form11->person;
    for (int r = 1; list->Active() && r <= list->RecordCount(); ++r)
      saved.push_back({0, list->FieldAt(r, QStringLiteral("id")).AsLargeInt(), reserved::kAuxiliary, p.date, p.shift,
                       journalrows::StoredPrice(list->FieldAt(r, QStringLiteral("f_count")).AsFloat()),
                       qRound(list->FieldAt(r, QStringLiteral("f_time")).AsFloat())});
    const qlonglong before = Value(QStringLiteral("select coalesce(max(id), 0) from accounts_dep.smena")).toLongLong();
    Form11->setResult(platform::mrNone);
    Form11->Button6Click();
    if (Form11->ModalResult() != platform::mrOk || saved.empty()) {
      saved.clear();
      return Form11->ModalResult();
    }
    // The last worker of the list took the session's last id; the others took ids between
    // the largest id before the save and that one. Another workstation could only write the
    // same row (worker, day, shift, sum, hours) between them at the very same moment; then
    // the nearest one is taken.
    const qlonglong last = LastId("accounts_dep.smena");
    saved.back().id = last;
    for (size_t i = saved.size() - 1; i-- > 0;) {
      SavedPay& s = saved[i];
      const QList<qlonglong> found =
          Ids(QStringLiteral("select id from accounts_dep.smena where id>:before and id<:next and w_id=:w_id and "
                             "o_id=:o_id and data=:data and smena=:smena and time=:time and abs(cena-:cena)<0.00005 "
                             "order by id desc"),
              {{"before", before},
               {"next", saved[i + 1].id},
               {"w_id", s.w_id},
               {"o_id", s.o_id},
               {"data", s.date},
               {"smena", s.shift},
               {"time", s.time},
               {"cena", s.cena}});
      if (found.isEmpty()) {
        Unexpected(QStringLiteral("the pay of auxiliary worker %1 of position %2 is not in the journal after its save")
                       .arg(s.w_id)
                       .arg(p.id));
        s.id = 0;
      } else {
        s.id = found.first();
      }
    }
    return Form11->ModalResult();
  });
  Form1->Button2Click();
  for (const SavedPay& s : saved)
    if (s.id != 0) pays_.push_back(s);
}

// "Табель → Табель по сменам" on a month; "Перестроить" when asked, then "Выход".
void Workstation::ShiftTimesheet(bool rebuild) {
  const QDate month = MonthChosen();
  QDate day = month;
  while (day.dayOfWeek() > 5) day = day.addDays(1);
  subject_ = QStringLiteral("%1.%2").arg(month.month()).arg(month.year());
  ShowJournal(day, Form1->Shift);
  OnModal(Form19, [rebuild] {
    if (rebuild) Form19->Button1Click();
    Form19->Button4Click();
    return Form19->ModalResult();
  });
  for (QAction* a : Form1->MenuTimesheet->actions())
    if (a->text() == QStringLiteral("Табель по сменам")) a->trigger();
}

// "Табель → Табель сделка", the month and year chosen; "Перестроить" when asked, then "Выход".
void Workstation::PieceworkTimesheet(bool rebuild) {
  const QDate month = MonthChosen();
  subject_ = QStringLiteral("%1.%2").arg(month.month()).arg(month.year());
  OnModal(Form27, [month, rebuild] {
    if (Form27->Month() != month.month() || Form27->Year() != month.year()) {
      Form27->ComboBox1->setCurrentIndex(month.month() - 1);
      Form27->cb_year->SetKeyValue(month.year());
      Form27->ComboBox1Change();
    }
    if (rebuild) Form27->Button3Click();
    Form27->Button1Click();
    return Form27->ModalResult();
  });
  for (QAction* a : Form1->MenuTimesheet->actions())
    if (a->text() == QStringLiteral("Табель сделка")) a->trigger();
}

// The day list of a date: "Расчитать ср.сд." prices the month's average-piecework hours.
void Workstation::AverageRate() {
  const QDate day = JournalDay();
  subject_ = QStringLiteral("%1.%2").arg(day.month()).arg(day.year());
  ShowJournal(day, Form1->Shift);
  OnModal(Form25, [] {
    Form25->Button1Click();
    Form25->Button8Click();
    return Form25->ModalResult();
  });
  Form1->Button5Click();
}

void Workstation::Run(const QString& kind, const std::function<void()>& action) {
  kind_ = kind;
  subject_.clear();
  QElapsedTimer t;
  t.start();
  try {
    action();
  } catch (const std::exception& e) {
    Unexpected(platform::ExceptionText(e));
  }
  times_[kind].push_back(double(t.nsecsElapsed()) / 1e6);
  if (!plays_.empty()) {
    Unexpected(QStringLiteral("window \"%1\" did not open").arg(plays_.front().window->windowTitle()));
    plays_.clear();
  }
  if (!questions_.empty()) {
    Unexpected(QStringLiteral("question \"%1\" was not asked").arg(questions_.front()));
    questions_.clear();
  }
  kind_.clear();
}

void Workstation::Work() {
  QElapsedTimer clock;
  clock.start();
  const qint64 until = qint64(seconds_) * 1000;
  while (clock.elapsed() < until) {
    // An office's mix: mostly positions, some hours and distributions, few rebuilds.
    const int roll = Below(100);
    if (roll < 40) {
      Run(QStringLiteral("position saved"), [this] { SavePosition(); });
    } else if (roll < 50) {
      if (positions_.empty()) Run(QStringLiteral("position saved"), [this] { SavePosition(); });
      else Run(QStringLiteral("position deleted"), [this] { DeletePosition(); });
    } else if (roll < 65) {
      if (!hours_.empty() && Chance(0.4)) Run(QStringLiteral("hours deleted"), [this] { DeleteHours(); });
      else Run(QStringLiteral("hours added"), [this] { AddHours(); });
    } else if (roll < 73) {
      Run(QStringLiteral("distribution saved"), [this] { Distribution(); });
    } else if (roll < 81) {
      if (positions_.empty()) Run(QStringLiteral("position saved"), [this] { SavePosition(); });
      else Run(QStringLiteral("auxiliary workers saved"), [this] { AuxiliaryWorkers(); });
    } else if (roll < 86) {
      Run(QStringLiteral("shift timesheet opened"), [this] { ShiftTimesheet(false); });
    } else if (roll < 91) {
      Run(QStringLiteral("piecework timesheet opened"), [this] { PieceworkTimesheet(false); });
    } else if (roll < 94) {
      Run(QStringLiteral("shift rows rebuilt"), [this] { ShiftTimesheet(true); });
    } else if (roll < 97) {
      Run(QStringLiteral("type rows rebuilt"), [this] { PieceworkTimesheet(true); });
    } else {
      Run(QStringLiteral("average rate computed"), [this] { AverageRate(); });
    }
  }
  workedMs_ = clock.elapsed();
}

void Workstation::Report() {
  QStringList months;
  for (const QDate& m : months_) months << QStringLiteral("%1.%2").arg(m.month()).arg(m.year());
  Out(QStringLiteral("months ") + months.join(QLatin1Char(' ')));
  Out(QStringLiteral("worked %1").arg(workedMs_));
  for (const auto& [kind, times] : times_) {
    QStringList ms;
    for (double t : times) ms << QString::number(t, 'f', 2);
    Out(QStringLiteral("action %1\t%2\t%3").arg(kind).arg(times.size()).arg(ms.join(QLatin1Char(' '))));
  }
  Out(QStringLiteral("deliberate duplicate %1").arg(duplicates_));
  Out(QStringLiteral("deliberate question %1").arg(questionsAnswered_));
  for (const Said& m : messages_) Out(QStringLiteral("message %1\t%2").arg(m.kind, platform::OneLine(m.text)));
  for (const Said& e : errors_) Out(QStringLiteral("error %1\t%2").arg(e.kind, platform::OneLine(e.text)));
  for (const SavedPosition& p : positions_)
    Out(QStringLiteral("position %1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(p.id)
            .arg(p.w_id)
            .arg(p.i_id)
            .arg(p.o_id)
            .arg(Iso(p.date))
            .arg(p.shift)
            .arg(p.kol_vo)
            .arg(p.brak)
            .arg(p.time));
  for (qlonglong id : deleted_) Out(QStringLiteral("deleted %1").arg(id));
  for (const SavedPay& p : pays_)
    Out(QStringLiteral("pay %1 %2 %3 %4 %5 %6 %7")
            .arg(p.id)
            .arg(p.w_id)
            .arg(p.o_id)
            .arg(Iso(p.date))
            .arg(p.shift)
            .arg(QString::number(p.cena, 'f', 4))
            .arg(p.time));
  for (const SavedHours& h : hours_)
    Out(QStringLiteral("hours %1 %2 %3 %4 %5 %6 %7")
            .arg(h.id)
            .arg(h.id_p)
            .arg(h.id_o)
            .arg(h.id_nom)
            .arg(Iso(h.date))
            .arg(h.cnt)
            .arg(h.night));
  for (qlonglong id : hoursDeleted_) Out(QStringLiteral("hours-deleted %1").arg(id));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::TApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 5) {
    std::fprintf(stderr, "usage: load_workstation <database> <server> <number> <seconds>\n");
    return 2;
  }
  // Window geometry and column widths go to a folder of this process, not into the
  // settings of the user who runs the load.
  QTemporaryDir settingsDir;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());

  Workstation w(args[3].toInt(), args[4].toInt());
  try {
    if (!w.Start({args[1], args[2]})) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(platform::ExceptionText(e)));
    return 1;
  }
  w.Work();
  w.Report();
  DestroyForms();
  Out(QStringLiteral("end"));
  std::fflush(stdout);
  return 0;
}
