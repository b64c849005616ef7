#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/egg.h"
#include "board/lattice.h"
#include "platform/core/vector3.h"
#include "platform/render/camera.h"

namespace nestfall {

// The two text resources of a puzzle level. The grid lays out the starting wall, one line per
// row from the top, one integer per cell separated by single spaces: 0 or less is an empty cell,
// v of 1 or more an egg of kind v - 1. The settings are key=value lines giving the star
// thresholds. Reading is pure: text in, the level or the first fault with its line out.

/// The largest wall a level may hold: a row as wide as the field, and no more rows than the
/// screen is tall.
inline constexpr int kMostLevelColumns = kWideRowCells;
inline constexpr int kMostLevelRows =
    static_cast<int>(2 * Camera::kDefaultOrthographicSize / kRowPitch);

/// The grid resource of a level: "Data/Level/level_data_" and the number in three digits.
[[nodiscard]] std::string LevelGridResource(int level);
/// The settings resource of a level: "Data/Level/level_" and the number in three digits.
[[nodiscard]] std::string LevelSettingsResource(int level);

/// Where the cell of `row` and `col` sits in the egg container: row 0 on its origin, rows
/// downward, odd rows shifted right by half a column.
[[nodiscard]] Vector3 PuzzleCellPosition(int row, int col);

struct LevelGrid {
  /// The egg cells in reading order: top line first, left to right.
  std::vector<Egg> cells;
  /// Each kind once, in the order it first occurs.
  std::vector<int> eggTypeAvaiable;
};

struct LevelSettings {
  /// Fewer shots than this earn at least two stars; 0 when the key is missing.
  int timeForBonusStar2 = 0;
  /// Fewer shots than this earn three stars; 0 when the key is missing.
  int timeForBonusStar3 = 0;
};

/// What makes a level resource unreadable: its line, counted from 1, and what is wrong there.
struct LevelFileError {
  int line = 0;
  std::string message;
};

/// Whether the game has the templates to show and shoot eggs of a kind.
using HasEggTemplate = std::function<bool(int kind)>;

/// The wall of a grid resource, or the first fault: more rows or cells than the field holds, an
/// empty line or field, a field that is not a 32-bit integer, a kind without a template, or a
/// wall without a single egg.
[[nodiscard]] std::variant<LevelGrid, LevelFileError> ReadLevelGrid(
    std::string_view text, const HasEggTemplate& hasTemplate);

/// The thresholds of a settings resource, or the first fault: one of the two keys without a
/// value, or with a value that is not a 32-bit integer. Other lines are ignored.
[[nodiscard]] std::variant<LevelSettings, LevelFileError> ReadLevelSettings(std::string_view text);

}  // namespace nestfall
