#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestfall {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(TextTest, TrimTakesWhiteSpaceOffBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},
      {"  12 ", "12"},
      {"a b", "a b"},
      {"\tkey = value\r", "key = value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Trim(c.text), c.trimmed);
  }
}

TEST(TextTest, SplitKeepsEveryPieceBetweenSeparators) {
  struct Case {
    std::string_view text;
    char separator;
    Pieces pieces;
  };
  const Case cases[] = {
      {"", ',', {""}},
      {"1:3", ':', {"1", "3"}},
      {"1:3,2:1", ',', {"1:3", "2:1"}},
      {"a  b", ' ', {"a", "", "b"}},
      {",", ',', {"", ""}},
      {"key=", '=', {"key", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Split(c.text, c.separator), c.pieces);
  }
}

TEST(TextTest, SplitLinesTakesEveryKindOfLineBreak) {
  struct Case {
    std::string_view text;
    Pieces lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\rtwo", {"one", "two"}},
      {"one\n\ntwo", {"one", "", "two"}},
      {"one\n\r", {"one", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(TextTest, ParseIntReadsOnlyAWholeDecimalInteger) {
  struct Case {
    std::string_view text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5x", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseInt(c.text), c.value);
  }
}

// Scripted input reads pixel positions as floats; the reader must take exactly the decimal forms
// and turn away what a lenient C parser would also swallow.
TEST(TextTest, ParseNumberReadsOnlyAWholeDecimalFloat) {
  struct Case {
    std::string_view text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"0", 0.0f},
      {"270", 270.0f},
      {"-12.5", -12.5f},
      {".5", 0.5f},
      {"1e3", 1000.0f},
      {"2.5E-1", 0.25f},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5px", std::nullopt},
      {"0x10", std::nullopt},
      {"1e", std::nullopt},
      {"1e39", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseNumber<float>(c.text), c.value);
  }
}

TEST(TextTest, ZeroPaddedFillsToTheDigitsAndNeverCuts) {
  struct Case {
    int value;
    int digits;
    std::string text;
  };
  const Case cases[] = {
      {7, 3, "007"}, {25, 3, "025"}, {0, 2, "00"}, {59, 2, "59"}, {123, 2, "123"}, {-5, 3, "-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZeroPadded(c.value, c.digits), c.text);
  }
}

}  // namespace
}  // namespace nestfall
