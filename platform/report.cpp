#include "platform/report.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <cmath>

#include "platform/dataset.h"
#include "platform/number_text.h"

namespace platform {

int TQueryReportData::RowCount() const { return query_.RecordCount(); }
int TQueryReportData::FieldIndex(const QString& name) const { return query_.FieldIndex(name); }
QVariant TQueryReportData::Value(int row, int field) const {
  return field < 0 ? QVariant() : query_.ValueAt(row, field);
}

int TTableReportData::FieldIndex(const QString& name) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TTableReportData::Value(int row, int field) const {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= rows_[row].size()) return {};
  return rows_[row][field];
}

QVariant TReportRow::Value(const QString& field) const {
  if (!Valid()) return {};
  return data_->Value(row_, data_->FieldIndex(field));
}

namespace {

// Decimal places a mask asks for ("#0.00" two, "#0" none), -1 for no mask.
int MaskDecimals(const QString& mask) {
  if (mask.isEmpty()) return -1;
  const int dot = mask.indexOf(QLatin1Char('.'));
  if (dot < 0) return 0;
  int n = 0;
  for (int i = dot + 1; i < mask.size() && (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')); ++i) ++n;
  return n;
}

QString NumberText(double v, int maskDecimals) {
  const QChar comma = QLatin1Char(',');
  if (maskDecimals >= 0) return FixedText(v, maskDecimals, maskDecimals, comma);
  if (!std::isfinite(v)) return QString::number(v);
  // Up to 15 significant digits, as the default text of a floating-point number.
  const double a = std::fabs(v);
  const int whole = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
  return FixedText(v, 0, qMax(0, 15 - whole), comma);
}

}  // namespace

QString ReportText(const QVariant& value, const QString& mask) {
  if (!value.isValid() || value.isNull()) return {};
  const int decimals = MaskDecimals(mask);
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
      return NumberText(value.toDouble(), decimals);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return decimals > 0 ? NumberText(value.toDouble(), decimals) : value.toString();
    default:
      return value.toString();
  }
}

TReportItem TReportItem::Label(QRectF rect, QString text, Qt::Alignment h, bool bold) {
  TReportItem i;
  i.kind = TItemKind::Text;
  i.rect = rect;
  i.text = std::move(text);
  i.alignment = h | Qt::AlignVCenter;
  i.bold = bold;
  return i;
}

TReportItem TReportItem::Field(QRectF rect, QString field, Qt::Alignment h, bool bold, QString mask) {
  TReportItem i = Label(rect, std::move(field), h, bold);
  i.kind = TItemKind::Field;
  i.mask = std::move(mask);
  return i;
}

TReportItem TReportItem::Computed(QRectF rect, std::function<QString(const TReportRow&)> compute, Qt::Alignment h,
                                  bool bold) {
  TReportItem i = Label(rect, {}, h, bold);
  i.kind = TItemKind::Computed;
  i.compute = std::move(compute);
  return i;
}

TReportItem TReportItem::FromSums(QRectF rect, QStringList fields,
                                  std::function<QString(const TReportRow&, const QVector<double>&)> compute,
                                  Qt::Alignment h, bool bold) {
  TReportItem i = Label(rect, QString(), h, bold);
  i.kind = TItemKind::FromSums;
  i.sumFields = std::move(fields);
  i.computeFromSums = std::move(compute);
  return i;
}

TReportItem TReportItem::Sum(QRectF rect, QString field, Qt::Alignment h, bool bold, QString mask) {
  TReportItem i = Field(rect, std::move(field), h, bold, std::move(mask));
  i.kind = TItemKind::Sum;
  return i;
}

TReportItem TReportItem::PageNumber(QRectF rect, QString format) {
  TReportItem i = Label(rect, std::move(format), Qt::AlignRight);
  i.kind = TItemKind::PageNumber;
  return i;
}

TReportItem TReportItem::HLine(double x1, double x2, double y) {
  TReportItem i;
  i.kind = TItemKind::Line;
  i.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
  return i;
}

TReportItem TReportItem::VLine(double x, double y1, double y2) {
  TReportItem i;
  i.kind = TItemKind::Line;
  i.rect = QRectF(QPointF(x, y1), QPointF(x, y2));
  return i;
}

TReportItem TReportItem::Frame(QRectF rect) {
  TReportItem i;
  i.kind = TItemKind::Box;
  i.rect = rect;
  return i;
}

QSizeF TReport::PageSize() const { return landscape ? QSizeF(297, 210) : QSizeF(210, 297); }

double TReport::PrintableWidth() const { return PageSize().width() - marginLeft - marginRight; }

TBand TReport::PageNumberFooter(double height) const {
  TBand b;
  b.height = height;
  b.items << TReportItem::PageNumber(QRectF(0, 0, PrintableWidth(), height));
  return b;
}

QStringList TReportPage::Lines() const {
  QMap<qint64, QMap<qint64, QStringList>> byTop;  // top, left (hundredths of a mm) -> texts
  for (const TPlacedItem& i : items)
    if (i.kind == TPlacedItem::Kind::Text) byTop[qRound64(i.rect.top() * 100)][qRound64(i.rect.left() * 100)] << i.text;
  QStringList lines;
  for (const auto& row : byTop) {
    QStringList texts;
    for (const QStringList& t : row) texts << t;
    lines << texts.join(QLatin1Char('|'));
  }
  return lines;
}

namespace {

class Layouter {
 public:
  Layouter(const TReport& report, const TReportData& data) : r_(report), d_(data) {
    out_.pageSize = r_.PageSize();
    out_.landscape = r_.landscape;
    out_.fontFamily = r_.fontFamily;
    bottom_ = out_.pageSize.height() - r_.marginBottom - (r_.pageFooter.Present() ? r_.pageFooter.height : 0);
    for (const TReportGroup& g : r_.groups) groupFields_ << d_.FieldIndex(g.field);
    // Every summed field, once, with its index among the accumulators.
    const auto slot = [this](const QString& field) {
      if (sumSlot_.contains(field.toLower())) return;
      sumSlot_.insert(field.toLower(), sumFields_.size());
      sumFields_ << d_.FieldIndex(field);
    };
    const auto collect = [&slot](const TBand& b) {
      for (const TReportItem& i : b.items) {
        if (i.kind == TItemKind::Sum) slot(i.text);
        if (i.kind == TItemKind::FromSums)
          for (const QString& f : i.sumFields) slot(f);
      }
    };
    collect(r_.header);
    collect(r_.detail);
    collect(r_.footer);
    collect(r_.pageFooter);
    for (const TReportGroup& g : r_.groups) {
      collect(g.header);
      collect(g.footer);
    }
    groupSums_.fill(QVector<double>(sumFields_.size(), 0.0), r_.groups.size());
    totals_.fill(0.0, sumFields_.size());
  }

