/*
 * Checks FilterExpr, which parses a window's filter text and judges rows through a lookup
 * function. It also checks LikeMatch, the pattern engine behind "like", and the StartsWithFilter
 * and ContainsFilter builders that quote user text into filters. Like matching is tested by
 * hand-picked cases, against a regular expression on every short input, and on a pattern that
 * would be slow if % were handled by backtracking.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "platform/db_error.h"
#include "platform/filter.h"

using platform::FilterExpr;

namespace {

// The field name is lowercased before the lookup, so row keys must be lowercase. A missing key
// gives an invalid QVariant.
bool Match(const QString& filter, const QMap<QString, QVariant>& row) {
  return FilterExpr::Parse(filter).Matches([&](const QString& f) { return row.value(f.toLower()); });
}

}  // namespace

TEST(Filter, WindowFilterTexts) {
  const QMap<QString, QVariant> ivanov{{"fio", "Иванов И.И."}, {"naimen", 0}, {"v_id", 3},
                                       {"id_level", 2}, {"b_excluded", 0}, {"marka", "КП-120"}};
  struct Case {
    const char* filter;
    bool expected;
  } cases[] = {
      {"fio like 'Ив%'", true},
      {"fio like 'ив%'", true},  // letter case does not matter, Cyrillic included
      {"fio like 'Пет%'", false},
      {"naimen=0", true},
      {"naimen=1", false},
      {"v_id=2 or v_id=3", true},
      {"v_id=2 or v_id=4", false},
      {"id_level=2 and b_excluded=0", true},
      {"id_level=2 and b_excluded=1", false},
      {"marka like '%12%'", true},
      {"marka like '%13%'", false},
      {"id=3", false},
      {"(v_id=2 or v_id=3) and naimen<>0", false},
      {"fio = 'иванов и.и.'", true},
      {"marka like 'КП-1_0'", true},
  };
  for (const Case& c : cases) {
    QMap<QString, QVariant> row = ivanov;
    // "id" is 7, so "id=3" fails on the value, not on a missing field.
    row["id"] = 7;
    EXPECT_EQ(Match(QString::fromUtf8(c.filter), row), c.expected) << c.filter;
  }
}

// A doubled quote inside a literal is one quote, and StartsWithFilter doubles the user's quote and
// adds "%".
TEST(Filter, QuotesAndNullsAndErrors) {
  EXPECT_TRUE(Match("fio like 'Д''Арт%'", {{"fio", "Д'Артаньян А.А."}}));
  EXPECT_EQ(platform::StartsWithFilter("fio", "Д'А"), "fio like 'Д''А%'");
  EXPECT_TRUE(Match(platform::StartsWithFilter("fio", "Д'"), {{"fio", "Д'Артаньян А.А."}}));
  // A null value fails "like '%'" yet passes "<> 'x'".
  EXPECT_FALSE(Match("fio like '%'", {{"fio", QVariant()}}));
  EXPECT_TRUE(Match("fio <> 'x'", {{"fio", QVariant()}}));
  // Blank text parses to an empty expression. An unfinished like, an unclosed quote or an
  // unbalanced parenthesis throws EProgramError.
  EXPECT_TRUE(FilterExpr::Parse("  ").Empty());
  EXPECT_THROW(FilterExpr::Parse("fio like"), platform::EProgramError);
  EXPECT_THROW(FilterExpr::Parse("fio = 'open"), platform::EProgramError);
  EXPECT_THROW(FilterExpr::Parse("(id=1"), platform::EProgramError);
}

// "%" matches any run, including an empty one, and "_" matches exactly one character. Case is
// ignored, and a "%" inside the value is an ordinary character.
TEST(Filter, LikeMatchesAnyRunWithPercentAndOneCharacterWithUnderscore) {
  struct Case {
    const char* value;
    const char* pattern;
    bool expected;
  } cases[] = {
      {"КП-120", "%12%", true},         {"КП-120", "кп%", true},        {"кп-120", "КП-1_0", true},
      {"КП-120", "КП-1_", false},       {"КП-120", "%", true},          {"", "%", true},
      {"", "", true},                   {"a", "", false},               {"", "_", false},
      {"abc", "a%c", true},             {"abc", "a%b", false},          {"abcbc", "%bc", true},
      {"abcbd", "%bc", false},          {"aXbXc", "a%b%c", true},       {"ab", "a%%b", true},
      {"mississippi", "m%iss%ppi", true}, {"mississippi", "%iss%iss%iss%", false},
      {"Ёлка", "ё%", true},            {"Д'Арт", "д'%", true},        {"abc", "ABC", true},
      {"abc", "_b_", true},             {"abc", "_b", false},           {"ab%c", "ab%", true},
      // A character outside the Basic Multilingual Plane is one character.
      {"😀 смайл", "_ смайл", true},    {"😀", "__", false},           {"а😀б", "%😀%", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::LikeMatch(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.expected)
        << c.value << " like " << c.pattern;
}

TEST(Filter, LikeAgreesWithARegularExpressionOnEveryShortValueAndPattern) {
  // All values of up to five letters a, b against all patterns of up to four of a, b, %, _.
  const auto all = [](const QString& letters, int longest) {
    // The list grows while it is walked, so each word is extended by every letter until it reaches
    // the longest length. For "ab" with 5 that gives 1+2+4+8+16+32 = 63 values, and for "ab%_"
    // with 4 it gives 341 patterns.
    QStringList words{QString()};
    for (qsizetype from = 0; from < words.size(); ++from)
      if (words[from].size() < longest)
        for (QChar c : letters) words << words[from] + c;
    return words;
  };
  const QStringList values = all("ab", 5);
  for (const QString& pattern : all("ab%_", 4)) {
    QString re = pattern;
    // a and b are no regex metacharacters, so only % and _ need translating. anchoredPattern makes
    // the match cover the whole value, as like does.
    re.replace('%', ".*").replace('_', ".");
    const QRegularExpression expected(QRegularExpression::anchoredPattern(re));
    for (const QString& value : values)
      ASSERT_EQ(platform::LikeMatch(value, pattern), expected.match(value).hasMatch())
          << value.toStdString() << " like " << pattern.toStdString();
  }
}

TEST(Filter, LikeWithManyPercentGroupsAgainstALongTextAnswersAtOnce) {
  // Each % used to try every split of the rest of the text: ten groups took seconds, more
  // froze the program.
  const QString text = QStringLiteral("а").repeated(3000);
  // Twelve "%а" groups, then "%б%". The text has no б, so the answer is false. Adding "Б" makes it
  // true, because case is ignored.
  const QString pattern = QStringLiteral("%а").repeated(12) + QStringLiteral("%б%");
  EXPECT_FALSE(platform::LikeMatch(text, pattern));
  EXPECT_TRUE(platform::LikeMatch(text + QStringLiteral("Б"), pattern));
  // The same pattern wrapped by ContainsFilter must work through the parsed filter as well: a long
  // run of а gives false, and a short run ending in б gives true.
  const QString filter = platform::ContainsFilter(QStringLiteral("marka"), pattern);
  EXPECT_FALSE(Match(filter, {{"marka", text}}));
  EXPECT_TRUE(Match(filter, {{"marka", QStringLiteral("ааааааааааааб")}}));
}
