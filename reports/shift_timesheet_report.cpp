// TForm15: the printed shift timesheet of a month. For now it holds its query and title;
// the printed layout and its preview come with the report engine.
#include "reports/shift_timesheet_report.h"

#include <QDialog>
#include <QStringList>

#include "platform/dialogs.h"

TForm15* Form15 = nullptr;

namespace {

// One line per worker name with each day's hours summed over all grid rows of the month.
QString PrintStatement() {
  QStringList sums;
  for (int d = 1; d <= 31; ++d) sums << QStringLiteral("sum(d%1) as sd%1").arg(d);
  return QStringLiteral("select person.s_caption fio,%1 from accounts_dep.h_tabel, cmn_contractor.person person "
                        "where h_tabel.w_id=person.s_code::t_integer and month=:mnth and year=:yea "
                        "group by fio order by fio")
      .arg(sums.join(QLatin1Char(',')));
}

}  // namespace

TForm15::TForm15(QObject* parent)
    : QObject(parent), H_Tabel(new platform::TADOQuery(this, PrintStatement())), QRLabel33(QStringLiteral("Данные за:")) {}

TForm15::~TForm15() {
  if (Form15 == this) Form15 = nullptr;
}

// Until the printed layout exists the preview is an empty window, shown as the preview will be.
void TForm15::Preview() {
  QDialog preview;
  preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
  platform::ShowModal(&preview);
}
