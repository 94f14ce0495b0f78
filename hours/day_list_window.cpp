/*
 * Shows the hours rows of one date in a grid read by fatigue, and hands the chosen row or a blank
 * entry to Form24 for adding or changing. OpenList reads the list for the date box's date and
 * remembers that date in readDate_, so a date box finished without a new date leaves both the list
 * and the day-off mark alone. The mark travels to the entry window with each entry. Deletes and
 * changes carry the row's id and row_ver as read.
 */
#include "hours/day_list_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "db/hours_rows.h"
#include "db/reserved_ids.h"
#include "hours/hours_entry_window.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/lookup_combo.h"

TForm25* Form25 = nullptr;

namespace {

// Qt numbers the days from Monday 1 to Sunday 7, so 6 and 7 are Saturday and Sunday.
bool IsWeekend(const QDate& d) { return d.dayOfWeek() >= 6; }

}  // namespace

TForm25::TForm25(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Хоз. работы (25)"));
  fatigue = new platform::TADOQuery(this, hoursrows::DayListStatement());
  CreateLayout();
}

TForm25::~TForm25() {
  // Clears the global pointer only while it still points at this window, so a newer Form25 stored
  // there is kept.
  if (Form25 == this) Form25 = nullptr;
}

void TForm25::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);

  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment center = Qt::AlignCenter;
  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"fio", QStringLiteral("ФИО"), 190},
      {"s_caption", QStringLiteral("Номенклатура"), 150},
      {"vid", QStringLiteral("Работа"), 110},
      {"price", QStringLiteral("Цена"), 70, right, true, 2, 4},
      {"cnt", QStringLiteral("Кол-во"), 55, right},
      {"summ", QStringLiteral("Итого"), 80, right, true, 2, 4},
      {"s_holiday", QStringLiteral("Вых."), 40, center},
      {"s_night", QStringLiteral("Ноч."), 40, center},
  });
  DBGrid1->SetDataSet(fatigue);
  connect(DBGrid1, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm25::DBGrid1DblClick));
  root->addWidget(DBGrid1, 1);

  auto* bar = new QHBoxLayout();
  Button5 = platform::AddButton(bar, this, QStringLiteral("Добавить"), &TForm25::Button5Click);
  Button6 = platform::AddButton(bar, this, QStringLiteral("Изменить"), &TForm25::Button6Click);
  Button7 = platform::AddButton(bar, this, QStringLiteral("Удалить"), &TForm25::Button7Click);
  Button1 = platform::AddButton(bar, this, QStringLiteral("Расчитать ср.сд."), &TForm25::Button1Click);
  DTPcker1 = new QDateEdit(QDate::currentDate(), this);
  platform::SetUpDateBox(DTPcker1);
  platform::OnDateFinished(DTPcker1, [this](platform::DateFinish) { DTPcker1Change(); });
  bar->addWidget(DTPcker1);
  CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
  CBox1->setAutoFillBackground(true);
  // Toggling, whether by hand or by DTPcker1Change, only repaints the mark; the list is not
  // re-read, since d_date is its only parameter.
  connect(CBox1, &QCheckBox::toggled, this, platform::Guarded(this, &TForm25::CBox1Click));
  bar->addWidget(CBox1);
  bar->addStretch(1);
  Button8 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm25::Button8Click);
  root->addLayout(bar);

  MarkDayOff(false);
  setFixedSize(780, 420);
}

QDate TForm25::ListDate() const { return DTPcker1->date(); }

bool TForm25::DayOff() const { return CBox1->isChecked(); }

void TForm25::OpenList() {
  platform::TBusyCursor busy;
  fatigue->Close();
  fatigue->ParamByName(QStringLiteral("d_date"))->Value = ListDate();
  fatigue->Open();
  // Set after the open so DTPcker1Change can tell a finished but unchanged date from a new one.
  readDate_ = ListDate();
}

void TForm25::FormActivate() {
  OpenList();
  cur_i_smena = 1;
}

void TForm25::DTPcker1Change() {
  // Leaving the box without changing its date keeps the day-off mark the user may have set.
  if (ListDate() == readDate_ && fatigue->Active()) return;
  // Setting the check repaints the mark through CBox1Click, and it replaces any mark set by hand
  // for the old date.
  CBox1->setChecked(IsWeekend(ListDate()));
  OpenList();
}

