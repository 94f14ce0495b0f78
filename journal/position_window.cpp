#include "journal/position_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <utility>

#include "db/data_module.h"
#include "db/hours_grid.h"
#include "db/journal_rows.h"
#include "platform/app_seams.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "platform/number_text.h"
#include "reference/price_list_window.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"

TForm11* Form11 = nullptr;

namespace {

// Largest values the journal's columns hold: defects are a smallint, quantity, colour
// and hours are read back as integers everywhere.
constexpr qulonglong kMaxInteger = std::numeric_limits<qint32>::max();
constexpr qulonglong kMaxDefects = std::numeric_limits<qint16>::max();
// Hours of one position: a shift's hours cannot exceed a day's.
constexpr qulonglong kMaxHours = 24;

// Runs a handler on a mouse click or on losing the focus of a box.
class EventHook : public QObject {
 public:
  EventHook(QObject* watched, QEvent::Type type, std::function<void()> handler)
      : QObject(watched), type_(type), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) {
      auto* box = qobject_cast<QWidget*>(watched);
      if (box && box->isEnabled()) QMetaObject::invokeMethod(this, [this] { platform::RunGuarded(handler_); },
                                                             Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

// The error box; false, as a refused field.
bool ShowError(const QString& text) {
  platform::ShowError(text);
  return false;
}

// A whole number of a digit-only box of the position (0 when it holds none).
double NumberOf(const QLineEdit* box) {
  qulonglong value = 0;
  return platform::ParseWholeNumber(box->text(), &value) ? double(value) : 0;
}

// The window's scratch rows of auxiliary workers (its session :session): one added, one
// removed, those of a position dropped, those of a position read for the save.
const char* const kInsertAuxWorker =
    "insert into accounts_dep.person_temp(id_smena, id_person, f_count, f_time, type, id_session) "
    "values(:id_smena, :id_person, :f_count, :f_time, 1, :session)";
const char* const kDeleteAuxWorker = "DELETE FROM accounts_dep.person_temp WHERE id=:pt_id and id_session=:session";
const char* const kDeleteAuxWorkers = "DELETE FROM accounts_dep.person_temp WHERE id_smena=:id and id_session=:session";
const char* const kSavedAuxWorkers =
    "select id, id_person from accounts_dep.person_temp where id_smena=:id and id_session=:session order by id "
    "for update";

// The reserved price-list row under which auxiliary workers are written into the journal.
constexpr qlonglong kAuxWorkOperation = 7779;
// An auxiliary worker earns this share of the position's hourly earnings.
constexpr double kAuxShare = 0.7;

// A whole number typed into a digit-only box; anything else (a sign, a separator, a number
// too long for any column) is refused with a message naming the box.
bool ReadCount(const QLineEdit* box, const QString& what, qulonglong* value) {
  if (platform::ParseWholeNumber(box->text(), value)) return true;
  platform::ShowError(QStringLiteral("%1 вводится целым числом: «%2» не принято.").arg(what, box->text().trimmed()));
  return false;
}

}  // namespace

QString TForm11::DisplayNumber(double value) {
  // As the grids show money: a decimal comma and two places at least, whatever the workstation.
  return platform::FixedText(value, 2, 4, QLatin1Char(','));
}

QString TForm11::PriceText(double price) { return platform::FixedText(price, 0, 4); }

TForm11::TForm11(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Заведение новой позиции (11)"));
  SmenaIU = new platform::TADOCommand(this);
  person = new platform::TADOQuery(
      this, QStringLiteral("select pt.id as pt_id, pt.f_time, pt.f_time*pt.f_count as f_count,  p.* from "
                           "accounts_dep.person p, accounts_dep.person_temp pt where p.id=pt.id_person and "
                           "pt.id_smena =:s_id and pt.id_session=:session order by pt.id"));
  ins_person = new platform::TADOCommand(this, QLatin1String(kInsertAuxWorker));
  CreateLayout();
}

TForm11::~TForm11() {
  if (Form11 == this) Form11 = nullptr;
}

void TForm11::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);

  GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
  auto* g = new QGridLayout(GroupBox1);
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto box = [this](bool readOnly) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(readOnly);
    return e;
  };

  Edit1 = box(true);
  Edit1->setFocusPolicy(Qt::ClickFocus);
  Button3 = new QPushButton(QStringLiteral("..."), this);
  Edit2 = box(true);
  Edit2->setFocusPolicy(Qt::ClickFocus);
  Button4 = new QPushButton(QStringLiteral("..."), this);
  for (QPushButton* b : {Button3, Button4}) {
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  connect(Button3, &QPushButton::clicked, this, platform::Guarded(this, &TForm11::Button3Click));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded(this, &TForm11::Button4Click));
  new EventHook(Edit1, QEvent::MouseButtonPress, [this] { Button3Click(); });
  new EventHook(Edit2, QEvent::MouseButtonPress, [this] { Button4Click(); });

  Edit3 = box(false);
  Edit6 = box(false);
  Edit5 = box(false);
  Edit4 = box(false);
  for (QLineEdit* e : {Edit3, Edit4, Edit5, Edit6}) {
    platform::DigitsOnly(e, 10);
    e->setAlignment(Qt::AlignRight);
  }
  new EventHook(Edit3, QEvent::FocusOut, [this] { Edit3Exit(); });
  new EventHook(Edit6, QEvent::FocusOut, [this] { Edit6Exit(); });
  Label6 = label(QStringLiteral("Цвет"));
  DTimeP = new QDateEdit(QDate::currentDate(), this);
  platform::SetUpDateBox(DTimeP);
  Edit8 = box(true);
  Edit7 = box(true);
  Edit9 = box(true);
  for (QLineEdit* e : {Edit7, Edit8, Edit9}) {
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
  }

  g->addWidget(label(QStringLiteral("ФИО")), 0, 0);
  g->addWidget(Edit1, 0, 1, 1, 4);
  g->addWidget(Button3, 0, 5);
  g->addWidget(label(QStringLiteral("Операция")), 1, 0);
  g->addWidget(Edit2, 1, 1, 1, 4);
  g->addWidget(Button4, 1, 5);
  g->addWidget(label(QStringLiteral("Кол-во")), 2, 0);
  g->addWidget(Edit3, 2, 1);
  g->addWidget(label(QStringLiteral("Время")), 2, 2);
  g->addWidget(Edit6, 2, 3);
  g->addWidget(Label6, 3, 2);
  g->addWidget(Edit5, 3, 3);
  g->addWidget(label(QStringLiteral("Дата")), 4, 0);
  g->addWidget(DTimeP, 4, 1);
  g->addWidget(label(QStringLiteral("Брак")), 3, 0);
  g->addWidget(Edit4, 3, 1);
  g->addWidget(label(QStringLiteral("Цена база")), 5, 0);
  g->addWidget(Edit8, 5, 1);
  g->addWidget(label(QStringLiteral("Цена итог")), 5, 2);
  g->addWidget(Edit7, 5, 3);
  g->addWidget(label(QStringLiteral("Сумма")), 6, 2);
  g->addWidget(Edit9, 6, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(4, 1);
  root->addWidget(GroupBox1);

  auto* panel = new QGroupBox(this);
  auto* p = new QGridLayout(panel);
  CheckBox1 = new QCheckBox(QStringLiteral("Подсобные рабочие"), this);
  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"fio", QStringLiteral("ФИО"), 170},
      {"s_staffpos_hl", QStringLiteral("Должность"), 120},
      {"f_time", QStringLiteral("Время (ч.)"), 80, Qt::AlignRight | Qt::AlignVCenter},
      {"f_count", QStringLiteral("Сумма (р.)"), 90, Qt::AlignRight | Qt::AlignVCenter, true, 2, 2},
  });
  DBGrid1->SetDataSet(person);
  DBGrid1->setMinimumHeight(120);
  Button5 = new QPushButton(QStringLiteral("Добавить"), this);
  Button7 = new QPushButton(QStringLiteral("Удалить"), this);
  Button6 = new QPushButton(QStringLiteral("Сохранить"), this);
  for (QPushButton* b : {Button5, Button7, Button6}) b->setAutoDefault(false);
  connect(CheckBox1, &QCheckBox::toggled, this, platform::Guarded(this, &TForm11::CheckBox1Click));
  connect(Button5, &QPushButton::clicked, this, platform::Guarded(this, &TForm11::Button5Click));
  connect(Button7, &QPushButton::clicked, this, platform::Guarded(this, &TForm11::Button7Click));
  connect(Button6, &QPushButton::clicked, this, platform::Guarded(this, &TForm11::Button6Click));
  p->addWidget(CheckBox1, 0, 0, 1, 3);
  p->addWidget(DBGrid1, 1, 0, 1, 3);
  p->addWidget(Button5, 2, 0);
  p->addWidget(Button7, 2, 1);
  p->addWidget(Button6, 2, 2);
  root->addWidget(panel, 1);

  auto* bar = new QHBoxLayout();
  Button1 = platform::AddButton(bar, this, QStringLiteral("Запись"), &TForm11::Button1Click, true);
  Button8 = platform::AddButton(bar, this, QStringLiteral("Новый"), &TForm11::Button8Click);
  bar->addStretch(1);
  Button2 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm11::Button2Click);
  root->addLayout(bar);

  setTabOrder(Button3, Button4);
  setTabOrder(Button4, Edit3);
  setTabOrder(Edit3, Edit6);
  setTabOrder(Edit6, Edit5);
  setTabOrder(Edit5, DTimeP);
  setTabOrder(DTimeP, Edit4);

  setFixedSize(560, 520);
}


