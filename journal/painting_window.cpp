/*
 * Builds the pay of one chosen worker from other workers' output. The user picks the payee, adds
 * basis rows from the shift's output through TForm134, and types the hours worked. The pay is the
 * basis money per basis hour, times Coef, times those hours. Basis rows sit in a scratch table
 * keyed by basis_session and the payee; painting_temp lists them and painting_temp_sum totals
 * them. Saving checks, in one unit, that the stored rows still match the shown ones, then inserts
 * a single journal position and clears the rows. Closing the window ends the session.
 */
#include "journal/painting_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "db/data_module.h"
#include "db/hours_grid.h"
#include "db/journal_rows.h"
#include "db/reserved_ids.h"
#include "db/sql_texts.h"
#include "journal/operation_choice_window.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "platform/number_text.h"
#include "reference/workers_list_window.h"

TForm33* Form33 = nullptr;

namespace {

// Hours of one shift cannot exceed a day's.
constexpr qulonglong kMaxHours = 24;

// Money and rates as the window shows them: a decimal comma and two places.
QString Money(double value) { return platform::FixedText(value, 2, 2, QLatin1Char(',')); }

}  // namespace

TForm33::TForm33(QWidget* parent) : TForm(parent) {
  painting_temp = new platform::TADOQuery(this, sqltext::painting_temp());
  painting_temp_sum = new platform::TADOQuery(this, sqltext::painting_temp_sum());
  CreateLayout();
  // The totals fields follow the sum query: each layoutReset it emits refills DBEdit1 and DBEdit2,
  // so opening or re-reading it needs no explicit ShowTotals call.
  connect(painting_temp_sum, &platform::TADOQuery::layoutReset, this, [this] { ShowTotals(); });
  // Hours typed after the last basis row change the pay at once: the pay saved is the
  // pay for the hours saved.
  connect(Edit2, &QLineEdit::textChanged, this, [this] { ComputePay(); });
}

TForm33::~TForm33() {
  if (Form33 == this) Form33 = nullptr;
}

void TForm33::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);

  GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
  auto* g = new QGridLayout(GroupBox1);
  const auto label = [this](const QString& text) { return new QLabel(text, this); };
  const auto display = [this] {
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
  };

  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Edit1->setFrame(false);
  Edit1->setFocusPolicy(Qt::NoFocus);
  Button3 = new QPushButton(QStringLiteral("..."), this);
  Button3->setAutoDefault(false);
  Button3->setFixedWidth(32);
  connect(Button3, &QPushButton::clicked, this, platform::Guarded(this, &TForm33::Button3Click));
  DBEdit1 = display();
  DBEdit2 = display();
  // Starts at 8 hours. DigitsOnly limits what can be typed, but Button1Click still parses the text
  // and checks its bounds.
  Edit2 = new QLineEdit(QStringLiteral("8"), this);
  platform::DigitsOnly(Edit2, 10);
  Edit2->setAlignment(Qt::AlignRight);
  Label5 = label(QStringLiteral("0"));
  Label7 = label(QStringLiteral("0"));
  QFont bold = font();
  bold.setBold(true);
  Label7->setFont(bold);

  g->addWidget(label(QStringLiteral("ФИО")), 0, 0);
  g->addWidget(Edit1, 0, 1, 1, 4);
  g->addWidget(Button3, 0, 5);
  g->addWidget(label(QStringLiteral("Сумма (р.)")), 1, 0);
  g->addWidget(DBEdit1, 1, 1);
  g->addWidget(label(QStringLiteral("Время (ч.)")), 1, 2);
  g->addWidget(DBEdit2, 1, 3);
  g->addWidget(label(QStringLiteral("Отработано (ч.)")), 2, 0);
  g->addWidget(Edit2, 2, 1);
  g->addWidget(label(QStringLiteral("Цена часса (р.):")), 3, 0);
  g->addWidget(Label5, 3, 1);
  g->addWidget(label(QStringLiteral("ИТОГО:")), 3, 2);
  g->addWidget(Label7, 3, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(4, 1);
  root->addWidget(GroupBox1);

  auto* middle = new QHBoxLayout();
  DBGrid1 = new platform::TDBGrid(this);
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  DBGrid1->SetColumns({
      {"w_fio", QStringLiteral("ФИО"), 160},
      {"vid", QStringLiteral("Должность"), 125},
      {"color", QStringLiteral("Цвет"), 45, Qt::AlignCenter},
      {"f_time", QStringLiteral("Время (ч.)"), 80, right, true, 0, 2},
      {"f_count", QStringLiteral("Сумма (р.)"), 90, right, true, 2, 2},
  });
  DBGrid1->SetDataSet(painting_temp);
  middle->addWidget(DBGrid1, 1);
  auto* side = new QVBoxLayout();
  Button5 = platform::AddButton(side, this, QStringLiteral("Добавить"), &TForm33::Button5Click);
  Button7 = platform::AddButton(side, this, QStringLiteral("Удалить"), &TForm33::Button7Click);
  side->addStretch(1);
  middle->addLayout(side);
  root->addLayout(middle, 1);

  auto* bar = new QHBoxLayout();
  Button1 = platform::AddButton(bar, this, QStringLiteral("Сохранить"), &TForm33::Button1Click, true);
  bar->addStretch(1);
  Button2 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm33::Button2Click);
  root->addLayout(bar);

  setFixedSize(640, 470);
}

