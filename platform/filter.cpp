#include "platform/filter.h"

#include <QDate>
#include <stdexcept>
#include <vector>

#include "platform/db_error.h"

namespace platform {

struct FilterExpr::Node {
  enum Kind { And, Or, Compare } kind = Compare;
  std::shared_ptr<const Node> left, right;
  QString field, op;
  QVariant value;    // QString for quoted texts, double for numbers
  QList<uint> like;  // like: the pattern as LikePattern gives it, made once per filter
};

namespace {

// Filter texts are written by the program, so a fault in one is the program's.
EProgramError FilterError(const char* what) {
  return EProgramError(QStringLiteral("Внутренняя ошибка программы: неверный текст фильтра."),
                       QString::fromLatin1(what));
}

// A like pattern or a value compared with one: upper case (letter case does not matter,
// Cyrillic included), by characters, so that _ takes a character outside the Basic
// Multilingual Plane (an emoji) whole.
QList<uint> LikePattern(const QString& text) { return text.toUpper().toUcs4(); }

// The value against the pattern: % any run of characters, _ one character. Greedy: each %
// first takes nothing, and on a mismatch only the last % seen takes one character more, so
// the time grows with the length of the value times that of the pattern however many % the
// pattern has (a % before it never needs to take more: the last one can take whatever it
// would have).
bool LikeCharacters(const QList<uint>& v, const QList<uint>& p) {
  qsizetype i = 0, j = 0;
  qsizetype star = -1;  // the pattern position just after the last % seen
  qsizetype mark = 0;   // where the value stood when that % took its run so far
  while (i < v.size()) {
    if (j < p.size() && p[j] == u'%') {
      star = ++j;
      mark = i;
    } else if (j < p.size() && (p[j] == u'_' || p[j] == v[i])) {
      ++i;
      ++j;
    } else if (star >= 0) {
      j = star;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == u'%') ++j;
  return j == p.size();
}

struct Token {
  enum Type { Ident, Text, Number, Op, LParen, RParen, End } type;
  QString text;
};

std::vector<Token> Tokenize(const QString& s) {
  std::vector<Token> out;
  int i = 0;
  const int n = s.size();
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) { ++i; continue; }
    if (c == u'(') { out.push_back({Token::LParen, "("}); ++i; continue; }
    if (c == u')') { out.push_back({Token::RParen, ")"}); ++i; continue; }
    if (c == u'\'') {
      QString text;
      ++i;
      for (;;) {
        if (i >= n) throw FilterError("unterminated text in filter");
        if (s[i] == u'\'') {
          if (i + 1 < n && s[i + 1] == u'\'') { text += u'\''; i += 2; continue; }
          ++i;
          break;
        }
        text += s[i++];
      }
      out.push_back({Token::Text, text});
      continue;
    }
    if (c == u'=') { out.push_back({Token::Op, "="}); ++i; continue; }
    if (c == u'<' || c == u'>' || c == u'!') {
      QString op(c);
      if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) op += s[i + 1];
      if (op == "!") throw FilterError("bad operator in filter");
      i += op.size();
      if (op == "!=") op = "<>";
      out.push_back({Token::Op, op});
      continue;
    }
    if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s[i + 1].isDigit())) {
      int j = i + 1;
      while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
      out.push_back({Token::Number, s.mid(i, j - i)});
      i = j;
      continue;
    }
    if (c.isLetter() || c == u'_') {
      int j = i + 1;
      while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'.')) ++j;
      out.push_back({Token::Ident, s.mid(i, j - i)});
      i = j;
      continue;
    }
    throw FilterError("unexpected character in filter");
  }
  out.push_back({Token::End, {}});
  return out;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> t) : t_(std::move(t)) {}

  std::shared_ptr<const FilterExpr::Node> Parse() {
    auto n = ParseOr();
    if (t_[p_].type != Token::End) throw FilterError("unexpected text after filter");
    return n;
  }

 private:
  bool IsWord(const char* w) const {
    return t_[p_].type == Token::Ident && t_[p_].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }

  std::shared_ptr<const FilterExpr::Node> Join(FilterExpr::Node::Kind k, std::shared_ptr<const FilterExpr::Node> l,
                                               std::shared_ptr<const FilterExpr::Node> r) {
    auto n = std::make_shared<FilterExpr::Node>();
    n->kind = k;
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
  }

  std::shared_ptr<const FilterExpr::Node> ParseOr() {
    auto l = ParseAnd();
    while (IsWord("or")) { ++p_; l = Join(FilterExpr::Node::Or, l, ParseAnd()); }
    return l;
  }

  std::shared_ptr<const FilterExpr::Node> ParseAnd() {
    auto l = ParsePrimary();
    while (IsWord("and")) { ++p_; l = Join(FilterExpr::Node::And, l, ParsePrimary()); }
    return l;
  }

  std::shared_ptr<const FilterExpr::Node> ParsePrimary() {
    if (t_[p_].type == Token::LParen) {
      ++p_;
      auto n = ParseOr();
      if (t_[p_].type != Token::RParen) throw FilterError("missing ) in filter");
      ++p_;
      return n;
    }
    if (t_[p_].type != Token::Ident) throw FilterError("field name expected in filter");
    auto n = std::make_shared<FilterExpr::Node>();
    n->field = t_[p_++].text;
    if (IsWord("like")) {
      n->op = "like";
      ++p_;
    } else if (t_[p_].type == Token::Op) {
      n->op = t_[p_++].text;
    } else {
      throw FilterError("operator expected in filter");
    }
    const Token& v = t_[p_];
    if (v.type == Token::Text) n->value = v.text;
    else if (v.type == Token::Number) n->value = v.text.toDouble();
    else throw FilterError("value expected in filter");
    if (n->op == "like") n->like = LikePattern(n->value.toString());
    ++p_;
    return n;
  }

  std::vector<Token> t_;
  size_t p_ = 0;
};