void TForm11::FormActivate() {
  Lock(false);
  PreparePanel();
  Button3->setFocus();
}

void TForm11::Lock(bool locked) {
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9,
                                                    DTimeP, Button1, Button3, Button4})
    w->setEnabled(!locked);
  // The colour box is open only for a painting operation, in every mode.
  const bool colour = !locked && IsPainting(Edit2->text());
  Edit5->setEnabled(colour);
  Label6->setEnabled(colour);
}

void TForm11::PreparePanel() {
  for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, CheckBox1, Button5, Button6, Button7})
    w->setEnabled(false);
  CheckBox1->setChecked(false);
}

bool TForm11::IsPainting(const QString& operationText) {
  return operationText.trimmed().toUpper().contains(QStringLiteral("КРАСКА"));
}

void TForm11::SetUpColour(const QString& operationText) {
  const bool painting = IsPainting(operationText);
  if (!painting) Edit5->clear();
  const bool open = painting && Button1->isEnabled();  // a saved, locked position stays locked
  Edit5->setEnabled(open);
  Label6->setEnabled(open);
}

void TForm11::Edit3Exit() { PriceDisplays(); }

void TForm11::Edit6Exit() { PriceDisplays(); }

void TForm11::PriceDisplays() {
  if (Edit6->text().isEmpty()) Edit6->setText(QStringLiteral("0"));
  if (Edit3->text().isEmpty()) Edit3->setText(QStringLiteral("0"));
  Edit7->setText(DisplayNumber(pos_cena));
  TADOQuery* oper = DataModule6->Oper;
  const double base = oper->Active() && !oper->IsEmpty() ? oper->FieldByName(QStringLiteral("cena")).AsFloat() : 0;
  Edit8->setText(DisplayNumber(base));
  Edit9->setText(DisplayNumber(Edit3->text().trimmed().toDouble() * pos_cena));
}

void TForm11::Button3Click() {
  Form5->PickInto(TForm5::kPositionWorker, Edit1, &pos_w_id);
}

bool TForm11::PickAuxWorker() {
  DataModule6->Workers->Open();
  Form5->Pick(TForm5::kAuxWorker, [this](const platform::TPickedRow& row) {
    Form132->Label1->setText(row.Text);
    Form132->Edit1->setText(QString());
    // Without the hours the worker is not taken; the list stays open for another choice.
    if (Form132->ShowModal() != platform::mrOk) return false;
    aux_w_id = row.Id;
    aux_hours = Form132->Hours();
    return true;
  });
  DataModule6->Workers->Close();
  return Form5->Chosen == 1;
}

