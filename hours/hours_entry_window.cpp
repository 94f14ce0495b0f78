/*
 * Edits one hours entry: a worker and a nomenclature group picked through their list windows, a
 * work type with its norm price, whole hours and a night flag. The opener fills the boxes, ids,
 * date, shift, day-off mark, the changed row's id and version and Tag, opens type_work and shows
 * the window modally. The combo's index selects type_work's current record, from which NormPrice
 * reads the norm price; ShowPrice turns it into the hour price and sum whenever the type, hours or
 * night flag changes. Button1Click checks the input and inserts the entry or updates the read
 * version of the changed row, emitting ListChanged.
 */
#include "hours/hours_entry_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "db/hours_rows.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "platform/grid_column.h"
#include "platform/lookup_combo.h"
#include "platform/number_text.h"
#include "reference/nomenclature_groups_window.h"
#include "reference/workers_list_window.h"

TForm24* Form24 = nullptr;

namespace {

// Money in the window's boxes as the grids show it: a decimal comma, two places at least.
QString Money(double value) { return platform::DisplayText(value, 2, 4); }

}  // namespace

TForm24::TForm24(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Хоз. работы/среднесдельная (24)"));
  // One row per norm of the work types 7777 and 7778, ordered by type and then norm, so a type
  // with several norms appears once per norm in the combo.
  type_work = new platform::TADOQuery(
      this, QStringLiteral("select vo.id, vo.vid, n.price from accounts_dep.vid_oper vo, accounts_dep.norm n, "
                           "accounts_dep.oper o where n.o_id=o.id and o.vid=vo.id and (vo.id=7777 or vo.id=7778) "
                           "order by vo.id, n.id"));
  CreateLayout();
}

TForm24::~TForm24() {
  if (Form24 == this) Form24 = nullptr;
}

void TForm24::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);

  GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
  auto* g = new QGridLayout(GroupBox1);
  auto label = [this](const QString& text) { return new QLabel(text, this); };

  Edit1 = new QLineEdit(this);
  Edit2 = new QLineEdit(this);
  // Filled only through the pick buttons; read-only and with click focus only, they stay out of
  // the tab chain that starts at Button3.
  for (QLineEdit* e : {Edit1, Edit2}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
  }
  Button3 = new QPushButton(QStringLiteral("..."), this);
  Button4 = new QPushButton(QStringLiteral("..."), this);
  for (QPushButton* b : {Button3, Button4}) {
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  connect(Button3, &QPushButton::clicked, this, platform::Guarded(this, &TForm24::Button3Click));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded(this, &TForm24::Button4Click));

  cb_type_work = new platform::TDBLookupComboBox(this);
  cb_type_work->SetListSource(type_work, QStringLiteral("id"), QStringLiteral("vid"));
  connect(cb_type_work, &QComboBox::currentIndexChanged, this, platform::Guarded(this, &TForm24::cb_type_workChange));

  Edit6 = new QLineEdit(QStringLiteral("0"), this);
  platform::DigitsOnly(Edit6, 4);
  Edit6->setAlignment(Qt::AlignRight);
  connect(Edit6, &QLineEdit::textChanged, this, platform::Guarded(this, &TForm24::Edit6Change));

  DBEdit1 = new QLineEdit(this);
  DBEdit2 = new QLineEdit(this);
  for (QLineEdit* e : {DBEdit1, DBEdit2}) {
    // Display only: Button1Click recomputes the price rather than reading these boxes back.
    e->setEnabled(false);
    e->setAlignment(Qt::AlignRight);
  }
  CBox1 = new QCheckBox(QStringLiteral("Ночные"), this);
  connect(CBox1, &QCheckBox::toggled, this, platform::Guarded(this, &TForm24::ShowPrice));

  g->addWidget(label(QStringLiteral("ФИО")), 0, 0);
  g->addWidget(Edit1, 0, 1, 1, 3);
  g->addWidget(Button3, 0, 4);
  g->addWidget(label(QStringLiteral("Номенклатура")), 1, 0);
  g->addWidget(Edit2, 1, 1, 1, 3);
  g->addWidget(Button4, 1, 4);
  g->addWidget(label(QStringLiteral("Работа")), 2, 0);
  g->addWidget(cb_type_work, 2, 1, 1, 3);
  g->addWidget(label(QStringLiteral("Время")), 3, 0);
  g->addWidget(Edit6, 3, 1);
  g->addWidget(label(QStringLiteral("ч.")), 3, 2);
  g->addWidget(CBox1, 3, 3);
  g->addWidget(label(QStringLiteral("Цена")), 4, 0);
  g->addWidget(DBEdit1, 4, 1);
  g->addWidget(label(QStringLiteral("р.")), 4, 2);
  g->addWidget(label(QStringLiteral("Сумма")), 5, 0);
  g->addWidget(DBEdit2, 5, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  root->addWidget(GroupBox1);

  auto* bar = new QHBoxLayout();
  bar->addStretch(1);
  Button1 = platform::AddButton(bar, this, QStringLiteral("Записать"), &TForm24::Button1Click, true);
  Button6 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm24::Button6Click);
  root->addLayout(bar);

  setTabOrder(Button3, Button4);
  setTabOrder(Button4, cb_type_work);
  setTabOrder(cb_type_work, Edit6);
  setTabOrder(Edit6, CBox1);
  setFixedSize(440, 260);
}

