#include "platform/report.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <vector>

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

TJoinedReportData::TJoinedReportData(const TReportData& lines, const TReportData& values, const QString& levelField,
                                     const QVector<TValueLevel>& levels)
    : lines_(lines), values_(values) {
  const int level = values.FieldIndex(levelField);
  const int lineCount = lines.RowCount(), valueCount = values.RowCount();
  // The key of a row: its key fields' values as one text; a row with a null key matches none.
  const auto keyOf = [](const TReportData& data, int row, const QVector<int>& fields, QString* key) {
    key->clear();
    for (int f : fields) {
      const QVariant v = data.Value(row, f);
      if (f < 0 || v.isNull()) return false;
      *key += v.toString();
      *key += QChar(0x1f);
    }
    return true;
  };
  for (const TValueLevel& l : levels) {
    QVector<int> lineKeys, valueKeys;
    for (const QString& k : l.keys) {
      lineKeys << lines.FieldIndex(k);
      valueKeys << values.FieldIndex(k);
    }
    QHash<QString, int> rows;
    QString key;
    for (int r = 0; r < valueCount; ++r)
      if (values.Value(r, level).toInt() == l.level && keyOf(values, r, valueKeys, &key)) rows.insert(key, r);
    QVector<int> rowOf(lineCount, -1);
    for (int r = 0; r < lineCount; ++r)
      if (keyOf(lines, r, lineKeys, &key)) rowOf[r] = rows.value(key, -1);
    for (const QString& name : l.fields) {
      const int field = values.FieldIndex(name);
      // A missing row reads 0 of the type the field's values have (a number by default).
      QVariant zero(0.0);
      for (int r = 0; r < valueCount && field >= 0; ++r) {
        const QVariant v = values.Value(r, field);
        if (!v.isNull()) {
          zero = QVariant(0);
          zero.convert(v.metaType());
          break;
        }
      }
      names_ << name;
      columns_ << Column{int(rowOf_.size()), field, zero};
    }
    rowOf_ << rowOf;
  }
}

int TJoinedReportData::FieldIndex(const QString& name) const {
  const int i = lines_.FieldIndex(name);
  if (i >= 0) return i;
  for (int c = 0; c < names_.size(); ++c)
    if (names_[c].compare(name, Qt::CaseInsensitive) == 0) return kValueField + c;
  return -1;
}

QVariant TJoinedReportData::Value(int row, int field) const {
  if (field < kValueField) return lines_.Value(row, field);
  const int c = field - kValueField;
  if (c >= columns_.size() || row < 0 || row >= lines_.RowCount()) return {};
  const Column& column = columns_[c];
  const int at = rowOf_[column.level][row];
  return at < 0 ? column.zero : values_.Value(at, column.field);
}

QVariant TReportRow::Value(const QString& field) const {
  if (!Valid()) return {};
  return data_->Value(row_, data_->FieldIndex(field));
}

