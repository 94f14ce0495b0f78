/*
 * Implements TReportTemplate, which keeps a lines query and, for two-query reports, a values
 * query, both created as children of the template. SetPeriod fills the queries' date parameters by
 * the parity of their number, and Open and Close act on both queries. Data wraps the open queries
 * so that LayoutReport can turn them into pages through the bands function. Preview lays the pages
 * out and hands them, with the trimmed title and the document name, to the preview, which proposes
 * the spreadsheet export folder.
 */
#include "reports/report_template.h"

#include <QRegularExpression>

#include "platform/report_preview.h"
#include "reports/excel_export.h"

// Single-query report: Values stays null, so Open, Close, SetPeriod and Data act on Query alone.
TReportTemplate::TReportTemplate(const QString& sql, const QString& name, const QString& title, Bands bands,
                                 QObject* parent)
    : QObject(parent), Query(new platform::TADOQuery(this, sql)), Values(nullptr), Name(name), Title(title),
      bands_(bands) {}

TReportTemplate::TReportTemplate(const QString& linesSql, const QString& valuesSql,
                                 QVector<platform::TValueLevel> levels, const QString& name, const QString& title,
                                 Bands bands, QObject* parent)
    : QObject(parent),
      Query(new platform::TADOQuery(this, linesSql)),
      Values(new platform::TADOQuery(this, valuesSql)),
      Name(name),
      Title(title),
      bands_(bands),
      levels_(std::move(levels)) {}

TReportTemplate::~TReportTemplate() = default;

void TReportTemplate::SetPeriod(const QDate& from, const QDate& to) {
  // Static so the pattern is built once; it matches names such as "data1" or "DATA12" in any case
  // and captures the digits.
  static const QRegularExpression date(QStringLiteral("^data(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  // Values is null for single-query reports, hence the skip.
  for (platform::TADOQuery* q : {Query, Values}) {
    if (!q) continue;
    for (int i = 0; i < q->Parameters().Count(); ++i) {
      const QString name = q->Parameters()[i].Name;
      const QRegularExpressionMatch m = date.match(name);
      // Odd numbers get from, even ones get to. With from 01.11 and to 01.12, data1 and data3 get
      // 01.11, while data2 and data12 get 01.12. Names that do not match, such as mnth or yea, are
      // left untouched.
      if (m.hasMatch()) q->ParamByName(name)->Value = m.captured(1).toInt() % 2 ? from : to;
    }
  }
}

void TReportTemplate::Open() {
  Query->Open();
  if (Values) Values->Open();
}

void TReportTemplate::Close() {
  Query->Close();
  if (Values) Values->Close();
}

namespace {

// The lines of the query with the values of the other one beside them.
class TLinesAndValues : public platform::TReportData {
 public:
  // lines_ and values_ are declared before joined_, so they are built first and exist when joined_
  // is made from them; joined_ matches lines to values by the field "lvl" and the given levels.
  TLinesAndValues(const platform::TADOQuery& lines, const platform::TADOQuery& values,
                  const QVector<platform::TValueLevel>& levels)
      : lines_(lines), values_(values), joined_(lines_, values_, QStringLiteral("lvl"), levels) {}
  int RowCount() const override { return joined_.RowCount(); }
  int FieldIndex(const QString& name) const override { return joined_.FieldIndex(name); }
  QVariant Value(int row, int field) const override { return joined_.Value(row, field); }

 private:
  platform::TQueryReportData lines_, values_;
  platform::TJoinedReportData joined_;
};

}  // namespace

// The returned object reads the queries as they stand, so they must be open first; without Values,
// the lines query's rows are used unchanged.
std::unique_ptr<platform::TReportData> TReportTemplate::Data() const {
  if (!Values) return std::make_unique<platform::TQueryReportData>(*Query);
  return std::make_unique<TLinesAndValues>(*Query, *Values, levels_);
}

// The bands are rebuilt from the current Title on each call, so a title set after Open still
// reaches the layout; the Data object lives only for this call.
platform::TReportPages TReportTemplate::Layout() const { return platform::LayoutReport(bands_(Title), *Data()); }

// The startsWith check is case-sensitive. Title "  Табель по сменам Апрель" is returned trimmed,
// while Title "Данные за:" gives "Табель по сменам Данные за:".
QString TReportTemplate::DocumentName() const {
  const QString title = Title.trimmed();
  return title.startsWith(Name) ? title : Name + QLatin1Char(' ') + title;
}

void TReportTemplate::Preview() {
  platform::ShowReportPreview(Layout(), Title.trimmed(), DocumentName(), TExcelExport::ExportFolder());
}