bool IsNumeric(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

QString AsText(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString("dd.MM.yyyy");
  return v.toString();
}

bool Compare(const FilterExpr::Node& n, const QVariant& field) {
  if (n.op == "like") return !field.isNull() && LikeCharacters(LikePattern(AsText(field)), n.like);
  int cmp;
  if (field.isNull()) {
    // A null field equals nothing and differs from everything.
    return n.op == "<>";
  }
  bool numeric = n.value.typeId() == QMetaType::Double;
  if (numeric && !IsNumeric(field)) {
    bool ok = false;
    double d = AsText(field).trimmed().toDouble(&ok);
    if (!ok) return n.op == "<>";
    cmp = d < n.value.toDouble() ? -1 : d > n.value.toDouble() ? 1 : 0;
  } else if (numeric || IsNumeric(field)) {
    bool ok = true;
    double rhs = numeric ? n.value.toDouble() : n.value.toString().trimmed().toDouble(&ok);
    if (!ok) return n.op == "<>";
    double lhs = field.toDouble();
    cmp = lhs < rhs ? -1 : lhs > rhs ? 1 : 0;
  } else {
    cmp = QString::compare(AsText(field), n.value.toString(), Qt::CaseInsensitive);
  }
  if (n.op == "=") return cmp == 0;
  if (n.op == "<>") return cmp != 0;
  if (n.op == "<") return cmp < 0;
  if (n.op == ">") return cmp > 0;
  if (n.op == "<=") return cmp <= 0;
  return cmp >= 0;
}

bool Eval(const FilterExpr::Node& n, const FilterExpr::FieldReader& field) {
  switch (n.kind) {
    case FilterExpr::Node::And: return Eval(*n.left, field) && Eval(*n.right, field);
    case FilterExpr::Node::Or: return Eval(*n.left, field) || Eval(*n.right, field);
    case FilterExpr::Node::Compare: return Compare(n, field(n.field));
  }
  return false;
}

}  // namespace

FilterExpr FilterExpr::Parse(const QString& text) {
  FilterExpr f;
  if (text.trimmed().isEmpty()) return f;
  f.root_ = Parser(Tokenize(text)).Parse();
  return f;
}

bool FilterExpr::Matches(const FieldReader& field) const { return !root_ || Eval(*root_, field); }

namespace {
QString LikeFilter(const QString& field, const QString& pattern) {
  QString quoted = pattern;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return field + QLatin1String(" like '") + quoted + QLatin1Char('\'');
}
}  // namespace

QString StartsWithFilter(const QString& field, const QString& text) {
  return LikeFilter(field, text + QLatin1Char('%'));
}

QString ContainsFilter(const QString& field, const QString& text) {
  return LikeFilter(field, QLatin1Char('%') + text + QLatin1Char('%'));
}

bool LikeMatch(const QString& value, const QString& pattern) {
  return LikeCharacters(LikePattern(value), LikePattern(pattern));
}

}  // namespace platform
