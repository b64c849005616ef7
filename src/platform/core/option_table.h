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

/// A manual page in roff, written from its top down.
class RoffPage {
 public:
  /// The title line: the page's name and section, the release's date and the program's version.
  RoffPage(std::string_view name, int section, std::string_view date, std::string_view version,
           std::string_view manual);

  /// A line of roff as it stands.
  void Line(std::string_view roff) {
    text_ += roff;
    text_ += '\n';
  }
  /// A paragraph of plain text.
  void Paragraph(std::string_view text);
  /// An entry: its term in roff, then its plain text indented.
  void Entry(std::string_view term, std::string_view text);
  /// An entry of each option of the table.
  void Options(const std::vector<OptionHelp>& options) { text_ += RoffOptions(options); }

  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace nestfall
