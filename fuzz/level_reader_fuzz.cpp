// The level reader on any text, in both formats: it never crashes, a wall it accepts fits the
// field and reads back the same when written out again, and thresholds read back the same.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "puzzle/level_reader.h"

namespace {

using namespace nestfall;

// Kinds 0 to 7 pass as having a template. In the text they stand as 1 to 8, since 0 marks an empty
// cell.
constexpr int kKinds = 8;

// Checks the cells the reader accepted, then writes them out as text and reads that again. The
// second reading must give the same cells in the same order, and the same list of kinds.
void CheckGrid(std::string_view text) {
  const auto hasTemplate = [](int kind) { return kind >= 0 && kind < kKinds; };
  const auto read = ReadLevelGrid(text, hasTemplate);
  if (const auto* error = std::get_if<LevelFileError>(&read)) {
    FUZZ_CHECK(error->line >= 1);
    return;
  }
  const LevelGrid& grid = std::get<LevelGrid>(read);
  std::set<int> kinds;
  int rows = 0;
  for (const Egg& egg : grid.cells) {
    FUZZ_CHECK(egg.row >= 0 && egg.row < kMostLevelRows);
    FUZZ_CHECK(egg.col >= 0 && egg.col < kMostLevelColumns);
    FUZZ_CHECK(hasTemplate(egg.type));
    kinds.insert(egg.type);
    rows = std::max(rows, egg.row + 1);
  }
  // Cells of kinds 2 and 5, for example, need a list of two entries, each of them 2 or 5.
  FUZZ_CHECK(kinds.size() == grid.eggTypeAvaiable.size());
  for (const int kind : grid.eggTypeAvaiable) FUZZ_CHECK(kinds.count(kind) == 1);

  // Written out as the game's own files are, the wall reads back cell for cell.
  std::string written;
  std::size_t next = 0;
  // A wall with no eggs still writes one row, a single 0, so the second reading is never given
  // empty text.
  for (int row = 0; row < std::max(rows, 1); ++row) {
    int lastCol = 0;
    // Looks ahead without moving next, to end the row at its last egg. Eggs of type 2 in column 1
    // and type 0 in column 3 give "0 3 0 1"; a row without eggs gives "0", which keeps the rows
    // below it in place.
    for (std::size_t i = next; i < grid.cells.size() && grid.cells[i].row == row; ++i) {
      lastCol = grid.cells[i].col;
    }
    for (int col = 0; col <= lastCol; ++col) {
      int value = 0;
      if (next < grid.cells.size() && grid.cells[next].row == row && grid.cells[next].col == col) {
        value = grid.cells[next++].type + 1;
      }
      written += (col > 0 ? " " : "") + std::to_string(value);
    }
    written += '\n';
  }
  // Holds only if the reader gave the cells row by row, with columns rising and no cell twice. A
  // cell out of that order is never matched above, and next stops short at it.
  FUZZ_CHECK(next == grid.cells.size());
  const auto again = ReadLevelGrid(written, hasTemplate);
  FUZZ_CHECK(std::holds_alternative<LevelGrid>(again));
  const LevelGrid& reread = std::get<LevelGrid>(again);
  FUZZ_CHECK(reread.cells.size() == grid.cells.size());
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    FUZZ_CHECK(reread.cells[i].row == grid.cells[i].row);
    FUZZ_CHECK(reread.cells[i].col == grid.cells[i].col);
    FUZZ_CHECK(reread.cells[i].type == grid.cells[i].type);
  }
  FUZZ_CHECK(reread.eggTypeAvaiable == grid.eggTypeAvaiable);
}

// Takes the two bonus times through the same round trip: both keys are written out whatever the
// text looked like, and each value must come back equal.
void CheckSettings(std::string_view text) {
  const auto read = ReadLevelSettings(text);
  if (const auto* error = std::get_if<LevelFileError>(&read)) {
    FUZZ_CHECK(error->line >= 1);
    FUZZ_CHECK(error->message.find('\n') == std::string::npos);
    return;
  }
  const LevelSettings& settings = std::get<LevelSettings>(read);
  const std::string written = "star2_bonus=" + std::to_string(settings.timeForBonusStar2) +
                              "\nstar3_bonus=" + std::to_string(settings.timeForBonusStar3) + "\n";
  const auto again = ReadLevelSettings(written);
  FUZZ_CHECK(std::holds_alternative<LevelSettings>(again));
  FUZZ_CHECK(std::get<LevelSettings>(again).timeForBonusStar2 == settings.timeForBonusStar2);
  FUZZ_CHECK(std::get<LevelSettings>(again).timeForBonusStar3 == settings.timeForBonusStar3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view carries its size because the input may hold NUL bytes and need not end in one.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckGrid(text);
  CheckSettings(text);
  return 0;
}