  TReportPages Run() {
    const int rows = d_.RowCount();
    const int levels = r_.groups.size();
    NewPage(0);
    if (!r_.headerOnEveryPage) Place(r_.header, 0, totals_);
    for (int row = 0; row < rows; ++row) {
      int level = 0;
      if (row > 0) {
        while (level < levels && SameValue(groupFields_[level], row - 1, row)) ++level;
        for (int l = levels - 1; l >= level; --l) Place(r_.groups[l].footer, row - 1, groupSums_[l]);
      }
      for (int l = level; l < levels; ++l) {
        groupSums_[l].fill(0.0);
        Place(r_.groups[l].header, row, groupSums_[l]);
      }
      for (int s = 0; s < sumFields_.size(); ++s) {
        const double v = sumFields_[s] < 0 ? 0.0 : d_.Value(row, sumFields_[s]).toDouble();
        totals_[s] += v;
        for (QVector<double>& g : groupSums_) g[s] += v;
      }
      Place(r_.detail, row, totals_);
    }
    if (rows > 0)
      for (int l = levels - 1; l >= 0; --l) Place(r_.groups[l].footer, rows - 1, groupSums_[l]);
    Place(r_.footer, rows - 1, totals_);
    PlacePageFooter();
    return std::move(out_);
  }

