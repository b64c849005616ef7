/*
 * Turns level text into a starting wall and star thresholds, and names the resources that hold
 * them. Both readers go line by line and return at the first fault, so a half-filled result never
 * gets out. The grid reader refuses empty lines and fields, while the settings reader passes over
 * lines whose key it does not know. Both read numbers through ParseInteger.
 */
#include "puzzle/level_reader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "board/lattice.h"
#include "platform/core/text.h"

namespace nestfall {
namespace {

constexpr std::string_view kLevelFolder = "Data/Level/";
constexpr std::string_view kStar2Key = "star2_bonus";
constexpr std::string_view kStar3Key = "star3_bonus";

/// A decimal 32-bit integer with an optional sign, white space allowed at its ends.
std::optional<int> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // With the plus gone, "+-5" would reach ParseInt as "-5", so a second sign is refused here.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  return ParseInt(text);
}

std::string Quoted(std::string_view text) { return "\"" + Printable(text, 40) + "\""; }

}  // namespace

std::string LevelGridResource(int level) {
  return std::string(kLevelFolder) + "level_data_" + ZeroPadded(level, 3);
}

std::string LevelSettingsResource(int level) {
  return std::string(kLevelFolder) + "level_" + ZeroPadded(level, 3);
}

Vector3 PuzzleCellPosition(int row, int col) {
  // Row 3, column 2 lands at x = 2 * kColumnPitch + kOddRowOffset and y = -3 * kRowPitch.
  const float shift = row % 2 != 0 ? kOddRowOffset : 0.0f;
  return {kColumnPitch * static_cast<float>(col) + shift, -kRowPitch * static_cast<float>(row), 0};
}

std::variant<LevelGrid, LevelFileError> ReadLevelGrid(std::string_view text,
                                                      const HasEggTemplate& hasTemplate) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return LevelFileError{1, "the wall has no rows"};
  if (lines.size() > kMostLevelRows) {
    // The fault names the first row past the limit.
    return LevelFileError{kMostLevelRows + 1, "the wall has more than " +
                                                  std::to_string(kMostLevelRows) +
                                                  " rows, more than the field can show"};
  }

  LevelGrid grid;
  std::set<int> seen;
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const int line = row + 1;
    if (lines[row].empty()) return LevelFileError{line, "the line is empty"};
    // n cells are parted by n - 1 spaces, so a count equal to the limit is already one cell too
    // many: under a limit of 4, four spaces part five fields. Counting first spares splitting an
    // overlong line.
    if (std::count(lines[row].begin(), lines[row].end(), ' ') >= kMostLevelColumns) {
      return LevelFileError{line, "the row has more than " + std::to_string(kMostLevelColumns) +
                                      " cells, more than the field can show"};
    }
    const std::vector<std::string_view> fields = Split(lines[row], ' ');
    for (int col = 0; col < static_cast<int>(fields.size()); ++col) {
      const std::string column = "column " + std::to_string(col + 1);
      // Two spaces in a row, or one at either end of the line, leave an empty field. Skipping it
      // would move the cells after it one column to the left, so it is a fault.
      if (Trim(fields[col]).empty()) {
        return LevelFileError{line, column + " is empty (a space too many?)"};
      }
      const std::optional<int> value = ParseInteger(fields[col]);
      if (!value) {
        return LevelFileError{
            line, column + " holds " + Quoted(fields[col]) + ", which is not a whole number"};
      }
      // An empty cell still uses up its column: "3 0 1" gives kind 2 in column 0 and kind 0 in
      // column 2.
      if (*value < 1) continue;
      const int kind = *value - 1;
      if (!hasTemplate(kind)) {
        return LevelFileError{line, column + " holds " + std::to_string(*value) +
                                        ", an egg kind the game has no picture for"};
      }
      // The set only tells whether a kind is new; the vector keeps the order of first occurrence,
      // so values 3 1 3 list kinds 2, 0.
      if (seen.insert(kind).second) grid.eggTypeAvaiable.push_back(kind);
      grid.cells.emplace_back(row, col, kind);
    }
  }
  // A round with nothing to shoot at never fires and never ends.
  if (grid.cells.empty()) return LevelFileError{1, "the wall holds no egg"};
  return grid;
}

std::variant<LevelSettings, LevelFileError> ReadLevelSettings(std::string_view text) {
  LevelSettings settings;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const std::vector<std::string_view> pieces = Split(lines[index], '=');
    // Needs Split to return at least one piece for every line, an empty line included.
    const std::string_view key = Trim(pieces[0]);
    // Points at the member this line sets, so both keys share the checks below; null means the
    // line is not a threshold.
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
  // A key given twice keeps its last value, and a key that never comes keeps 0.
  return settings;
}

}  // namespace nestfall