void TForm11::Button4Click() {
  TADOQuery* oper = DataModule6->Oper;
  oper->Open();
  // A new position starts at the top of the list, a changed one at its own operation.
  if (Tag == kNew || pos_o_id == 0 || !oper->Locate(QStringLiteral("id"), pos_o_id)) oper->First();
  Form4->Pick([this](const platform::TPickedRow& row) {
    pos_i_id = row.Field(QStringLiteral("i_id")).toLongLong();
    pos_o_id = row.Id;
    // The list's lowest norm price, with the factors of the journal's day and shift.
    pos_cena = TForm4::PriceWithFactors(row.Field(QStringLiteral("cena")).toDouble(), DayOff, Shift);
    Edit2->setText(row.Text);
    return true;
  });
  oper->SetFiltered(false);
  // Switching the filter off moves to the first row; the base price shown is that of the
  // operation of the position.
  if (pos_o_id != 0) oper->Locate(QStringLiteral("id"), pos_o_id);
  SetUpColour(Edit2->text());
  PriceDisplays();
}

bool TForm11::CheckFields() {
  const bool painting = IsPainting(Edit2->text());
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
    if (e == Edit5 && !painting) continue;
    if (e->text().trimmed().isEmpty()) return ShowError(QStringLiteral("Все поля должны быть заполнены!"));
  }
  // Values the journal cannot hold, or that would make its sums wrong, are refused
  // before anything is written.
  qulonglong quantity = 0, defects = 0, hours = 0, colour = 0;
  if (!ReadCount(Edit3, QStringLiteral("Количество"), &quantity)) return false;
  if (quantity > kMaxInteger)
    return ShowError(QStringLiteral("Количество не может быть больше %1!").arg(kMaxInteger));
  if (!ReadCount(Edit4, QStringLiteral("Брак"), &defects)) return false;
  if (defects > quantity) return ShowError(QStringLiteral("Брак не может быть больше количества!"));
  if (defects > kMaxDefects) return ShowError(QStringLiteral("Брак не может быть больше %1!").arg(kMaxDefects));
  if (painting && !ReadCount(Edit5, QStringLiteral("Код цвета"), &colour)) return false;
  if (colour > kMaxInteger) return ShowError(QStringLiteral("Код цвета не может быть больше %1!").arg(kMaxInteger));
  if (!ReadCount(Edit6, QStringLiteral("Время"), &hours)) return false;
  if (hours > kMaxHours) return ShowError(QStringLiteral("Время не может быть больше %1 ч.!").arg(kMaxHours));
  return true;
}

void TForm11::Button1Click() {
  if (!CheckFields()) return;
  // Only a painting operation has a colour; whatever the box holds otherwise is not saved.
  const QString colourText = IsPainting(Edit2->text()) ? Edit5->text().trimmed() : QString();
  pos_color = colourText.isEmpty() ? 0 : colourText.toInt();

  journalrows::Position p;
  p.w_id = pos_w_id;
  p.i_id = pos_i_id;
  p.o_id = pos_o_id;
  p.cena = pos_cena;
  p.kol_vo = Edit3->text().trimmed().toDouble();
  p.brak = Edit4->text().trimmed().toInt();
  p.data = DTimeP->date();
  p.smena = Shift;
  p.color = pos_color;
  p.time = Edit6->text().trimmed().toInt();

  // The row and the worker's day in the hours grid are written together; a position that
  // exists already, or a changed row that another workstation has written or deleted since
  // the journal read it, is not written.
  qlonglong id = ChangedId;
  const journalrows::Outcome outcome = Tag == kNew || Tag == kCopy
                                           ? journalrows::InsertNewPosition(p, &id)
                                           : journalrows::UpdatePosition(ChangedId, ChangedVersion, p);
  if (outcome != journalrows::Outcome::Done) {
    if (outcome != journalrows::Outcome::Duplicate) emit JournalChanged();
    platform::ShowError(journalrows::OutcomeText(outcome));
    return;
  }
  // The auxiliary workers offered next are those of the row just written.
  pos_id = id;

  emit JournalChanged();
  for (TADOQuery* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) q->Close();

  Lock(true);
  OpenAuxList();
  DBGrid1->setEnabled(true);
  CheckBox1->setEnabled(true);
}

