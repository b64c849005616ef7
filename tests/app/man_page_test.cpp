/*
 * Checks that the option table, the command line parser, the help text and the manual page agree.
 * The tests walk `CommandLineOptions()`, so a new table entry is covered without an edit here,
 * unless its argument needs a new sample in `SampleFor`.
 */
#include "app/man_page.h"

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace nestfall {
namespace {

// A value each option with an argument accepts, by the placeholder the table shows.
std::string SampleFor(const std::string& argument) {
  if (argument == "N" || argument == "I") return "1";
  if (argument == "WxH") return "540x960";
  if (argument == "URL") return "http://127.0.0.1:8080";
  // Any other placeholder gets a plain word, so an option that wants a number or another fixed
  // form needs its own line above.
  return "some-file";
}

TEST(ManPageTest, EveryOptionInTheTableIsOneTheCommandLineTakes) {
  for (const OptionHelp& option : CommandLineOptions()) {
    SCOPED_TRACE(option.name);
    std::vector<std::string> arguments{option.name};
    if (!option.argument.empty()) arguments.push_back(SampleFor(option.argument));
    const auto parsed = ParseCommandLine(arguments);
    // The message is only evaluated on failure, so `std::get` does not throw when the parse gave a
    // `CommandLine`.
    EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
  }
}

TEST(ManPageTest, HelpAndManualPageListTheSameOptions) {
  const std::string help = CommandLineHelp();
  const std::string page = ManPage("1.2.3", "2027-01-02");
  // `rfind` from position 0 can match only at the start, so the header must open the page.
  EXPECT_EQ(page.rfind(".TH NESTFALL 6 \"2027-01-02\" \"nestfall 1.2.3\"", 0), 0u) << page;
  for (const OptionHelp& option : CommandLineOptions()) {
    SCOPED_TRACE(option.name);
    EXPECT_NE(help.find("  " + option.name), std::string::npos);
    EXPECT_NE(help.find(option.text), std::string::npos);
    // The page holds escaped text: "--data-dir" has to be looked up as "\-\-data\-dir".
    EXPECT_NE(page.find("\\fB" + RoffText(option.name) + "\\fR"), std::string::npos);
    EXPECT_NE(page.find(RoffText(option.text)), std::string::npos);
  }
}

TEST(ManPageTest, RoffTextKeepsWordsFromReadingAsRequests) {
  struct Case {
    const char* text;
    const char* roff;
  };
  // A dot or an apostrophe starts a request only at the beginning of a line, so "mid.dot" stays as
  // it is.
  const Case cases[] = {
      {"plain words", "plain words"},
      {"--data-dir", "\\-\\-data\\-dir"},
      {".hidden", "\\&.hidden"},
      {"'quoted", "\\&'quoted"},
      {"a\\b", "a\\eb"},
      {"mid.dot", "mid.dot"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
}

}  // namespace
}  // namespace nestfall