void TForm24::PickWorker() {
  Form5->PickInto(TForm5::kHoursWorker, Edit1, &sel_id_p);
}

void TForm24::PickGroup() {
  // Stores the picked group's id and text; Button1Click refuses to write while the id is 0.
  Form26->Pick([this](const platform::TPickedRow& row) {
    sel_id_nom = row.Id;
    Edit2->setText(row.Text);
    return true;
  });
}

void TForm24::FormActivate() {
  ShowPrice();
  Button3->setFocus();
}

void TForm24::cb_type_workChange() {
  // The list holds the rows of type_work in order: the chosen item is its row.
  if (type_work->Active() && cb_type_work->currentIndex() >= 0) type_work->SetRecNo(cb_type_work->currentIndex() + 1);
  ShowPrice();
}

void TForm24::Edit6Change() { ShowPrice(); }

bool TForm24::NormPrice(double* price) const {
  // No price without an open, non-empty list and a chosen item; a null price on the chosen norm
  // also counts as none.
  if (!type_work->Active() || type_work->IsEmpty() || cb_type_work->currentIndex() < 0) return false;
  const platform::TField p = type_work->FieldByName(QStringLiteral("price"));
  if (p.IsNull()) return false;
  *price = p.AsFloat();
  return true;
}

void TForm24::ShowPrice() {
  double normPrice = 0;
  if (!NormPrice(&normPrice)) {
    DBEdit1->clear();
    DBEdit2->clear();
    return;
  }
  // The price the entry is saved with: the day off and the night raise it.
  const double price = hoursrows::HourPrice(normPrice, DayOff, CBox1->isChecked());
  DBEdit1->setText(Money(price));
  qulonglong hours = 0;
  // The sum shows only for a whole number within kMaxHours, rounded to kopecks: an hour price of
  // 150.5 and 8 hours give 1204, shown as 1204,00.
  DBEdit2->setText(platform::ParseWholeNumber(Edit6->text(), &hours) && hours <= qulonglong(hoursrows::kMaxHours)
                       ? Money(platform::RoundTo(price * double(hours), 2))
                       : QString());
}

void TForm24::Button1Click() {
  if (sel_id_nom == 0 || sel_id_p == 0) {
    platform::ShowError(QStringLiteral("Все поля должны быть заполнены!"));
    return;
  }
  qulonglong hours = 0;
  const QString hoursText = Edit6->text().trimmed();
  const bool number = platform::ParseWholeNumber(hoursText, &hours);
  // An empty box or 0 asks for a quantity; text that is not a whole number gets its own message;
  // only then is the upper limit checked, so the int cast below stays within kMaxHours.
  if (hoursText.isEmpty() || (number && hours < 1)) {
    platform::ShowError(QStringLiteral("Нужно завести количество!"));
    return;
  }
  if (!number) {
    platform::ShowError(QStringLiteral("Часы вводятся целым числом: «%1» не принято.").arg(hoursText));
    return;
  }
  if (hours > qulonglong(hoursrows::kMaxHours)) {
    platform::ShowError(QStringLiteral("Количество часов не может быть больше %1!").arg(hoursrows::kMaxHours));
    return;
  }
  double normPrice = 0;
  // A type can be chosen while its norm has no price; nothing is written then.
  if (!NormPrice(&normPrice)) {
    platform::ShowError(QStringLiteral("Для выбранной работы не задана цена за час!"));
    return;
  }

  hoursrows::Entry e;
  e.id_p = sel_id_p;
  e.id_nom = sel_id_nom;
  // Read from type_work's current record, the one cb_type_workChange moved to.
  e.id_o = type_work->FieldByName(QStringLiteral("id")).AsInteger();
  e.cnt = int(hours);
  // Computed as in ShowPrice, so the saved price matches the one shown in DBEdit1.
  e.price = hoursrows::HourPrice(normPrice, DayOff, CBox1->isChecked());
  e.i_holiday = DayOff ? 1 : 0;
  e.i_night = CBox1->isChecked() ? 1 : 0;
  e.d_date = EntryDate;
  e.i_smena = EntryShift;

  // The entry and the worker's day in the hours grid are written together; a changed row
  // that another workstation has written or deleted since the list read it is not.
  if (Tag == kAdd) {
    // InsertEntry gives no outcome here, so an add always goes on to emit ListChanged and close.
    hoursrows::InsertEntry(e);
  } else {
    const dbrows::Outcome outcome = hoursrows::UpdateEntry(ChangedId, ChangedVersion, e);
    // On a failed change the list is still told to re-read, and the window stays open with the
    // entered values.
    if (outcome != dbrows::Outcome::Done) {
      emit ListChanged();
      platform::ShowError(hoursrows::OutcomeText(outcome));
      return;
    }
  }
  emit ListChanged();
  Close(platform::mrOk);
}

void TForm24::Button6Click() { Close(platform::mrCancel); }