void TForm11::OpenAuxList() {
  person->Close();
  person->ParamByName(QStringLiteral("s_id"))->Value = pos_id;
  person->ParamByName(QStringLiteral("session"))->Value = aux_session.Key();
  person->Open();
}

void TForm11::Button8Click() {
  if (person->Active() && !person->IsEmpty() &&
      platform::MessageDlg(QStringLiteral("Данные о подсобных рабочих не сохранены. Сохранить?"),
                           QStringLiteral("Удаление"), platform::MsgIcon::Warning,
                           platform::mbYes | platform::mbNo) == platform::mrYes) {
    aux_keep_open = true;
    Button6Click();
  }
  // Workers left unsaved belong to the position being left: nothing would show them again.
  DeleteScratchRows();
  Edit1->clear();
  Edit2->clear();
  Edit3->clear();
  Edit5->clear();
  // The prices and the sum of the previous position go with it.
  for (QLineEdit* e : {Edit7, Edit8, Edit9}) e->clear();
  Edit4->setText(QStringLiteral("0"));
  Edit6->setText(QStringLiteral("0"));
  person->Close();
  setWindowTitle(QStringLiteral("Заведение новой позиции (11)"));
  Tag = kNew;
  pos_w_id = pos_o_id = pos_i_id = pos_id = 0;
  ChangedId = 0;
  ChangedVersion.clear();
  pos_color = 0;
  aux_w_id = 0;
  aux_hours = aux_rate = 0;
  pos_cena = 0;
  Lock(false);
  PreparePanel();
  Button3->setFocus();
}

void TForm11::Button2Click() { Close(platform::mrCancel); }

void TForm11::done(int result) {
  // The window closes even when the connection is lost; the error is shown, and the rows
  // left behind are cleared by the next window of another session.
  person->Close();
  platform::RunGuarded([this] { aux_session.End(); });
  TForm::done(result);
}

double TForm11::PositionHours() const { return NumberOf(Edit6); }

double TForm11::AuxRate(double pieceCena, double quantity, double defects, double hours) {
  if (hours <= 0) return 0;
  return platform::RoundTo(pieceCena * kAuxShare * (quantity - defects) / hours, 2);
}

void TForm11::CheckBox1Click() {
  // The rate of an auxiliary worker is per hour of the position: without hours there is none.
  if (CheckBox1->isChecked() && PositionHours() <= 0) {
    CheckBox1->setChecked(false);  // comes back here unchecked and closes the panel
    platform::ShowError(QStringLiteral("Время должно быть больше 0"));
    return;
  }
  const bool on = CheckBox1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Button5, Button6, Button7, DBGrid1}) w->setEnabled(on);
}

void TForm11::Button5Click() {
  if (!PickAuxWorker()) return;
  const double hours = PositionHours();
  if (hours <= 0) {
    platform::ShowError(QStringLiteral("Время должно быть больше 0"));
    return;
  }
  aux_rate = AuxRate(pos_cena, NumberOf(Edit3), NumberOf(Edit4), hours);
  person->Close();
  try {
    ins_person->ParamByName(QStringLiteral("id_smena"))->Value = pos_id;
    ins_person->ParamByName(QStringLiteral("id_person"))->Value = aux_w_id;
    ins_person->ParamByName(QStringLiteral("f_count"))->Value = aux_rate;
    ins_person->ParamByName(QStringLiteral("f_time"))->Value = aux_hours;
    ins_person->ParamByName(QStringLiteral("session"))->Value = aux_session.Key();
    ins_person->Execute();
  } catch (const std::exception&) {
    platform::ShowError(QStringLiteral("Невозможно сохранить данные в БД!"));
  }
  // The list shows the rows that exist, whether or not this one was added.
  person->Open();
  person->Last();
}

