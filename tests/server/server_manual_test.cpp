/*
 * Checks the server's option table against the code that reads options and against the help and
 * manual texts. One test feeds each row of ServerOptionTable() to ReadServerOptions with a sample
 * argument, the other looks for each row in the output of ServerHelp() and ServerManPage(). Both
 * loop over the table itself, so a new row is tested without being named here.
 */
#include "server_manual.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "server_options.h"

namespace nestfall::server {
namespace {

// A value each option with an argument accepts, by the placeholder the table shows.
std::string SampleFor(const OptionHelp& option) {
  // The choice goes by placeholder, not by option name. One that is not listed gets
  // /tmp/some-file, so a new kind of argument with another form needs its own branch.
  if (option.argument == "N" || option.argument == "MIB") return "4";
  if (option.argument == "HOST:PORT") return "127.0.0.1:0";
  if (option.argument == "sqlite:PATH") return "sqlite:/tmp/board.sqlite3";
  if (option.argument == "PATH") return NESTFALL_BINARY;
  return option.argument == "ORIGIN" ? "https://play.example" : "/tmp/some-file";
}

TEST(ServerManualTest, EveryOptionInTheTableIsOneTheServerTakes) {
  for (const OptionHelp& option : ServerOptionTable()) {
    SCOPED_TRACE(option.name + " " + option.argument);
    std::vector<std::string> words{option.name};
    if (!option.argument.empty()) words.push_back(SampleFor(option));
    // The certificate and its key go together.
    if (option.name == "--cert") words.insert(words.end(), {"--key", "/tmp/some-key"});
    if (option.name == "--key") words.insert(words.end(), {"--cert", "/tmp/some-cert"});
    words.insert(words.end(), {"--game", NESTFALL_BINARY});
    const auto read = ReadServerOptions(words, "nestfall-server");
    // The message after << is evaluated only on failure, when read holds the error string; on
    // success std::get<std::string> would throw.
    EXPECT_TRUE(std::holds_alternative<ServerOptions>(read)) << std::get<std::string>(read);
  }
}

TEST(ServerManualTest, HelpAndManualPageListTheSameOptions) {
  const std::string help = ServerHelp();
  const std::string page = ServerManPage("1.2.3", "2027-01-02");
  // Searching backwards from position 0 can match only at the very start, so 0 means the page
  // begins with this header.
  EXPECT_EQ(page.rfind(".TH NESTFALL\\-SERVER 8 \"2027-01-02\" \"nestfall 1.2.3\"", 0), 0u) << page;
  EXPECT_EQ(help.rfind("Usage: nestfall-server [options]\n", 0), 0u) << help;
  for (const OptionHelp& option : ServerOptionTable()) {
    SCOPED_TRACE(option.name);
    EXPECT_NE(
        help.find("  " + option.name + (option.argument.empty() ? "" : " " + option.argument)),
        std::string::npos);
    // --help breaks long texts over lines; every word of the text is there, in order.
    std::size_t at = help.find(option.name);
    for (std::size_t start = 0; start < option.text.size();) {
      // The last word has no space after it, so min turns npos into the text's size. For "Show
      // help" the words end at 4 and 9, and start goes 0, 5, 10, which ends the loop.
      const std::size_t end = std::min(option.text.find(' ', start), option.text.size());
      at = help.find(option.text.substr(start, end - start), at);
      EXPECT_NE(at, std::string::npos) << option.text.substr(start, end - start);
      start = end + 1;
    }
    EXPECT_NE(page.find("\\fB" + RoffText(option.name) + "\\fR"), std::string::npos);
    EXPECT_NE(page.find(RoffText(option.text)), std::string::npos);
  }
}

}  // namespace
}  // namespace nestfall::server
