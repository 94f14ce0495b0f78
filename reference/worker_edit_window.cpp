/*
 * The modal window for adding or changing a worker. Its constructor creates three lookup queries
 * and one command, then lays out a name box and three lookups bound to those queries. The window's
 * Tag selects the statement: kAdd inserts a new row, any other value updates the row whose id is
 * PersonId. "Записать" checks the name and writes only the name and a department caption, then
 * closes with mrOk. Wheel turns over the window or any of its controls go to Wheel, which moves
 * the focused lookup one item per whole notch.
 */
#include "reference/worker_edit_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/app_seams.h"
#include "platform/dialogs.h"
#include "platform/sql_quote.h"
#include "platform/text_length.h"

using platform::TDBLookupComboBox;

// Cleared by the destructor only while it still points at the window being destroyed.
TForm2* Form2 = nullptr;

namespace {
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
// accounts_dep.person.fio holds up to this many characters.
constexpr int kNameLength = 254;
}  // namespace

TForm2::TForm2(QWidget* parent) : TForm(parent) {
  staffpos = new platform::TADOQuery(this, QStringLiteral("select * from hrms_staffpos.staffpos"));
  department = new platform::TADOQuery(this, QStringLiteral("select * from cmn_department.department"));
  roles = new platform::TADOQuery(this, QStringLiteral("select * from adm_role.roles"));
  cmd_person = new platform::TADOCommand(this);
  // Must run after the queries exist, because each lookup is bound to its query while the layout
  // is built.
  CreateLayout();
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::CreateLayout() {
  auto* root = new QVBoxLayout(this);

  GroupBox1 = new QGroupBox(QStringLiteral("Данные о работнике"), this);
  auto* fields = new QFormLayout(GroupBox1);
  // Each lookup keys on the query's id, shows s_caption and lists ten rows when dropped down. The
  // label's buddy lets the label's mnemonic focus the box.
  auto lookup = [&](QLabel*& label, const char* caption, TDBLookupComboBox*& box, platform::TADOQuery* query) {
    label = new QLabel(QString::fromUtf8(caption), GroupBox1);
    box = new TDBLookupComboBox(GroupBox1);
    box->SetListSource(query, QStringLiteral("id"), QStringLiteral("s_caption"));
    box->SetDropDownCount(10);
    label->setBuddy(box);
    fields->addRow(label, box);
  };
  Label1 = new QLabel(QStringLiteral("ФИО"), GroupBox1);
  Edit1 = new QLineEdit(GroupBox1);
  Edit1->setMinimumWidth(320);
  Label1->setBuddy(Edit1);
  fields->addRow(Label1, Edit1);
  lookup(Label2, "Подразделение", LCB_department, department);
  lookup(Label3, "Должность", LCB_staffpos, staffpos);
  lookup(Label4, "Роль", LCB_roles, roles);
  root->addWidget(GroupBox1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  Button1 = platform::AddButton(buttons, this, QStringLiteral("Записать"), &TForm2::Button1Click, true);
  Button2 = platform::AddButton(buttons, this, QStringLiteral("Отмена"), &TForm2::Button2Click);
  root->addLayout(buttons);

  // The wheel over any control of the window is the window's: a lookup under the pointer
  // does not scroll itself, the focused one moves.
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, Label1, Edit1, Label2, LCB_department, Label3,
                                                   LCB_staffpos, Label4, LCB_roles, Button1, Button2})
    w->installEventFilter(this);

  // Fixed at the size the finished layout asks for, so the rows must all be added first.
  setFixedSize(sizeHint());
}

void TForm2::FormActivate() { Edit1->setFocus(); }

void TForm2::ShowDepartment(const QString& caption) {
  // Matches the trimmed caption against the lookup's texts; an empty caption selects nothing. For
  // "Цех 1 ", if "Цех 1" is item 3, the key becomes item 3's id and the stored caption is cleared.
  // If it is not found, nothing is selected and the untrimmed caption is kept so Button1Click can
  // write it back.
  const int index = caption.trimmed().isEmpty() ? -1 : LCB_department->findText(caption.trimmed());
  LCB_department->SetKeyValue(index >= 0 ? LCB_department->itemData(index) : QVariant());
  storedDepartment_ = index >= 0 ? QString() : caption;
}

TDBLookupComboBox* TForm2::FocusedLookup() const {
  QWidget* focused = focusWidget();
  // When the focus is on the name box or a button, this returns null and the wheel does nothing.
  for (TDBLookupComboBox* box : {LCB_roles, LCB_staffpos, LCB_department})
    if (focused == box) return box;
  return nullptr;
}

void TForm2::FormMouseWheelDown() {
  if (TDBLookupComboBox* box = FocusedLookup()) box->SelectNext();
}

void TForm2::FormMouseWheelUp() {
  if (TDBLookupComboBox* box = FocusedLookup()) box->SelectPrior();
}

void TForm2::Wheel(QWheelEvent* event) {
  // Turns are summed until they make whole notches. Two touchpad events of +60 each reach 120 and
  // give one step up, leaving 0. A single -250 gives two steps down and leaves -10 for later.
  wheelAngle_ += event->angleDelta().y();
  while (wheelAngle_ >= kWheelNotch) {
    wheelAngle_ -= kWheelNotch;
    FormMouseWheelUp();
  }
  while (wheelAngle_ <= -kWheelNotch) {
    wheelAngle_ += kWheelNotch;
    FormMouseWheelDown();
  }
  // Accepted so the wheel does not pass on to the parent window.
  event->accept();
}

void TForm2::wheelEvent(QWheelEvent* event) { Wheel(event); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    // Returning true keeps the control under the pointer from handling the wheel itself, so a
    // combo box does not change its own item.
    Wheel(static_cast<QWheelEvent*>(event));
    return true;
  }
  return TForm::eventFilter(watched, event);
}

void TForm2::Button1Click() {
  const QString fio = Edit1->text().trimmed();
  // A blank or all-space name shows an error and leaves the window open for correction.
  if (fio.isEmpty()) {
    platform::MessageDlg(QStringLiteral("ФИО нужно заполнить!"), QStringLiteral("Ошибка"), platform::MsgIcon::Error,
                         platform::mbOK);
    return;
  }
  // A name longer than the column refuses the save and keeps the window open.
  if (!platform::FitsColumn(fio, kNameLength, QStringLiteral("ФИО"))) return;
  // The position column receives the department's caption; the position and role
  // lookups are not stored.
  const QString dept = LCB_department->currentIndex() >= 0 ? LCB_department->Text() : storedDepartment_;
  // All values go in one arg() call, so a "%1" typed in a name stays text.
  if (Tag == kAdd) {
    // The new row gets only the name and the department caption; the database supplies its id.
    cmd_person->SetCommandText(QStringLiteral("INSERT INTO accounts_dep.person (fio, s_staffpos_hl)VALUES(%1, %2)")
                                   .arg(platform::QuotedStr(fio), platform::QuotedStr(dept)));
  } else {
    // Only the row with this id changes; PersonId must have been set before the window was shown.
    cmd_person->SetCommandText(
        QStringLiteral("UPDATE accounts_dep.person SET fio=%1, s_staffpos_hl=%2 where accounts_dep.person.id=%3")
            .arg(platform::QuotedStr(fio), platform::QuotedStr(dept), QString::number(PersonId)));
  }
  cmd_person->Execute();
  // Reached only after the statement has run.
  Close(platform::mrOk);
}

void TForm2::Button2Click() { Close(platform::mrCancel); }

// Goes through Button2Click so every way of cancelling ends with mrCancel.
void TForm2::reject() { Button2Click(); }