void TForm11::Button7Click() {
  if (!person->Active() || person->IsEmpty()) return;
  if (platform::MessageDlg(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                           platform::MsgIcon::Question, platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  SmenaIU->SetCommandText(QLatin1String(kDeleteAuxWorker));
  SmenaIU->ParamByName(QStringLiteral("pt_id"))->Value = person->FieldByName(QStringLiteral("pt_id")).AsLargeInt();
  SmenaIU->ParamByName(QStringLiteral("session"))->Value = aux_session.Key();
  SmenaIU->Execute();
  person->Refresh(true);
}

void TForm11::Button6Click() {
  const bool keepOpen = std::exchange(aux_keep_open, false);
  if (person->Active() && !person->IsEmpty()) {
    if (!SaveAuxWorkers()) return;
    person->Close();
    PreparePanel();  // the panel off: the list is in the journal now
    emit JournalChanged();
    // The workers' days in the hours grid have changed.
    for (TADOQuery* q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) q->Close();
  }
  if (!keepOpen) Close(platform::mrOk);
}

bool TForm11::SaveAuxWorkers() {
  // The list as the window shows it, each worker paid his sum (hours x rate) as one "piece".
  struct Aux {
    qlonglong pt_id;
    journalrows::Position p;
  };
  std::vector<Aux> shown;
  std::vector<hoursgrid::Cell> cells;
  for (int row = 1; row <= person->RecordCount(); ++row) {
    const auto field = [this, row](const char* name) { return person->FieldAt(row, QLatin1String(name)); };
    journalrows::Position p;
    p.w_id = field("id").AsLargeInt();
    p.i_id = pos_i_id;
    p.o_id = kAuxWorkOperation;
    p.cena = field("f_count").AsFloat();  // his whole sum: one "piece" worth hours x rate
    p.kol_vo = 1;
    p.brak = 0;
    p.data = DTimeP->date();
    p.smena = Shift;
    p.color = pos_color;
    p.time = qRound(field("f_time").AsFloat());
    shown.push_back({field("pt_id").AsLargeInt(), p});
    cells.push_back({hoursgrid::Family::Shift, p.w_id, p.data});
  }
  const qlonglong session = aux_session.Key();
  // The whole list goes into the journal or none of it: a failure leaves the journal and
  // the list as they were, for another try. The workers' days are locked in one order
  // first, so two lists saved at once wait for each other instead of deadlocking.
  const bool saved = platform::RunUnitFor([&] {
    hoursgrid::LockCells(cells);
    platform::TADOQuery stored(nullptr, QLatin1String(kSavedAuxWorkers));
    stored.ParamByName(QStringLiteral("id"))->Value = pos_id;
    stored.ParamByName(QStringLiteral("session"))->Value = session;
    stored.Open();
    if (stored.RecordCount() != int(shown.size())) return false;
    for (int row = 1; row <= stored.RecordCount(); ++row) {
      const Aux& a = shown[size_t(row - 1)];
      if (stored.FieldAt(row, QStringLiteral("id")).AsLargeInt() != a.pt_id ||
          stored.FieldAt(row, QStringLiteral("id_person")).AsLargeInt() != a.p.w_id)
        return false;
    }
    platform::TADOCommand del(nullptr, QLatin1String(kDeleteAuxWorkers));
    del.ParamByName(QStringLiteral("id"))->Value = pos_id;
    del.ParamByName(QStringLiteral("session"))->Value = session;
    del.Execute();
    for (const Aux& a : shown) journalrows::InsertPosition(a.p);
    return true;
  });
  if (!saved) {
    OpenAuxList();
    platform::ShowError(QStringLiteral("Список подсобных рабочих в базе данных не тот, что на экране. Ничего не "
                                       "записано: список перечитан, проверьте его и сохраните снова."));
  }
  return saved;
}

void TForm11::DeleteScratchRows() {
  if (pos_id == 0 || aux_session.CurrentKey() == 0) return;  // no position saved, or no list yet
  TADOCommand* del = DataModule6->DelSmena;
  del->SetCommandText(QLatin1String(kDeleteAuxWorkers));
  del->ParamByName(QStringLiteral("id"))->Value = pos_id;
  del->ParamByName(QStringLiteral("session"))->Value = aux_session.CurrentKey();
  del->Execute();
}
