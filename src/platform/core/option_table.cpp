/*
 * Turns one table of options into two texts: column-aligned help, wrapped by OptionsHelpText, and
 * roff entries for a manual page. RoffText is the escape shared by RoffOptions and RoffPage. A
 * RoffPage only appends, so its calls must come in page order, after the constructor has written
 * the title line.
 */
#include "platform/core/option_table.h"

#include <algorithm>

namespace nestfall {

std::string OptionsHelpText(const std::vector<OptionHelp>& options, std::size_t column,
                            std::size_t width) {
  std::string help;
  for (const OptionHelp& option : options) {
    std::string line = "  " + option.name;
    if (!option.argument.empty()) line += " " + option.argument;
    line.resize(std::max(line.size() + 1, column), ' ');
    std::string_view rest = option.text;
    while (!rest.empty()) {
      // With column 30 and width 80 the room is 50; a width of 0 gives npos, which no text
      // exceeds, so nothing is broken.
      const std::size_t room =
          width == 0 ? std::string_view::npos : (width > line.size() ? width - line.size() : 0);
      std::size_t cut = rest.size();
      if (rest.size() > room) {
        // The space found may sit exactly at `room`, since it is dropped and the piece before it
        // still fits.
        cut = rest.rfind(' ', room);
        // A word longer than the room goes whole.
        if (cut == std::string_view::npos || cut == 0) cut = std::min(rest.find(' '), rest.size());
      }
      line += rest.substr(0, cut);
      // The last piece has no space after it, so the min keeps the removal within `rest`.
      rest.remove_prefix(std::min(rest.size(), cut + 1));
      if (!rest.empty()) {
        help += line + "\n";
        line.assign(column, ' ');
      }
    }
    help += line + "\n";
  }
  return help;
}

std::string RoffText(std::string_view text) {
  std::string out;
  // The roff escape \& prints nothing, but it stops the dot or apostrophe from being first on the
  // line.
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string RoffOptions(const std::vector<OptionHelp>& options) {
  std::string entries;
  for (const OptionHelp& option : options) {
    entries += ".TP\n\\fB" + RoffText(option.name) + "\\fR";
    if (!option.argument.empty()) entries += " \\fI" + RoffText(option.argument) + "\\fR";
    entries += "\n" + RoffText(option.text) + "\n";
  }
  return entries;
}

RoffPage::RoffPage(std::string_view name, int section, std::string_view date,
                   std::string_view version, std::string_view manual) {
  std::string upper;
  for (const char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  Line(".TH " + RoffText(upper) + " " + std::to_string(section) + " \"" + std::string(date) +
       "\" \"" + RoffText(version) + "\" \"" + RoffText(manual) + "\"");
}

void RoffPage::Paragraph(std::string_view text) {
  Line(".PP");
  Line(RoffText(text));
}

void RoffPage::Entry(std::string_view term, std::string_view text) {
  Line(".TP");
  // The term is not escaped, so the caller can put font changes in it and must escape its plain
  // parts.
  Line(term);
  Line(RoffText(text));
}

}  // namespace nestfall
