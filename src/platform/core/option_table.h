#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nestfall {

/// One option of a program's command line, as its --help and its manual page show it: both are
/// written from one table of these, so that they list the same options.
struct OptionHelp {
  std::string name;      // "--frames"
  std::string argument;  // "N", or empty for a switch
  std::string text;      // what it does, starting in lower case, without a full stop
};

/// The table as --help lists it: each option with its argument, then its text from `column` on
/// (one space after the option when it is wider), broken at spaces into lines of at most `width`
/// characters that go on at `column`; `width` 0 breaks nothing.
[[nodiscard]] std::string OptionsHelpText(const std::vector<OptionHelp>& options,
                                          std::size_t column, std::size_t width = 0);

/// `text` made safe for a roff line: backslashes and hyphens escaped, and a leading dot or
/// apostrophe kept from reading as a request.
[[nodiscard]] std::string RoffText(std::string_view text);

/// The table as a manual page's entries (".TP", the option in bold and its argument in italics,
/// then its text).
[[nodiscard]] std::string RoffOptions(const std::vector<OptionHelp>& options);

}  // namespace nestfall