void TForm25::CBox1Click() { MarkDayOff(CBox1->isChecked()); }

void TForm25::MarkDayOff(bool dayOff) {
  // Marked means a red background, set by both the style sheet and the palette, plus bold text;
  // unmarked clears the style sheet and takes back the window's palette and a non-bold font.
  CBox1->setStyleSheet(dayOff ? QStringLiteral("QCheckBox { background-color: rgb(255,0,0); }") : QString());
  QPalette pal = palette();
  if (dayOff) pal.setColor(QPalette::Window, QColor(255, 0, 0));
  CBox1->setPalette(pal);
  QFont f = font();
  f.setBold(dayOff);
  CBox1->setFont(f);
}

void TForm25::RefreshList() { fatigue->Refresh(); }

void TForm25::ShowEntry(int mode) {
  TForm24* w = Form24;
  w->Tag = mode;
  // Change mode needs an open, non-empty list; otherwise, including a change on an empty list, the
  // entry window gets blank names, zero ids, 0 hours, no type and an empty version.
  const bool fromRow = mode == TForm24::kChange && fatigue->Active() && !fatigue->IsEmpty();
  const auto field = [this](const char* name) { return fatigue->FieldByName(QLatin1String(name)); };
  w->Edit1->setText(fromRow ? field("fio").AsString() : QString());
  w->Edit2->setText(fromRow ? field("s_caption").AsString() : QString());
  w->Edit6->setText(fromRow ? field("cnt").AsString() : QStringLiteral("0"));
  w->sel_id_p = fromRow ? field("id_p").AsLargeInt() : 0;
  w->sel_id_nom = fromRow ? field("id_nom").AsLargeInt() : 0;
  w->EntryDate = ListDate();
  w->DayOff = DayOff();
  w->EntryShift = cur_i_smena;
  // The row as the list read it: a change is written only over that version of it.
  w->ChangedId = fromRow ? field("id").AsLargeInt() : 0;
  w->ChangedVersion = fromRow ? field("row_ver").AsString() : QString();
  w->CBox1->setChecked(fromRow && field("i_night").AsInteger() != 0);
  // The night flag belongs to the entry's grid row: it is chosen once, when the entry is added.
  w->CBox1->setEnabled(mode == TForm24::kAdd);
  // Opened before the key is set so the combo has rows to choose from, and closed once the modal
  // window returns.
  w->type_work->Open();
  // An add starts on the maintenance type, a change on the row's own type id_o.
  w->cb_type_work->SetKeyValue(mode == TForm24::kAdd ? QVariant(reserved::kMaintenance)
                               : fromRow               ? QVariant(field("id_o").AsLargeInt())
                                                       : QVariant());
  // Called directly so the entry window's type_work record and price boxes follow the key just
  // set.
  w->cb_type_workChange();
  w->ShowModal();
  w->type_work->Close();
}

void TForm25::Button5Click() { ShowEntry(TForm24::kAdd); }

void TForm25::Button6Click() { ShowEntry(TForm24::kChange); }

void TForm25::DBGrid1DblClick() { Button6Click(); }

void TForm25::Button7Click() {
  if (!fatigue->Active() || fatigue->IsEmpty()) return;
  if (platform::MessageDlg(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"),
                           platform::MsgIcon::Question, platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  // The row goes together with its hours in the grid day of its own worker, type, night flag
  // and group, provided it is still the row the list shows.
  const dbrows::Outcome outcome = hoursrows::DeleteEntry(fatigue->FieldByName(QStringLiteral("id")).AsLargeInt(),
                                                         fatigue->FieldByName(QStringLiteral("row_ver")).AsString());
  // Re-read whatever the outcome, so a row deleted or rewritten elsewhere shows as it now stands.
  RefreshList();
  if (outcome != dbrows::Outcome::Done) platform::ShowError(hoursrows::OutcomeText(outcome));
}

void TForm25::Button1Click() {
  platform::TBusyCursor busy;
  // Only the month and year of the list's date are passed, so any date of a month recalculates
  // that whole month.
  hoursrows::UpdateAverageRates(ListDate().month(), ListDate().year());
  RefreshList();
}

void TForm25::Button8Click() { Close(platform::mrCancel); }
