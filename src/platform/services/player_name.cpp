/*
 * Trims a player's name, decodes it and checks it, giving back the trimmed bytes or nothing.
 * Decoding to code points comes first, so that the length limit counts code points rather than
 * bytes and each one is classed whole. Nothing is normalised: an accented letter written as a
 * letter plus a combining mark counts as two.
 */
#include "platform/services/player_name.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

namespace nestfall {
namespace {

/// The code points of `text`, or nothing when it is not well-formed UTF-8 (overlong forms,
/// surrogates and values past U+10FFFF included).
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, point = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    // Keeps the reads below inside the text: a three-byte lead at 0 in a text of two bytes gives 0
    // + 2 >= 2 and is refused.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte brings six bits: C3 A9 starts as 0x03, then 0x03 << 6 | 0x29 =
      // 0xE9.
      point = point << 6 | (next & 0x3F);
    }
    // `least` catches the overlong forms: C0 80 decodes to 0, below 0x80.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return std::nullopt;
    }
    points.push_back(point);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return points;
}

/// Letters and digits of every script, as the C library's Unicode tables tell them.
bool LetterOrDigit(char32_t point) {
  // Made once, on the first call, and kept for the whole run, so the answer doesn't hang on the
  // process's own locale.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (point < 0x80) {
    return (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') ||
           (point >= '0' && point <= '9');
  }
  // Without that locale only ASCII letters and digits pass.
  if (!unicode) return false;
  return iswalnum_l(static_cast<wint_t>(point), unicode) != 0;
}

}  // namespace

std::optional<std::string> PlayerName(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto points = CodePoints(text);
  if (!points || points->empty() || points->size() > kLongestPlayerName) return std::nullopt;
  for (const char32_t point : *points) {
    if (point != ' ' && point != '-' && point != '_' && !LetterOrDigit(point)) return std::nullopt;
  }
  return std::string(text);
}

}  // namespace nestfall
