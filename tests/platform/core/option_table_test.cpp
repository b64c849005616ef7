/*
 * Checks the two texts made from option tables: the plain help and the roff entries of a manual
 * page. Both compare whole strings, so spaces and line ends count.
 */
#include "platform/core/option_table.h"

#include <gtest/gtest.h>

namespace nestfall {
namespace {

TEST(OptionTableTest, HelpLinesKeepTheirColumnAndWidth) {
  struct Case {
    const char* what;
    OptionHelp option;
    std::size_t width;
    const char* help;
  };
  // The text starts at column 12, so a width of 24 leaves 12 characters a line: "one two" takes 7,
  // and " three" would make it 13. A width of 0 turns breaking off.
  const Case cases[] = {
      {"a switch", {"--fast", "", "run fast"}, 0, "  --fast    run fast\n"},
      {"an option and its argument", {"--seed", "N", "seed it"}, 0, "  --seed N  seed it\n"},
      {"wider than the column: one space",
       {"--screenshot", "FILE.png", "save it"},
       0,
       "  --screenshot FILE.png save it\n"},
      {"no width: never broken",
       {"--a", "", "one two three four five six"},
       0,
       "  --a       one two three four five six\n"},
      {"broken at spaces, going on at the column",
       {"--a", "", "one two three four five six"},
       24,
       "  --a       one two\n"
       "            three four\n"
       "            five six\n"},
      {"a word longer than the room goes whole",
       {"--a", "", "a-very-long-word end"},
       16,
       "  --a       a-very-long-word\n"
       "            end\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionsHelpText({c.option}, 12, c.width), c.help) << c.what;
  }
}

TEST(OptionTableTest, ManualEntriesSetTheOptionInBoldAndItsArgumentInItalics) {
  // Hyphens are escaped so that roff prints them as minus signs. A line starting with a dot would
  // be read as a request, so "\&" goes before it.
  EXPECT_EQ(RoffOptions({{"--data-dir", "DIR", "keep progress in DIR"}, {"--fast", "", ".dot"}}),
            ".TP\n\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR\nkeep progress in DIR\n"
            ".TP\n\\fB\\-\\-fast\\fR\n\\&.dot\n");
}

}  // namespace
}  // namespace nestfall
