/*
 * Checks the text that Json writes for strings with quotes, control characters and broken UTF-8.
 * Each dump is compared in full and then walked character by character to confirm its encoding.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/text.h"

namespace nestfall {
namespace {

// Steps by the length of each character; a length of 0 marks an invalid one. Empty text passes.
bool IsUtf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// Whatever a name or a value holds, the dump is valid JSON in valid UTF-8.
TEST(JsonTest, EveryTextDumpsEscapedAndInValidUtf8) {
  struct Case {
    std::string text;
    std::string dumped;
  };
  // Broken input gives one replacement per bad byte: the cut sequence has two and the surrogate
  // three.
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"quote \" and backslash \\", R"("quote \" and backslash \\")"},
      {"line\nbreak\ttab\x01", R"("line\nbreak\ttab\u0001")"},
      {"caf\xc3\xa9 \xf0\x9f\xa5\x9a", "\"caf\xc3\xa9 \xf0\x9f\xa5\x9a\""},
      {"bad \xff byte", R"("bad \ufffd byte")"},
      {"cut \xe2\x80", R"("cut \ufffd\ufffd")"},
      {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
  };
  for (const Case& c : cases) {
    const std::string dumped = Json(c.text).Dump();
    // Dump ends its output with a newline.
    EXPECT_EQ(dumped, c.dumped + "\n");
    EXPECT_TRUE(IsUtf8(dumped)) << c.dumped;
  }
}

}  // namespace
}  // namespace nestfall
