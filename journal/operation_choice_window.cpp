/*
 * Lists one shift's output per worker, operation and colour from the painting query and lets the
 * user pick one row as the basis of a pay distribution. Choosing a row sets HourPrice from the
 * row's sum and hours, then offers the row to the opener through OfferPick. The window closes with
 * mrOk only when the opener takes it. The opener calls InsertBasisRow while that row is still
 * current, so painting must stay open and positioned between the pick and the insert.
 */
#include "journal/operation_choice_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/sql_texts.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"

// Shared instance; the destructor clears it only while it still points at this window, so a later
// instance is kept.
TForm134* Form134 = nullptr;

TForm134::TForm134(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Выбор операции (134)"));
  painting = new platform::TADOQuery(this, sqltext::painting());
  ins_person = new platform::TADOCommand(this, sqltext::painting_temp_ins());

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);
  DBGrid2 = new platform::TDBGrid(this);
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  // Lines of one worker and operation differ by the product kind or the colour.
  DBGrid2->SetColumns({
      {"p_fio", QStringLiteral("ФИО"), 200},
      {"vid", QStringLiteral("Операция"), 195},
      {"nmn", QStringLiteral("Вид"), 135},
      {"color", QStringLiteral("Цвет"), 60, Qt::AlignCenter},
      {"f_summ", QStringLiteral("Сумма (р.)"), 100, right, true, 2, 2},
      {"t_time", QStringLiteral("Время (ч.)"), 80, right},
  });
  DBGrid2->SetDataSet(painting);
  connect(DBGrid2, &platform::TDBGrid::DblClick, this, platform::Guarded(this, &TForm134::DBGrid2DblClick));
  root->addWidget(DBGrid2, 1);

  auto* bar = new QHBoxLayout();
  Button1 = platform::AddButton(bar, this, QStringLiteral("Выбрать"), &TForm134::Button1Click, true);
  bar->addStretch(1);
  Button2 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm134::Button2Click);
  root->addLayout(bar);
  setFixedSize(830, 420);
}

TForm134::~TForm134() {
  if (Form134 == this) Form134 = nullptr;
}

void TForm134::Button1Click() {
  // With the query closed or empty there is nothing to choose, and the click does nothing.
  if (!painting->Active() || painting->IsEmpty()) return;
  const double hours = painting->FieldByName(QStringLiteral("t_time")).AsFloat();
  // The earnings per hour divide by the hours: output without hours cannot be a basis.
  if (hours <= 0) {
    platform::ShowError(QStringLiteral("У выбранной позиции не указано время: цену часа посчитать нельзя!"));
    return;
  }
  // Example: f_summ 1000 over 8 hours gives 125; 1000 over 3 hours gives 333.33 after rounding to
  // two places.
  HourPrice = platform::RoundTo(painting->FieldByName(QStringLiteral("f_summ")).AsFloat() / hours, 2);
  platform::TPickedRow row;
  row.Id = painting->FieldByName(QStringLiteral("w_id")).AsLargeInt();
  row.Text = painting->FieldByName(QStringLiteral("p_fio")).AsString();
  // HourPrice is set before the opener sees the row, so an insert made during the offer uses this
  // price. If the opener declines, the window stays open and HourPrice keeps the new value.
  if (OfferPick(row)) Close(platform::mrOk);
}

void TForm134::DBGrid2DblClick() { Button1Click(); }

void TForm134::Button2Click() { Close(platform::mrCancel); }

// Apart from payee and session, every value comes from painting's current row. f_time and color
// are read as whole numbers, while f_count carries HourPrice.
bool TForm134::InsertBasisRow(qlonglong payee, qlonglong session) {
  const auto set = [this](const char* name, const QVariant& value) {
    ins_person->ParamByName(QLatin1String(name))->Value = value;
  };
  set("id_p", payee);
  set("id_w", painting->FieldByName(QStringLiteral("w_id")).AsLargeInt());
  set("v_id", painting->FieldByName(QStringLiteral("v_id")).AsLargeInt());
  set("f_count", HourPrice);
  set("f_time", painting->FieldByName(QStringLiteral("t_time")).AsLargeInt());
  set("color", painting->FieldByName(QStringLiteral("color")).AsLargeInt());
  set("session", session);
  // Any std::exception from the command becomes the message and false; the caller decides what to
  // re-read.
  try {
    ins_person->Execute();
    return true;
  } catch (const std::exception&) {
    platform::ShowError(QStringLiteral("Невозможно сохранить данные в БД!"));
    return false;
  }
}
