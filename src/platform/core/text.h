#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nestfall {

// The platform's text helpers. Every view they return points into the text they were given and
// is valid while that text is.

/// `text` without the white space at its ends: spaces, tabs, line feeds, vertical tabs, form
/// feeds and carriage returns.
[[nodiscard]] std::string_view Trim(std::string_view text);

/// The pieces of `text` between the separators: n separators give n + 1 pieces, empty pieces
/// included, so an empty text gives one empty piece.
[[nodiscard]] std::vector<std::string_view> Split(std::string_view text, char separator);

/// The lines of `text`: each ends with a line feed, a carriage return or both; a break after the
/// last line does not start another one.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text);

/// The whole of `text` as a decimal 32-bit integer with an optional minus sign; none when the text
/// holds anything else (white space, a plus sign) or the value does not fit.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);

/// The whole of `text` as a decimal floating-point number: digits with an optional sign, point
/// and exponent, or "inf" or "nan"; none when anything else is there or the value does not fit.
[[nodiscard]] std::optional<double> ParseDecimal(std::string_view text);

/// The whole of `text` as a number of type Number, as std::from_chars reads it; none when anything
/// else is there or the value does not fit.
template <class Number>
[[nodiscard]] std::optional<Number> ParseNumber(std::string_view text) {
  if constexpr (std::is_floating_point_v<Number>) {
    // Floating-point from_chars is missing from some standard libraries the game is built with.
    const std::optional<double> value = ParseDecimal(text);
    if (!value) return std::nullopt;
    if (std::isfinite(*value) && std::abs(*value) > std::numeric_limits<Number>::max()) {
      return std::nullopt;
    }
    return static_cast<Number>(*value);
  } else {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
  }
}

/// ParseNumber into `out`, which is left alone when the text is not such a number.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  const std::optional<Number> value = ParseNumber<Number>(text);
  if (value) out = *value;
  return value.has_value();
}

/// The length in bytes of the UTF-8 character that starts at text[at]; 0 when the bytes there
/// are not one (a stray continuation byte, an overlong form, a surrogate, a value beyond
/// U+10FFFF, a character cut off by the end of the text).
[[nodiscard]] std::size_t Utf8CharLength(std::string_view text, std::size_t at);

/// `text` fit for one line of a message: control bytes and bytes that are not UTF-8 are written
/// as \xNN (a line feed as \n, a tab as \t), and after `limit` bytes of the text the rest is
/// replaced by "...".
[[nodiscard]] std::string Printable(std::string_view text,
                                    std::size_t limit = std::string_view::npos);

/// `text` as one line of at most `characters` characters for the screen: line breaks and other
/// control bytes become spaces, bytes that are not UTF-8 become U+FFFD, and a longer text is cut
/// and ends with "…".
[[nodiscard]] std::string OneLine(std::string_view text, std::size_t characters);

/// `value` in decimal, padded with leading zeros to at least `digits` characters.
[[nodiscard]] std::string ZeroPadded(int value, int digits);

}  // namespace nestfall