// Coef is a double, so it is compared with kBrigadeCoef within 1e-9 rather than with ==. Any other
// coefficient yields the painting code. SavePay uses the result as the item, operation and colour
// of the saved position.
int TForm33::PayCode() const {
  return std::abs(Coef - kBrigadeCoef) < 1e-9 ? reserved::kBrigade : reserved::kPainting;
}

// Adding and deleting need a payee; Button3Click enables them once one is picked.
void TForm33::FormActivate() {
  Button5->setEnabled(false);
  Button7->setEnabled(false);
}

// Fills Edit1 and PayeeId; the callers treat PayeeId 0 as no payee chosen.
void TForm33::PickWorker() {
  Form5->PickInto(TForm5::kPaintingPayee, Edit1, &PayeeId);
}

// Both queries are closed before their parameters change and get the same payee and session key,
// so the list and its totals describe the same rows.
void TForm33::OpenDistribution() {
  for (platform::TADOQuery* q : {painting_temp, painting_temp_sum}) {
    q->Close();
    q->ParamByName(QStringLiteral("p_id"))->Value = PayeeId;
    q->ParamByName(QStringLiteral("session"))->Value = basis_session.Key();
  }
  painting_temp->Open();
  painting_temp_sum->Open();
}

void TForm33::ShowTotals() {
  // A closed or empty sum query blanks both fields instead of showing zeros.
  const bool any = painting_temp_sum->Active() && !painting_temp_sum->IsEmpty();
  DBEdit1->setText(any ? Money(painting_temp_sum->FieldByName(QStringLiteral("f_count")).AsFloat()) : QString());
  DBEdit2->setText(any ? platform::FixedText(painting_temp_sum->FieldByName(QStringLiteral("f_time")).AsFloat(), 0, 2,
                                             QLatin1Char(','))
                       : QString());
}

// Example: basis money 1000 over 8 hours, Coef 0.5, 8 typed hours: perHour 125, HourPay 62.5, Pay
// 500. Typed text that is not a number converts to 0, which makes Pay 0.
void TForm33::ComputePay() {
  const bool any = painting_temp_sum->Active() && !painting_temp_sum->IsEmpty();
  const double money = any ? painting_temp_sum->FieldByName(QStringLiteral("f_count")).AsFloat() : 0;
  const double hours = any ? painting_temp_sum->FieldByName(QStringLiteral("f_time")).AsFloat() : 0;
  // Without basis hours there are no earnings per hour to share.
  const double perHour = hours > 0 ? money / hours : 0;
  HourPay = platform::RoundTo(perHour * Coef, 2);
  // Pay multiplies the unrounded perHour, not HourPay. With perHour 33.3333…, Coef 1 and 3 hours,
  // HourPay is 33.33 but Pay is 100.00.
  Pay = platform::RoundTo(Edit2->text().trimmed().toDouble() * perHour * Coef, 2);
  Label5->setText(any ? Money(HourPay) : QStringLiteral("0"));
  Label7->setText(any ? Money(Pay) : QStringLiteral("0"));
}

// Picking a payee, even the same one again, discards the rows of the distribution in progress.
void TForm33::Button3Click() {
  PickWorker();
  painting_temp->Close();
  painting_temp_sum->Close();
  // Every distribution starts empty: the rows of a worker picked before go.
  basis_session.ClearRows();
  // The buttons are not disabled on this path, which is why Button5Click checks PayeeId again.
  if (PayeeId == 0) return;
  OpenDistribution();
  ComputePay();
  Button5->setEnabled(true);
  Button7->setEnabled(true);
}

void TForm33::Button5Click() {
  if (PayeeId == 0) return;
  // The shared TForm134 query gets this window's Shift and WorkDate, so the list offers only the
  // output of the shift being distributed.
  platform::TADOQuery* painting = Form134->painting;
  painting->Close();
  painting->ParamByName(QStringLiteral("i_smena"))->Value = Shift;
  painting->ParamByName(QStringLiteral("d_date"))->Value = WorkDate;
  painting->Open();
  // Returning true takes the row, which lets TForm134 close. The insert reads Form134's current
  // row and HourPrice, so it runs here, before that list is used again.
  platform::ShowPicking(Form134, TForm134::kBasisRow, [this](const platform::TPickedRow&) {
    painting_temp->Close();
    painting_temp_sum->Close();
    // A failure is shown there and the lists are re-read all the same.
    Form134->InsertBasisRow(PayeeId, basis_session.Key());
    OpenDistribution();
    ComputePay();
    return true;
  });
}

