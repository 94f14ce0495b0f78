/*
 * Runs the month-closing window. A query lists the months with their closed state as of today, and
 * a grid shows it. Two buttons close or reopen the current month through monthclose::Close and
 * monthclose::Reopen. Each move to another line and each fresh read of the list re-enables the
 * buttons from the line's "closed" field. After every close or reopen attempt, successful or not,
 * the list is read again and the cursor is put back on the same year and month.
 */
#include "timesheet/month_close_window.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/month_close_sql.h"
#include "platform/dialogs.h"

TForm37* Form37 = nullptr;

TForm37::TForm37(QWidget* parent) : TForm(parent) {
  CentreOnMainWindow = true;
  setWindowTitle(QStringLiteral("Закрытие месяцев (37)"));
  months = new platform::TADOQuery(this, monthclose::ListStatement());
  CreateLayout();
  // Both signals feed EnableButtons, so the buttons follow a move to another line as well as a
  // re-read that replaces all lines.
  connect(months, &platform::TADOQuery::recNoChanged, this, &TForm37::EnableButtons);
  connect(months, &platform::TADOQuery::layoutReset, this, &TForm37::EnableButtons);
}

TForm37::~TForm37() {
  // Form37 is cleared only when it still points to this window.
  if (Form37 == this) Form37 = nullptr;
}

void TForm37::CreateLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);

  DBGrid1 = new platform::TDBGrid(this);
  DBGrid1->SetColumns({
      {"period", QStringLiteral("Месяц"), 130},
      {"state", QStringLiteral("Состояние"), 85, Qt::AlignCenter},
      {"closed_by", QStringLiteral("Закрыл"), 120},
      {"closed_at", QStringLiteral("Когда"), 120, Qt::AlignCenter},
  });
  DBGrid1->SetDataSet(months);
  // The window opens as wide as the columns.
  DBGrid1->SetHintColumnsWidth(true);
  root->addWidget(DBGrid1, 1);

  auto* reason = new QHBoxLayout();
  reason->addWidget(new QLabel(QStringLiteral("Причина открытия"), this));
  Edit1 = new QLineEdit(this);
  reason->addWidget(Edit1, 1);
  root->addLayout(reason);

  auto* bar = new QHBoxLayout();
  Button1 = platform::AddButton(bar, this, QStringLiteral("Закрыть месяц"), &TForm37::Button1Click);
  Button2 = platform::AddButton(bar, this, QStringLiteral("Открыть месяц"), &TForm37::Button2Click);
  bar->addStretch(1);
  Button3 = platform::AddButton(bar, this, QStringLiteral("Выход"), &TForm37::Button3Click);
  root->addLayout(bar);

  ResizeToContents(360);
  EnableButtons();
}

void TForm37::FormActivate() {
  Edit1->clear();
  OpenList();
}

void TForm37::OpenList(int year, int month) {
  platform::TBusyCursor busy;
  months->Close();
  // The query takes today's date on every open, so the states are as of the moment of reading.
  months->ParamByName(QStringLiteral("today"))->Value = QDate::currentDate();
  months->Open();
  // Records are numbered from 1. The first one matching both year and month becomes current; when
  // none matches, the cursor stays where Open left it.
  for (int row = 1; row <= months->RecordCount(); ++row) {
    if (months->FieldAt(row, QStringLiteral("year")).AsInteger() == year &&
        months->FieldAt(row, QStringLiteral("month")).AsInteger() == month) {
      months->SetRecNo(row);
      break;
    }
  }
  EnableButtons();
}

int TForm37::CurrentYear() const { return months->FieldByName(QStringLiteral("year")).AsInteger(); }

int TForm37::CurrentMonth() const { return months->FieldByName(QStringLiteral("month")).AsInteger(); }

void TForm37::EnableButtons() {
  const bool row = months->Active() && !months->IsEmpty();
  const bool closed = row && months->FieldByName(QStringLiteral("closed")).AsInteger() != 0;
  // Closing needs a listed month that is still open. Reopening and typing a reason need a closed
  // one, and a closed one implies a line exists.
  Button1->setEnabled(row && !closed);
  Button2->setEnabled(closed);
  Edit1->setEnabled(closed);
}

void TForm37::Button1Click() {
  if (!months->Active() || months->IsEmpty()) return;
  // Year and month are read before the dialog, so the re-read after the attempt can return to this
  // line.
  const int year = CurrentYear();
  const int month = CurrentMonth();
  const QString period = months->FieldByName(QStringLiteral("period")).AsString();
  if (platform::MessageDlg(QStringLiteral("Закрыть месяц %1? Позиции журнала, часы и табель этого месяца больше "
                                          "нельзя будет изменить.")
                               .arg(period),
                           QStringLiteral("Закрытие месяца"), platform::MsgIcon::Question,
                           platform::mbYes | platform::mbNo) != platform::mrYes)
    return;
  // The list is read again either way: a refusal may mean another workstation has closed it.
  try {
    monthclose::Close(year, month);
  } catch (...) {
    OpenList(year, month);
    throw;
  }
  OpenList(year, month);
}

void TForm37::Button2Click() {
  if (!months->Active() || months->IsEmpty()) return;
  const int year = CurrentYear();
  const int month = CurrentMonth();
  const QString reason = Edit1->text();
  // A reason made only of spaces is refused. Otherwise the text is passed exactly as typed, spaces
  // included.
  if (reason.trimmed().isEmpty()) {
    platform::ShowError(QStringLiteral("Укажите причину, по которой месяц открывается снова."));
    Edit1->setFocus();
    return;
  }
  try {
    monthclose::Reopen(year, month, reason);
  } catch (...) {
    OpenList(year, month);
    throw;
  }
  // The reason is cleared only after a successful reopen, so a refused reason stays in the field
  // to be sent again.
  Edit1->clear();
  OpenList(year, month);
}

void TForm37::Button3Click() { Close(platform::mrCancel); }
