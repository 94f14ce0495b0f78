/*
 * Builds the program's windows and tears them down again. CreateForms records the login flag and
 * the command line, then builds Form1 first and stops there if a termination was requested during
 * its construction. Otherwise it builds the remaining windows hidden, in a fixed order, and wires
 * two refresh signals. DestroyForms deletes the windows in exactly the reverse order and then
 * frees Form23 and DataModule6.
 */
#include "app/forms.h"

#include "db/data_module.h"
#include "app/login_window.h"
#include "hours/day_list_window.h"
#include "hours/hours_entry_window.h"
#include "journal/change_log_window.h"
#include "journal/journal_window.h"
#include "journal/operation_choice_window.h"
#include "journal/painting_window.h"
#include "journal/position_window.h"
#include "reference/nomenclature_group_edit_window.h"
#include "reference/nomenclature_groups_window.h"
#include "reference/operation_type_edit_window.h"
#include "reference/operation_types_window.h"
#include "reference/norms_window.h"
#include "reference/price_edit_window.h"
#include "reference/price_list_window.h"
#include "reference/product_edit_window.h"
#include "reference/products_list_window.h"
#include "reference/worker_edit_window.h"
#include "reference/worker_hours_dialog.h"
#include "reference/workers_list_window.h"
#include "reports/detailed_product_report.h"
#include "reports/detailed_worker_report.h"
#include "reports/product_report.h"
#include "reports/shift_timesheet_report.h"
#include "timesheet/piecework_timesheet_window.h"
#include "timesheet/group_timesheet_window.h"
#include "timesheet/payroll_timesheet_window.h"
#include "reports/summary_reports_window.h"
#include "reports/worker_report.h"
#include "timesheet/month_close_window.h"
#include "timesheet/shift_timesheet_window.h"
#include "platform/app_seams.h"

namespace {
// The flag of the latest CreateForms call, read back through ShowLoginAtCreation; it is true until
// the first call.
bool g_showLogin = true;
}

bool ShowLoginAtCreation() { return g_showLogin; }

bool CreateForms(const QStringList& argumentsWithoutProgram, bool showLogin) {
  g_showLogin = showLogin;
  // The request is cleared first, so a request left over from an earlier run cannot make the check
  // after Form1 end this start-up.
  platform::ClearTerminateRequest();
  platform::SetCommandLine(argumentsWithoutProgram);
  Form1 = new TForm1();
  // When Form1's construction requests termination, no other window is built. The caller then gets
  // false and only Form1 exists among the windows created here.
  if (platform::TerminateRequested()) return false;
  // The other windows, hidden, in the start-up order; windows of subsystems still to
  // come join the order when they are built.
  Form2 = new TForm2();
  Form3 = new TForm3();
  Form4 = new TForm4();
  Form5 = new TForm5();
  Form7 = new TForm7();
  Form8 = new TForm8();
  Form9 = new TForm9();
  Form10 = new TForm10();
  Form11 = new TForm11();
  Form18 = new TForm18();
  Form19 = new TForm19();
  Form21 = new TForm21();
  Form15 = new TForm15();
  Form16 = new TForm16();
  Form17 = new TForm17();
  Form20 = new TForm20();
  Form22 = new TForm22();
  Form24 = new TForm24();
  Form25 = new TForm25();
  Form26 = new TForm26();
  Form27 = new TForm27();
  Form29 = new TForm29();
  Form31 = new TForm31();
  Form30 = new TForm30();
  Form132 = new TForm132();
  Form33 = new TForm33();
  Form134 = new TForm134();
  Form36 = new TForm36();
  Form37 = new TForm37();
  // Windows that write what their opener shows tell it so.
  QObject::connect(Form11, &TForm11::JournalChanged, Form1, &TForm1::RefreshJournal);
  QObject::connect(Form24, &TForm24::ListChanged, Form25, &TForm25::RefreshList);
  return true;
}

namespace {
// The pointer is set to null after the delete, so a second DestroyForms call deletes nothing
// twice.
template <typename T>
void Destroy(T*& form) {
  delete form;
  form = nullptr;
}
}  // namespace

// The windows go in reverse creation order, from Form37 back to Form2. Form23, Form1 and
// DataModule6, which CreateForms does not create itself, are freed last.
void DestroyForms() {
  Destroy(Form37);
  Destroy(Form36);
  Destroy(Form134);
  Destroy(Form33);
  Destroy(Form132);
  Destroy(Form30);
  Destroy(Form31);
  Destroy(Form29);
  Destroy(Form27);
  Destroy(Form26);
  Destroy(Form25);
  Destroy(Form24);
  Destroy(Form22);
  Destroy(Form20);
  Destroy(Form17);
  Destroy(Form16);
  Destroy(Form15);
  Destroy(Form21);
  Destroy(Form19);
  Destroy(Form18);
  Destroy(Form11);
  Destroy(Form10);
  Destroy(Form9);
  Destroy(Form8);
  Destroy(Form7);
  Destroy(Form5);
  Destroy(Form4);
  Destroy(Form3);
  Destroy(Form2);
  Destroy(Form23);
  Destroy(Form1);
  Destroy(DataModule6);
}
