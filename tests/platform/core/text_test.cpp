/*
 * Pins down the text helpers with tables of input and expected output: trimming, splitting, number
 * parsing, zero padding and two ways of making text fit on one line. Each test loops over its
 * table and names the failing row through a trace or a message. The rows at the edges matter most,
 * since they fix what happens to empty, malformed, overflowing or badly encoded text.
 */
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
  // There is one piece more than there are separators, so empty text still gives one empty piece
  // and a lone comma gives two.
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
  // A break ends a line instead of separating two, so a final break adds no empty line and empty
  // text has no lines. "\r\n" is one break, but "\n\r" is two, which leaves an empty second line.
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
  // Out-of-range text gives no value instead of a clamped one. The smallest int is written as a
  // subtraction because 2147483648 does not fit an int before the minus sign is applied.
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
  // The largest float is about 3.4e38, so 1e39 must be refused although a double could hold it;
  // 1e999 is too big for a double as well.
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
      {"1e50", std::nullopt},
      {"1,5", std::nullopt},
      {"abc", std::nullopt},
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
  // A minus sign takes one of the places, so -5 padded to 3 is "-05", not "-005".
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

namespace nestfall {
namespace {

TEST(TextTest, PrintableKeepsTextOnOneReadableLine) {
  struct Case {
    std::string_view text;
    std::size_t limit;
    const char* shown;
  };
  // The row with an embedded zero byte gives its length of 9, since a view built from the bare
  // literal would end at that byte. Bytes that are not valid UTF-8 are shown one by one as hex,
  // including overlong forms, surrogates and values past U+10FFFF. The limit does not count the
  // added dots: 6 keeps "a long" and then appends "...".
  const Case cases[] = {
      {"plain text", std::string_view::npos, "plain text"},
      {"two\nlines\ttabbed", std::string_view::npos, "two\\nlines\\ttabbed"},
      {std::string_view("nul\0bell\a", 9), std::string_view::npos, "nul\\x00bell\\x07"},
      {"caf\xc3\xa9 \xe2\x80\xa6", std::string_view::npos, "caf\xc3\xa9 \xe2\x80\xa6"},
      {"bad \xff and cut \xc3", std::string_view::npos, "bad \\xff and cut \\xc3"},
      {"overlong \xc0\xaf surrogate \xed\xa0\x80", std::string_view::npos,
       "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80"},
      {"beyond \xf4\x90\x80\x80", std::string_view::npos, "beyond \\xf4\\x90\\x80\\x80"},
      {"a long name", 6, "a long..."},
      {"short", 5, "short"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printable(c.text, c.limit), c.shown) << c.shown;
    // Printing twice must change nothing, so a backslash already in the text may not be escaped
    // again.
    EXPECT_EQ(Printable(Printable(c.text, c.limit)), Printable(c.text, c.limit)) << c.shown;
  }
}

TEST(TextTest, OneLineCutsToTheCharactersThatFit) {
  struct Case {
    std::string_view text;
    const char* line;
  };
  // The limit of 10 counts characters, not bytes, and includes the ellipsis: eleven two-byte
  // letters become nine plus the ellipsis. A bad byte turns into the replacement character.
  const Case cases[] = {
      {"Ann", "Ann"},
      {"ten chars!", "ten chars!"},
      {"eleven char", "eleven ch\xe2\x80\xa6"},
      {"two\nlines", "two lines"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xe2\x80\xa6"},
      {"bad\xff", "bad\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(OneLine(c.text, 10), c.line) << c.line;
}

}  // namespace
}  // namespace nestfall
