/*
 * Cuts text into views, parses numbers and makes strings fit to show. The parsers give a value
 * only when the number uses up the whole text. Printable and OneLine both walk their input with
 * Utf8CharLength, whose 0 for malformed bytes lets them replace one byte and go on with the next.
 */
#include "platform/core/text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace nestfall {
namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // After the last separator end is npos, and substr clamps the oversized length to what is
    // left. "a,,b" gives "a", "" and "b".
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n' && text[at] != '\r') continue;
    lines.push_back(text.substr(start, at - start));
    // Skips the second half of a two-byte break, which would otherwise add an empty line.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `at` must be below text.size(), because the lead byte is read before any length check.
std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t value = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    value = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    value = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    value = value << 6 | (byte(i) & 0x3f);
  }
  // The lowest value that needs each length, indexed by that length. The bytes e0 80 80 decode to
  // 0, below the 0x800 where three-byte forms begin, so they are refused as overlong.
  constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLowest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
    return 0;
  }
  return length;
}

std::string Printable(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  std::size_t at = 0;
  // The limit is tested only where a character starts, so a multi-byte character that begins below
  // it is shown whole.
  while (at < text.size() && at < limit) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8CharLength(text, at);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (length == 0 || c < 0x20 || c == 0x7f) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xf];
    } else {
      shown.append(text.substr(at, length));
      at += length;
      continue;
    }
    ++at;
  }
  if (at < text.size()) shown += "...";
  return shown;
}

std::string OneLine(std::string_view text, std::size_t characters) {
  std::string line;
  std::size_t shown = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Reached only when more text follows a full line. With 3 characters allowed, "abcd" fills the
    // line with "abc", then loses the c and becomes "ab…"; "abc" itself is returned uncut.
    if (shown == characters) {
      // The last character kept makes way for the ellipsis.
      while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xc0) == 0x80) {
        line.pop_back();
      }
      if (!line.empty()) line.pop_back();
      return line + "\u2026";
    }
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8CharLength(text, at);
    if (length == 0) {
      line += "\ufffd";
      ++at;
    } else if (c < 0x20 || c == 0x7f) {
      line += ' ';
      ++at;
    } else {
      line.append(text.substr(at, length));
      at += length;
    }
    ++shown;
  }
  return line;
}

std::optional<double> ParseDecimal(std::string_view text) {
  // strtod also reads leading blanks, a plus sign and hexadecimal; none is a decimal number.
  if (text.empty() || IsWhiteSpace(text.front()) || text.front() == '+' ||
      text.find_first_of("xX") != std::string_view::npos) {
    return std::nullopt;
  }
  // strtod needs a terminating zero, which a view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // reject a good number.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
}

std::string ZeroPadded(int value, int digits) {
  // The first call only measures. The width counts the minus sign, so -5 with 3 digits gives
  // "-05".
  const int size = std::snprintf(nullptr, 0, "%0*d", digits, value);
  std::string text(static_cast<std::size_t>(size), '\0');
  std::snprintf(text.data(), text.size() + 1, "%0*d", digits, value);
  return text;
}

}  // namespace nestfall
