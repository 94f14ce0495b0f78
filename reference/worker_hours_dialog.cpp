/*
 * A small modal that asks for a whole number of hours. Label1 is filled in by the caller and the
 * box accepts digits. "Запись" closes with mrOk only for a whole number from 1 to 24. Every failed
 * check shows an error and also closes the window, with mrCancel, instead of letting the user
 * retry. The caller reads the number through Hours().
 */
#include "reference/worker_hours_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/edit_keys.h"
#include "platform/number_text.h"

// Reset by the destructor only while it still points at the window being destroyed.
TForm132* Form132 = nullptr;

namespace {
// A worker's hours of one position fit in one day, as in the position window.
constexpr int kMaxHours = 24;
}  // namespace

TForm132::TForm132(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Ввод данных (132)"));
  auto* root = new QVBoxLayout(this);

  Label1 = new QLabel(this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setMinimumWidth(280);
  root->addWidget(Label1);

  auto* hours = new QHBoxLayout();
  Label2 = new QLabel(QStringLiteral("Отработано (ч.)"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setMaximumWidth(90);
  // This filters typing only; Button1Click still parses whatever text is in the box.
  platform::DigitsOnly(Edit1);
  Label2->setBuddy(Edit1);
  hours->addWidget(Label2);
  hours->addWidget(Edit1);
  hours->addStretch(1);
  root->addLayout(hours);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  Button1 = platform::AddButton(buttons, this, QStringLiteral("Запись"), &TForm132::Button1Click, true);
  Button2 = platform::AddButton(buttons, this, QStringLiteral("Отмена"), &TForm132::Button2Click);
  root->addLayout(buttons);

  setFixedSize(sizeHint());
}

TForm132::~TForm132() {
  if (Form132 == this) Form132 = nullptr;
}

// Anything ParseWholeNumber rejects, an empty box included, counts as 0.
double TForm132::Hours() const {
  qulonglong hours = 0;
  return platform::ParseWholeNumber(Edit1->text(), &hours) ? double(hours) : 0;
}

void TForm132::Button1Click() {
  // Hours are whole: "1,5" is not one and a half hours, nor fifteen.
  const QString text = Edit1->text().trimmed();
  qulonglong hours = 0;
  // An empty box passes this check on purpose and is refused by the zero check below. "1,5" fails
  // to parse and is named in the error.
  if (!text.isEmpty() && !platform::ParseWholeNumber(text, &hours)) {
    platform::ShowError(QStringLiteral("Часы вводятся целым числом: «%1» не принято.").arg(text));
    Close(platform::mrCancel);
    return;
  }
  // An empty box is no number of hours: it is refused like 0.
  if (Hours() <= 0) {
    platform::MessageDlg(QStringLiteral("Значение должно быть больше 0!"), QStringLiteral("Ошибка"),
                         platform::MsgIcon::Error, platform::mbOK);
    Close(platform::mrCancel);
    return;
  }
  // The limit is inclusive: "24" is accepted, "25" is refused.
  if (Hours() > kMaxHours) {
    platform::MessageDlg(QStringLiteral("Время не может быть больше %1 ч.!").arg(kMaxHours), QStringLiteral("Ошибка"),
                         platform::MsgIcon::Error, platform::mbOK);
    Close(platform::mrCancel);
    return;
  }
  Close(platform::mrOk);
}

void TForm132::Button2Click() { Close(platform::mrCancel); }

void TForm132::reject() { Button2Click(); }