namespace {

// The places a mask asks for: at least the zeros after its point, at most every place after
// it ("#0.00" two, "#0.##" none to two, "#0" none); {-1, -1} for no mask.
struct MaskPlaces {
  int min = -1, max = -1;
};

MaskPlaces PlacesOf(const QString& mask) {
  if (mask.isEmpty()) return {};
  const int dot = mask.indexOf(QLatin1Char('.'));
  MaskPlaces p{0, 0};
  if (dot < 0) return p;
  for (int i = dot + 1; i < mask.size() && (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')); ++i) {
    ++p.max;
    if (mask[i] == QLatin1Char('0')) p.min = p.max;
  }
  return p;
}

QString NumberText(double v, MaskPlaces places) {
  const QChar comma = QLatin1Char(',');
  if (places.max >= 0) return FixedText(v, places.min, places.max, comma);
  if (!std::isfinite(v)) return QString::number(v);
  // Up to 15 significant digits, as the default text of a floating-point number.
  const double a = std::fabs(v);
  const int whole = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
  return FixedText(v, 0, qMax(0, 15 - whole), comma);
}

}  // namespace

QString ReportText(const QVariant& value, const QString& mask) {
  if (!value.isValid() || value.isNull()) return {};
  const MaskPlaces places = PlacesOf(mask);
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
      return NumberText(value.toDouble(), places);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return places.min > 0 ? NumberText(value.toDouble(), places) : value.toString();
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

QFont ReportFont(const QString& family, double pointSize, bool bold) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(qMax(1, qRound(pointSize * kLayoutDpi / 72)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

namespace {

constexpr double kMmPerUnit = 25.4 / kLayoutDpi;
constexpr double kEpsilon = 1e-6;

// Texts are measured with the report font at a reference size and the widths scaled to the
// layout's size: with hinting off a glyph's advance grows with the size, and at the reference
// size the font engine keeps its glyphs (at the layout's own size it loads every glyph anew
// for every text). Every device gets the same widths all the same.
constexpr int kReferencePixels = 48;

// The widths of texts in one report font, each text measured once.
class TextWidths {
 public:
  TextWidths(const QString& family, double pointSize, bool bold)
      : metrics_(ReferenceFont(family, bold)),
        scale_(pointSize * kLayoutDpi / 72.0 / kReferencePixels),
        lineSpacingMm_(QFontMetricsF(ReportFont(family, pointSize, bold)).lineSpacing() * kMmPerUnit) {
    for (QChar c : NumberChars())
      widestNumberCharMm_ = qMax(widestNumberCharMm_, metrics_.horizontalAdvance(c) * scale_ * kMmPerUnit);
  }
  // The distance of two lines of the font, as the layout's own size gives it.
  double LineSpacingMm() const { return lineSpacingMm_; }
  // Whether a text made only of digits and the signs of numbers surely fits a width: even with
  // each character as wide as the widest of them it does, with a margin far beyond any
  // kerning. Most cells of a report are such numbers: they need no measuring.
  bool SurelyFits(const QString& text, double width) const {
    if (text.size() * widestNumberCharMm_ + kSureMarginMm > width) return false;
    for (QChar c : text)
      if (!NumberChars().contains(c)) return false;
    return true;
  }
  double Mm(const QString& text) {
    auto it = widths_.constFind(text);
    if (it == widths_.constEnd()) {
      if (widths_.size() > 100000) widths_.clear();  // a very long report: keep the cache bounded
      it = widths_.insert(text, metrics_.horizontalAdvance(text) * scale_ * kMmPerUnit);
    }
    return *it;
  }

 private:
  static QFont ReferenceFont(const QString& family, bool bold) {
    QFont font = ReportFont(family, 12, bold);
    font.setPixelSize(kReferencePixels);
    return font;
  }
  static const QString& NumberChars() {
    static const QString chars = QStringLiteral("0123456789,.-+% ");
    return chars;
  }
  static constexpr double kSureMarginMm = 1;
  QFontMetricsF metrics_;
  double scale_;
  double lineSpacingMm_;
  double widestNumberCharMm_ = 0;
  QHash<QString, double> widths_;
};

// The widths of the report fonts, one per family, size and weight.
TextWidths& Metrics(const QString& family, double pointSize, bool bold) {
  struct Key {
    QString family;
    double pointSize;
    bool bold;
    bool operator==(const Key& o) const { return family == o.family && pointSize == o.pointSize && bold == o.bold; }
  };
  thread_local std::vector<std::pair<Key, std::unique_ptr<TextWidths>>> fonts;
  for (auto& [key, widths] : fonts)
    if (key == Key{family, pointSize, bold}) return *widths;
  fonts.emplace_back(Key{family, pointSize, bold}, std::make_unique<TextWidths>(family, pointSize, bold));
  return *fonts.back().second;
}

// The longest start of a word that fits the width, at least one character.
int FittingPrefix(TextWidths& m, const QString& word, double width) {
  int n = 1;
  while (n < word.size() && m.Mm(word.left(n + 1)) <= width + kEpsilon) ++n;
  return n;
}

}  // namespace

namespace {

QStringList BreakText(TextWidths& m, const QString& text, double width) {
  if (text.isEmpty() || m.SurelyFits(text, width)) return {text};
  if (m.Mm(text) <= width + kEpsilon) return {text};
  // A number broken in two would read as two numbers: it stays whole, wider than its place.
  static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9,.]*%?$"));
  if (number.match(text).hasMatch()) return {text};
  // Blanks in front of the text stay in front of its first line.
  int indent = 0;
  while (indent < text.size() && text[indent] == QLatin1Char(' ')) ++indent;
  QStringList lines;
  QString line = text.left(indent);
  for (QString word : text.mid(indent).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const bool lineHasWord = !line.trimmed().isEmpty();
    const QString candidate = lineHasWord ? line + QLatin1Char(' ') + word : line + word;
    if (m.Mm(candidate) <= width + kEpsilon) {
      line = candidate;
      continue;
    }
    if (lineHasWord) {
      lines << line;
      line.clear();
    }
    // A word wider than a whole line is broken after a hyphen, else where it must.
    while (m.Mm(line + word) > width + kEpsilon) {
      int n = FittingPrefix(m, word, width - m.Mm(line));
      const int hyphen = n < word.size() ? word.lastIndexOf(QLatin1Char('-'), n - 1) : -1;
      if (hyphen > 0) n = hyphen + 1;
      lines << line + word.left(n);
      line.clear();
      word = word.mid(n);
    }
    line += word;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

}  // namespace

QStringList BreakReportText(const QString& text, double width, const QString& family, double pointSize, bool bold) {
  return BreakText(Metrics(family, pointSize, bold), text, width);
}

namespace {

// A band as it is printed for one row: its items from the band's top left corner and its
// height, grown where a text takes more than one line.
struct TBuiltBand {
  double height = 0;
  QVector<TPlacedItem> items;
  QVector<int> pageNumbers;  // items whose text is a page number format
  bool Present() const { return height > 0; }
};

class Layouter {
 public:
  Layouter(const TReport& report, const TReportData& data) : r_(report), d_(data) {
    out_.pageSize = r_.PageSize();
    out_.landscape = r_.landscape;
    out_.fontFamily = r_.fontFamily;
    bottom_ = out_.pageSize.height() - r_.marginBottom - (r_.pageFooter.Present() ? r_.pageFooter.height : 0);
    for (const TReportGroup& g : r_.groups) groupFields_ << d_.FieldIndex(g.field);
    // Every summed field once, with its index among the accumulators; every item's field, sums
    // and font once for the whole report.
    QHash<QString, int> slotOf;
    const auto slot = [&](const QString& field) {
      const QString key = field.toLower();
      auto it = slotOf.constFind(key);
      if (it == slotOf.constEnd()) {
        it = slotOf.insert(key, sumFields_.size());
        sumFields_ << d_.FieldIndex(field);
      }
      return *it;
    };
    const auto resolve = [&](const TBand& b) {
      Resolved r;
      for (const TReportItem& i : b.items) {
        ResolvedItem ri;
        if (i.kind == TItemKind::Field) ri.field = d_.FieldIndex(i.text);
        if (i.kind == TItemKind::Sum) ri.slot = slot(i.text);
        if (i.kind == TItemKind::FromSums)
          for (const QString& f : i.sumFields) ri.sumSlots << slot(f);
        if (i.kind != TItemKind::Line && i.kind != TItemKind::Box)
          ri.widths = &Metrics(r_.fontFamily, i.pointSize > 0 ? i.pointSize : r_.pointSize, i.bold);
        r.items << ri;
      }
      resolved_.emplace_back(&b, std::move(r));
    };
    resolve(r_.header);
    resolve(r_.pageHeader);
    resolve(r_.detail);
    resolve(r_.footer);
    resolve(r_.pageFooter);
    for (const TReportGroup& g : r_.groups) {
      resolve(g.header);
      resolve(g.footer);
    }
    groupSums_.fill(QVector<double>(sumFields_.size(), 0.0), r_.groups.size());
    totals_.fill(0.0, sumFields_.size());
    open_.fill(false, r_.groups.size());
    runStart_.fill(0, r_.groups.size());
  }

  TReportPages Run() {
    const int rows = d_.RowCount();
    const int levels = r_.groups.size();
    NewPage(0);
    for (int row = 0; row < rows; ++row) {
      int level = 0;
      if (row > 0) {
        while (level < levels && SameValue(groupFields_[level], row - 1, row)) ++level;
        for (int l = levels - 1; l >= level; --l) CloseGroup(l, row - 1);
      }
      // The headers of the runs that start here and the row's line, built before any of them
      // is placed: the headers go to the next page unless the line fits below them.
      QVector<TBuiltBand> headers;
      double height = 0;
      for (int l = level; l < levels; ++l) {
        groupSums_[l].fill(0.0);
        headers << Build(r_.groups[l].header, row, groupSums_[l]);
        height += headers.last().height;
      }
      for (int s = 0; s < sumFields_.size(); ++s) {
        const double v = sumFields_[s] < 0 ? 0.0 : d_.Value(row, sumFields_[s]).toDouble();
        totals_[s] += v;
        for (QVector<double>& g : groupSums_) g[s] += v;
      }
      TBuiltBand detail = Build(r_.detail, row, totals_);
      if (level < levels && !Fits(height + detail.height)) NewPage(row);
      for (int l = level; l < levels; ++l) {
        Place(std::move(headers[l - level]), row);
        open_[l] = true;
        runStart_[l] = row;
      }
      Place(std::move(detail), row);
    }
    if (rows > 0)
      for (int l = levels - 1; l >= 0; --l) CloseGroup(l, rows - 1);
    Place(Build(r_.footer, rows - 1, totals_), rows - 1);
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

  // Whether a height fits below the current one on this page; anything fits on a page that
  // holds nothing but its headers yet.
  bool Fits(double height) const { return y_ + height <= bottom_ + kEpsilon || y_ <= contentTop_ + kEpsilon; }

  void CloseGroup(int level, int lastRow) {
    Place(Build(r_.groups[level].footer, lastRow, groupSums_[level]), lastRow);
    open_[level] = false;
  }

  void NewPage(int row) {
    if (!out_.pages.isEmpty()) PlacePageFooter();
    const bool first = out_.pages.isEmpty();
    out_.pages.append(TReportPage());
    y_ = r_.marginTop;
    if (first || r_.headerOnEveryPage) Put(Build(r_.header, row, totals_));
    Put(Build(r_.pageHeader, row, totals_));
    // The runs that go on from the previous page show their headers again.
    for (int l = 0; l < r_.groups.size(); ++l)
      if (open_[l] && r_.groups[l].repeatHeader) Put(Build(r_.groups[l].header, runStart_[l], groupSums_[l]));
    contentTop_ = y_;
  }

  void PlacePageFooter() {
    if (!r_.pageFooter.Present()) return;
    const double saved = y_;
    y_ = bottom_;
    Put(Build(r_.pageFooter, -1, totals_));
    y_ = saved;
  }

  // Puts a band at the current height, on a new page when it does not fit on this one
  // (a band taller than a whole page goes on a page of its own).
  void Place(TBuiltBand band, int row) {
    if (!band.Present()) return;
    if (!Fits(band.height)) NewPage(row);
    Put(std::move(band));
  }

  void Put(TBuiltBand band) {
    if (!band.Present()) return;
    TReportPage& page = out_.pages.last();
    const QPointF at(r_.marginLeft, y_);
    for (int i = 0; i < band.items.size(); ++i) {
      TPlacedItem& p = band.items[i];
      p.rect.translate(at);
      if (band.pageNumbers.contains(i)) p.text = p.text.arg(out_.pages.size());
      page.items.append(std::move(p));
    }
    y_ += band.height;
  }

  // The band's items for a row: texts computed and broken into lines, the band grown by the
  // lines a text needs beyond its rectangle, and whatever lies below such a text moved down
  // (a rule or frame reaching below it stretched).
  TBuiltBand Build(const TBand& band, int row, const QVector<double>& sums) const {
    TBuiltBand out;
    if (!band.Present()) return out;
    const TReportRow current(&d_, row);
    struct Text {
      QStringList lines;
      double lineHeight;
    };
    QVector<Text> texts;
    QMap<qint64, double> growth;  // bottom of a text that grows (hundredths of a mm) -> how much
    const auto key = [](double y) { return qRound64(y * 100); };
    const Resolved& resolved = ResolvedOf(band);
    for (int n = 0; n < band.items.size(); ++n) {
      const TReportItem& i = band.items[n];
      if (i.kind == TItemKind::Line || i.kind == TItemKind::Box) continue;
      const ResolvedItem& ri = resolved.items[n];
      QString text;
      switch (i.kind) {
        case TItemKind::Text:
        case TItemKind::PageNumber:
          text = i.text;
          break;
        case TItemKind::Field:
          text = current.Valid() ? ReportText(d_.Value(row, ri.field), i.mask) : QString();
          break;
        case TItemKind::Computed:
          text = i.compute ? i.compute(current) : QString();
          break;
        case TItemKind::Sum:
          text = ReportText(sums[ri.slot], i.mask);
          break;
        case TItemKind::FromSums: {
          QVector<double> values;
          values.reserve(ri.sumSlots.size());
          for (int slot : ri.sumSlots) values << sums[slot];
          text = i.computeFromSums ? i.computeFromSums(current, values) : QString();
          break;
        }
        default:
          break;
      }
      const double width = i.rect.width() - 2 * kTextPadding;
      Text t{i.kind == TItemKind::PageNumber ? QStringList{text} : BreakText(*ri.widths, text, width),
             ri.widths->LineSpacingMm()};
      if (t.lines.size() > 1) {
        double& g = growth[key(i.rect.bottom())];
        g = qMax(g, (t.lines.size() - 1) * t.lineHeight);
      }
      texts << t;
    }
    // A height within the band as printed: moved down by the growth of every text that ends at
    // or above it.
    const auto shifted = [&](double y) {
      double dy = 0;
      for (auto g = growth.cbegin(); g != growth.cend(); ++g)
        if (g.key() <= key(y)) dy += g.value();
      return y + dy;
    };
    out.height = shifted(band.height);
    if (band.framed) {
      TPlacedItem box;
      box.kind = TPlacedItem::Kind::Box;
      box.rect = QRectF(0, 0, r_.PrintableWidth(), out.height);
      out.items << box;
    }
    int nextText = 0;
    for (const TReportItem& i : band.items) {
      TPlacedItem p;
      p.alignment = i.alignment;
      p.bold = i.bold;
      p.pointSize = i.pointSize > 0 ? i.pointSize : r_.pointSize;
      if (i.kind == TItemKind::Line || i.kind == TItemKind::Box) {
        p.kind = i.kind == TItemKind::Line ? TPlacedItem::Kind::Line : TPlacedItem::Kind::Box;
        p.rect =
            QRectF(QPointF(i.rect.left(), shifted(i.rect.top())), QPointF(i.rect.right(), shifted(i.rect.bottom())));
        out.items << p;
        continue;
      }
      const Text& t = texts[nextText++];
      const double top = shifted(i.rect.top());
      if (t.lines.size() == 1) {
        p.rect = QRectF(i.rect.left(), top, i.rect.width(), i.rect.height());
        p.text = t.lines.first();
        if (i.kind == TItemKind::PageNumber) out.pageNumbers << out.items.size();
        out.items << p;
        continue;
      }
      // The first line where the text would stand alone, the others below it.
      double lineTop = top + (i.rect.height() - t.lineHeight) / 2;
      for (const QString& line : t.lines) {
        p.rect = QRectF(i.rect.left(), lineTop, i.rect.width(), t.lineHeight);
        p.text = line;
        out.items << p;
        lineTop += t.lineHeight;
      }
    }
    return out;
  }

  // An item's field, sums and font widths, found once for the report.
  struct ResolvedItem {
    int field = -1;      // Field: the field's index
    int slot = -1;       // Sum: the accumulator
    QVector<int> sumSlots;  // FromSums: the accumulators, in the order of its fields
    TextWidths* widths = nullptr;
  };
  struct Resolved {
    QVector<ResolvedItem> items;  // as the band's items
  };
  const Resolved& ResolvedOf(const TBand& band) const {
    for (const auto& [b, r] : resolved_)
      if (b == &band) return r;
    Q_UNREACHABLE();
  }

  const TReport& r_;
  const TReportData& d_;
  std::vector<std::pair<const TBand*, Resolved>> resolved_;
  TReportPages out_;
  double y_ = 0;
  double bottom_ = 0;
  double contentTop_ = 0;
  QVector<int> groupFields_;
  QVector<int> sumFields_;
  QVector<QVector<double>> groupSums_;
  QVector<double> totals_;
  QVector<bool> open_;     // per group: its header placed, its footer not yet
  QVector<int> runStart_;  // per group: the first row of its current run
};

}  // namespace

TReportPages LayoutReport(const TReport& report, const TReportData& data) { return Layouter(report, data).Run(); }

}  // namespace platform
