#include "puzzle/level_reader.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>

#include "board/lattice.h"

namespace nestfall {
namespace {

constexpr std::string_view kLevelFolder = "Data/Level/";
constexpr std::string_view kStar2Key = "star2_bonus";
constexpr std::string_view kStar3Key = "star3_bonus";

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

/// The lines of a text: each ends with a line feed, a carriage return or both; a break after the
/// last line does not start another one.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n' && text[at] != '\r') continue;
    lines.push_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

/// A decimal 32-bit integer with an optional sign, white space allowed at its ends.
std::optional<int> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ThreeDigits(int level) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", level);
  return digits;
}

}  // namespace

std::string LevelGridResource(int level) {
  return std::string(kLevelFolder) + "level_data_" + ThreeDigits(level);
}

std::string LevelSettingsResource(int level) {
  return std::string(kLevelFolder) + "level_" + ThreeDigits(level);
}

Vector3 PuzzleCellPosition(int row, int col) {
  const float shift = row % 2 != 0 ? kOddRowOffset : 0.0f;
  return {kColumnPitch * static_cast<float>(col) + shift, -kRowPitch * static_cast<float>(row), 0};
}

std::variant<LevelGrid, LevelFileError> ReadLevelGrid(std::string_view text,
                                                      const HasEggTemplate& hasTemplate) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return LevelFileError{1, "the wall has no rows"};

  LevelGrid grid;
  std::set<int> seen;
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const int line = row + 1;
    if (lines[row].empty()) return LevelFileError{line, "the line is empty"};
    const std::vector<std::string_view> fields = Split(lines[row], ' ');
    for (int col = 0; col < static_cast<int>(fields.size()); ++col) {
      const std::string column = "column " + std::to_string(col + 1);
      if (Trim(fields[col]).empty()) {
        return LevelFileError{line, column + " is empty (a space too many?)"};
      }
      const std::optional<int> value = ParseInteger(fields[col]);
      if (!value) {
        return LevelFileError{
            line, column + " holds " + Quoted(fields[col]) + ", which is not a whole number"};
      }
      if (*value < 1) continue;
      const int kind = *value - 1;
      if (!hasTemplate(kind)) {
        return LevelFileError{line, column + " holds " + std::to_string(*value) +
                                        ", an egg kind the game has no picture for"};
      }
      if (seen.insert(kind).second) grid.eggTypeAvaiable.push_back(kind);
      grid.cells.emplace_back(row, col, kind);
    }
  }
  return grid;
}

std::variant<LevelSettings, LevelFileError> ReadLevelSettings(std::string_view text) {
  LevelSettings settings;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const std::vector<std::string_view> pieces = Split(lines[index], '=');
    const std::string_view key = Trim(pieces[0]);
    int* field = key == kStar2Key   ? &settings.timeForBonusStar2
                 : key == kStar3Key ? &settings.timeForBonusStar3
                                    : nullptr;
    if (!field) continue;
    const int line = index + 1;
    if (pieces.size() < 2 || Trim(pieces[1]).empty()) {
      return LevelFileError{line, Quoted(key) + " has no value"};
    }
    const std::optional<int> value = ParseInteger(pieces[1]);
    if (!value) {
      return LevelFileError{line, Quoted(key) + " is set to " + Quoted(Trim(pieces[1])) +
                                      ", which is not a whole number"};
    }
    *field = *value;
  }
  return settings;
}

}  // namespace nestfall