 private:
  bool SameValue(int field, int a, int b) const {
    if (field < 0) return true;
    const QVariant x = d_.Value(a, field), y = d_.Value(b, field);
    if (x.isNull() || y.isNull()) return x.isNull() == y.isNull();
    return x == y;
  }

  void NewPage(int row) {
    if (!out_.pages.isEmpty()) PlacePageFooter();
    out_.pages.append(TReportPage());
    y_ = r_.marginTop;
    if (r_.headerOnEveryPage) Place(r_.header, row, totals_, false);
    contentTop_ = y_;
  }

  void PlacePageFooter() {
    if (!r_.pageFooter.Present()) return;
    const double saved = y_;
    y_ = bottom_;
    Put(r_.pageFooter, -1, totals_);
    y_ = saved;
  }

  // Puts a band at the current height, on a new page when it does not fit on this one
  // (a band taller than a whole page goes on a page of its own).
  void Place(const TBand& band, int row, const QVector<double>& sums, bool mayBreak = true) {
    if (!band.Present()) return;
    if (mayBreak && y_ + band.height > bottom_ + 1e-6 && y_ > contentTop_ + 1e-6) NewPage(row);
    Put(band, row, sums);
    y_ += band.height;
  }

  void Put(const TBand& band, int row, const QVector<double>& sums) {
    TReportPage& page = out_.pages.last();
    const QPointF at(r_.marginLeft, y_);
    const TReportRow current(&d_, row);
    if (band.framed) {
      TPlacedItem box;
      box.kind = TPlacedItem::Kind::Box;
      box.rect = QRectF(at, QSizeF(r_.PrintableWidth(), band.height));
      page.items << box;
    }
    for (const TReportItem& i : band.items) {
      TPlacedItem p;
      p.rect = i.rect.translated(at);
      p.alignment = i.alignment;
      p.bold = i.bold;
      p.pointSize = i.pointSize > 0 ? i.pointSize : r_.pointSize;
      switch (i.kind) {
        case TItemKind::Text:
          p.text = i.text;
          break;
        case TItemKind::Field:
          p.text = ReportText(current.Value(i.text), i.mask);
          break;
        case TItemKind::Computed:
          p.text = i.compute ? i.compute(current) : QString();
          break;
        case TItemKind::Sum:
          p.text = ReportText(sums[sumSlot_.value(i.text.toLower())], i.mask);
          break;
        case TItemKind::FromSums: {
          QVector<double> values;
          for (const QString& f : i.sumFields) values << sums[sumSlot_.value(f.toLower())];
          p.text = i.computeFromSums ? i.computeFromSums(current, values) : QString();
          break;
        }
        case TItemKind::PageNumber:
          p.text = i.text.arg(out_.pages.size());
          break;
        case TItemKind::Line:
          p.kind = TPlacedItem::Kind::Line;
          break;
        case TItemKind::Box:
          p.kind = TPlacedItem::Kind::Box;
          break;
      }
      page.items << p;
    }
  }

  const TReport& r_;
  const TReportData& d_;
  TReportPages out_;
  double y_ = 0;
  double bottom_ = 0;
  double contentTop_ = 0;
  QVector<int> groupFields_;
  QHash<QString, int> sumSlot_;
  QVector<int> sumFields_;
  QVector<QVector<double>> groupSums_;
  QVector<double> totals_;
};

}  // namespace

TReportPages LayoutReport(const TReport& report, const TReportData& data) { return Layouter(report, data).Run(); }

}  // namespace platform