void TForm33::Button7Click() {
  if (!painting_temp->Active() || painting_temp->IsEmpty()) return;
  if (platform::MessageDlg(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                           platform::MsgIcon::Question, platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  // Borrows DataModule6's DelSmena command and overwrites its command text before every use.
  TADOCommand* del = DataModule6->DelSmena;
  del->SetCommandText(sqltext::painting_temp_del_row());
  del->ParamByName(QStringLiteral("id"))->Value = painting_temp->FieldByName(QStringLiteral("id")).AsLargeInt();
  // The session key limits the delete to rows of this distribution.
  del->ParamByName(QStringLiteral("session"))->Value = basis_session.Key();
  del->Execute();
  painting_temp->Refresh(true);
  // The totals and the pay follow the rows that are left.
  painting_temp_sum->Requery();
  ComputePay();
}

void TForm33::Button1Click() {
  // With no basis rows the window closes with mrOk and writes nothing.
  if (painting_temp->Active() && !painting_temp->IsEmpty()) {
    const QString hoursText = Edit2->text().trimmed();
    qulonglong hours = 0;
    const bool number = platform::ParseWholeNumber(hoursText, &hours);
    // No hours, or 0 hours, is no pay to write.
    if (hoursText.isEmpty() || (number && hours == 0)) {
      platform::ShowError(QStringLiteral("Укажите, сколько часов отработано!"));
      return;
    }
    if (!number) {
      platform::ShowError(QStringLiteral("Часы вводятся целым числом: «%1» не принято.").arg(hoursText));
      return;
    }
    if (hours > kMaxHours) {
      platform::ShowError(QStringLiteral("Время не может быть больше %1 ч.!").arg(kMaxHours));
      return;
    }
    // The pay saved is the pay for the hours saved, from the basis rows as they are now.
    painting_temp_sum->Requery();
    ComputePay();
    if (!SavePay(int(hours))) {
      // A failed check re-reads both lists and the pay, so the user sees the rows as they now
      // stand before saving again.
      OpenDistribution();
      ComputePay();
      platform::ShowError(QStringLiteral("Строки распределения в базе данных не те, что на экране. Ничего не "
                                         "записано: список перечитан, проверьте его и сохраните снова."));
      return;
    }
    // The rows were cleared by SavePay, so the sum query is closed before the window closes.
    painting_temp_sum->Close();
  }
  Close(platform::mrOk);
}

// The shown rows are captured as text, so the check compares exactly the values on screen. Row i
// of painting_temp is matched with row i of the stored rows, which are ordered by id.
bool TForm33::SavePay(int hours) {
  // The basis rows as the window shows them.
  struct Basis {
    qlonglong id;
    QString money, hours;
  };
  std::vector<Basis> shown;
  for (int row = 1; row <= painting_temp->RecordCount(); ++row)
    shown.push_back({painting_temp->FieldAt(row, QStringLiteral("id")).AsLargeInt(),
                     painting_temp->FieldAt(row, QStringLiteral("f_count")).AsString(),
                     painting_temp->FieldAt(row, QStringLiteral("f_time")).AsString()});
  const int code = PayCode();
  journalrows::Position p;
  p.w_id = PayeeId;
  p.i_id = code;
  p.o_id = code;
  p.color = code;
  // One unit at price Pay, with no reject, on the distribution's date and shift.
  p.cena = Pay;
  p.kol_vo = 1;
  p.brak = 0;
  p.data = WorkDate;
  p.smena = Shift;
  p.time = hours;
  const qlonglong session = basis_session.Key();
  // The pay position (with the worker's day in the hours grid) and the end of the
  // distribution stand or fall together, and only over the rows the pay was computed from.
  return platform::RunUnitFor([&] {
    // The payee's shift cell for WorkDate is locked before the basis rows are read.
    hoursgrid::LockCells({{hoursgrid::Family::Shift, p.w_id, p.data}});
    platform::TADOQuery stored(nullptr, QStringLiteral("select id, (f_count*f_time)::t_money f_count, f_time from "
                                                       "accounts_dep.painting_temp where id_session=:session and "
                                                       "id_p=:p_id order by id for update"));
    stored.ParamByName(QStringLiteral("session"))->Value = session;
    stored.ParamByName(QStringLiteral("p_id"))->Value = PayeeId;
    stored.Open();
    // A row added or removed elsewhere changes the count, and nothing is written.
    if (stored.RecordCount() != int(shown.size())) return false;
    for (int row = 1; row <= stored.RecordCount(); ++row) {
      const Basis& b = shown[size_t(row - 1)];
      if (stored.FieldAt(row, QStringLiteral("id")).AsLargeInt() != b.id ||
          stored.FieldAt(row, QStringLiteral("f_count")).AsString() != b.money ||
          stored.FieldAt(row, QStringLiteral("f_time")).AsString() != b.hours)
        return false;
    }
    journalrows::InsertPosition(p);
    // The basis rows are cleared inside the same unit as the insert, so a saved distribution
    // cannot be saved a second time.
    basis_session.ClearRows();
    return true;
  });
}

void TForm33::Button2Click() { Close(platform::mrCancel); }

void TForm33::done(int result) {
  // The window closes even when the rows cannot be deleted now; without a live key they are
  // cleared by the next distribution of any workstation.
  platform::RunGuarded([this] { basis_session.End(); });
  TForm::done(result);
}
