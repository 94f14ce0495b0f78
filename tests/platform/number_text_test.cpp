/*
 * Checks the platform number-text helpers against tables of cases. FixedText turns a double into
 * text with a given decimal character and a range of decimal places. ParseDecimal reads plain
 * digits with at most one point or comma, and ParseWholeNumber reads ASCII digits into an unsigned
 * 64-bit value that saturates instead of failing. Each row runs through the helper, and the input
 * is streamed after the assertion so a failing case names itself.
 */
#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "tests/support/app_fixture.h"

// The expected texts show rounding to maxDecimals and padding with zeros only up to minDecimals:
// 1.2346 at 2..3 places is "1,235", but 2 at 0..4 places is "2". A negative value that rounds to
// zero, -0.00001 at two places, shows no minus sign.
TEST(FixedText, PlacesRoundingSignAndSeparator) {
  struct Case {
    double value;
    int minDecimals, maxDecimals;
    QChar point;
    const char* text;
  } cases[] = {
      {0.161, 0, 4, '.', "0.161"},
      {0.95 * 1.5, 0, 4, '.', "1.425"},       // 1.4249999999999998 as a double
      {0.95 * 2 * 1.5, 0, 4, '.', "2.85"},
      {2, 0, 4, '.', "2"},
      {1.2, 2, 3, ',', "1,20"},
      {1.2346, 2, 3, ',', "1,235"},
      {1234567.891, 2, 2, ',', "1234567,89"},  // no group separator, no exponent
      {1e-7, 0, 4, '.', "0"},
      {-0.00001, 2, 2, ',', "0,00"},
      {-10.5, 0, 4, '.', "-10.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::FixedText(c.value, c.minDecimals, c.maxDecimals, c.point), c.text) << c.value;
}

// Blanks around the number and a separator with digits on only one side are accepted. A lone
// separator, a second separator, a sign, an exponent, grouping blanks, hex, inf, nan and non-ASCII
// digits are all refused.
TEST(ParseDecimal, TakesDigitsWithOnePointOrCommaOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},         {"12.", true, 12},        {"12,", true, 12},      {"1.5", true, 1.5},
      {"1,5", true, 1.5},       {".5", true, 0.5},        {",25", true, 0.25},    {" 0,95 ", true, 0.95},
      {"007", true, 7},         {"0", true, 0},           {"", false, 0},         {"   ", false, 0},
      {".", false, 0},          {",", false, 0},          {"1.2.3", false, 0},    {"1,2.3", false, 0},
      {"1..2", false, 0},       {"-1", false, 0},         {"+1", false, 0},       {"1e3", false, 0},
      {"1 000", false, 0},      {"12a", false, 0},        {"0x1F", false, 0},     {"inf", false, 0},
      {"nan", false, 0},        {"١٢", false, 0},  // digits of another script
  };
  for (const Case& c : cases) {
    // A value that no accepted case yields, so a refusal can be told apart from a write.
    double value = -1;
    EXPECT_EQ(platform::ParseDecimal(QString::fromUtf8(c.text), &value), c.ok) << c.text;
    if (c.ok) EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, -1) << c.text;  // left alone when refused
    // The overload without an output must give the same verdict as the one with it.
    EXPECT_EQ(platform::ParseDecimal(QString::fromUtf8(c.text)), c.ok) << c.text;
  }
  // So many digits that the value is no finite number.
  EXPECT_FALSE(platform::ParseDecimal(QString(400, QLatin1Char('9'))));
}

// A long run of digits still parses as long as every character is an ASCII digit. It reads as
// kMax, so overflow passes but no range that ends below kMax can take it.
TEST(ParseWholeNumber, TakesAsciiDigitsOnlyAndSaturatesWhenTheyDoNotFit) {
  // 2^64 − 1, the largest qulonglong.
  constexpr qulonglong kMax = 18446744073709551615ull;
  struct Case {
    const char* text;
    bool ok;
    qulonglong value;
  } cases[] = {
      {"0", true, 0},
      {"8", true, 8},
      {"007", true, 7},
      {" 24\t", true, 24},
      {"18446744073709551615", true, kMax},            // the largest that fits
      {"000000000000000000000000001", true, 1},         // long, but small
      {"18446744073709551616", true, kMax},             // too many: the largest, which every range refuses
      {"99999999999999999999999", true, kMax},
      {"99999999999999999999999x", false, 0},           // too long and no number
      {"", false, 0},
      {"   ", false, 0},
      {"1,5", false, 0},
      {"1.5", false, 0},
      {"-3", false, 0},
      {"+3", false, 0},
      {"2; delete", false, 0},
      {"1 000", false, 0},
      {"1e3", false, 0},
      {"0x1F", false, 0},
      {"١٢", false, 0},   // Arabic-Indic digits
      {"１２", false, 0},  // full-width digits
      {"12😀", false, 0},
  };
  for (const Case& c : cases) {
    // Only accepted cases check the value, so what a refusal leaves here is not tested.
    qulonglong value = 12345;
    EXPECT_EQ(platform::ParseWholeNumber(QString::fromUtf8(c.text), &value), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(value, c.value) << c.text;
  }
}
