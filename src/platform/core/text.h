#pragma once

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

/// The whole of `text` as a decimal floating-point number (digits, an optional minus sign, point
/// and exponent); none for anything else, such as white space, a plus sign or hexadecimal.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

/// The whole of `text` as a number of type Number, as std::from_chars reads it; none when anything
/// else is there or the value does not fit.
template <class Number>
[[nodiscard]] std::optional<Number> ParseNumber(std::string_view text) {
  if constexpr (std::is_floating_point_v<Number>) {
    const std::optional<double> value = ParseDouble(text);
    if (!value || std::abs(*value) > std::numeric_limits<Number>::max()) return std::nullopt;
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

/// `value` in decimal, padded with leading zeros to at least `digits` characters.
[[nodiscard]] std::string ZeroPadded(int value, int digits);

}  // namespace nestfall
