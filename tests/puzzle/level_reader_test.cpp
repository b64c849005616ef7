/*
 * Pins down the level file formats: resource names, cell positions, the grid of eggs and the star
 * thresholds. The readers return either a result or a LevelFileError with a line and a message.
 * Grid and Settings unwrap the result for tests of good input and record a failure otherwise,
 * while the tests of bad input call the readers directly and compare the error word for word.
 * Changing a message therefore means changing the tables here.
 */
#include "puzzle/level_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace nestfall {
namespace {

// Accepts kinds 0 to 7, which are the file values 1 to 8.
bool AnyColour(int kind) { return kind >= 0 && kind < 8; }

// Unwraps a grid that should be valid. On an error it records a failure and returns an empty grid,
// so the calling test goes on and its comparisons fail too.
LevelGrid Grid(std::string_view text) {
  auto read = ReadLevelGrid(text, AnyColour);
  if (const auto* error = std::get_if<LevelFileError>(&read)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<LevelGrid>(read);
}

LevelSettings Settings(std::string_view text) {
  auto read = ReadLevelSettings(text);
  if (const auto* error = std::get_if<LevelFileError>(&read)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<LevelSettings>(read);
}

// Carries the egg fields compared here. The defaulted equality lets EXPECT_EQ compare whole
// vectors, order included.
struct Cell {
  int row, col, type;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> CellsOf(const LevelGrid& grid) {
  std::vector<Cell> cells;
  for (const Egg& egg : grid.cells) cells.push_back({egg.row, egg.col, egg.type});
  return cells;
}

// Three digits are a minimum width: 7 and 25 gain zeros, 123 stays as it is.
TEST(LevelResourceTest, NamesCarryTheLevelInThreeDigits) {
  EXPECT_EQ(LevelGridResource(7), "Data/Level/level_data_007");
  EXPECT_EQ(LevelSettingsResource(7), "Data/Level/level_007");
  EXPECT_EQ(LevelGridResource(25), "Data/Level/level_data_025");
  EXPECT_EQ(LevelSettingsResource(1), "Data/Level/level_001");
  EXPECT_EQ(LevelGridResource(123), "Data/Level/level_data_123");
}

TEST(LevelResourceTest, CellsSitOnThePuzzleLattice) {
  struct Case {
    int row, col;
    Vector3 expected;
  };
  // Columns are 0.7 apart, rows 0.624 downwards, and odd rows start 0.35 to the right: row 1,
  // column 1 gives x = 0.7 + 0.35 = 1.05 and y = -0.624.
  const Case cases[] = {
      {0, 1, {0.7f, 0, 0}},        {0, 3, {2.1f, 0, 0}},       {1, 0, {0.35f, -0.624f, 0}},
      {1, 1, {1.05f, -0.624f, 0}}, {2, 8, {5.6f, -1.248f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    const Vector3 at = PuzzleCellPosition(c.row, c.col);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
    EXPECT_EQ(at.z, 0);
  }
}

TEST(LevelGridTest, ValuesAboveZeroAreEggsOfTheKindBelowAndTheRestAreEmpty) {
  // Zero and negative values make no egg but still take up a column, so the 2 in the last row
  // lands in column 2 as kind 1. The kinds are listed as met, 2, 0, 1, not sorted.
  const LevelGrid grid = Grid("0 3 0 1\n1 1\n-4 0 2\n");
  EXPECT_EQ(CellsOf(grid),
            (std::vector<Cell>{{0, 1, 2}, {0, 3, 0}, {1, 0, 0}, {1, 1, 0}, {2, 2, 1}}));
  EXPECT_EQ(grid.eggTypeAvaiable, (std::vector<int>{2, 0, 1}));
}

TEST(LevelGridTest, KindsArriveInTheOrderTheyFirstOccur) {
  EXPECT_EQ(Grid("2 2 5\n5 2\n8 1 8").eggTypeAvaiable, (std::vector<int>{1, 4, 7, 0}));
}

TEST(LevelGridTest, EveryLineBreakCountsAndOneAfterTheLastLineIsAllowed) {
  const std::vector<Cell> expected{{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 0}};
  // Each text mixes the three kinds of line break. "\r\n" has to count as one; taken as two it
  // would leave an empty line, which is an error.
  for (const char* text : {"1\n0 2\n3\r0 1", "1\r\n0 2\r\n3\r0 1\r\n", "1\r0 2\n3\r\n0 1\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CellsOf(Grid(text)), expected);
  }
}

TEST(LevelGridTest, FieldsMayCarrySignsAndOtherWhiteSpace) {
  // Fields are split at single spaces and then trimmed, so the middle one, a 3 between two tabs,
  // is kind 2. "-0" is zero and leaves its cell empty.
  EXPECT_EQ(CellsOf(Grid("+2 \t3\t -0\v")), (std::vector<Cell>{{0, 0, 1}, {0, 1, 2}}));
}

TEST(LevelGridTest, MalformedGridsNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"nothing at all", "", 1, "the wall has no rows"},
      {"an empty line", "1 2\n\n3", 2, "the line is empty"},
      {"an empty last line", "1 2\n3\n\n", 3, "the line is empty"},
      {"two spaces in a row", "1 2\n3  4", 2, "column 2 is empty (a space too many?)"},
      {"a space at the start", " 1", 1, "column 1 is empty (a space too many?)"},
      {"a space at the end", "1 2 \n", 1, "column 3 is empty (a space too many?)"},
      {"a blank field", "1 \t 2", 1, "column 2 is empty (a space too many?)"},
      {"a word", "1 2\n1 x 3", 2, "column 2 holds \"x\", which is not a whole number"},
      {"a fraction", "1.5", 1, "column 1 holds \"1.5\", which is not a whole number"},
      {"a sign alone", "1 -", 1, "column 2 holds \"-\", which is not a whole number"},
      {"two signs", "+-3", 1, "column 1 holds \"+-3\", which is not a whole number"},
      {"beyond 32 bits", "2147483648", 1,
       "column 1 holds \"2147483648\", which is not a whole number"},
      {"a kind without a template", "1 2\n3 9", 2,
       "column 2 holds 9, an egg kind the game has no picture for"},
      {"a wall of empty cells", "0 0 -1\n0\n", 1, "the wall holds no egg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = ReadLevelGrid(c.text, AnyColour);
    // Must stop the test on a wrong result, because std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<LevelFileError>(read));
    EXPECT_EQ(std::get<LevelFileError>(read).line, c.line);
    EXPECT_EQ(std::get<LevelFileError>(read).message, c.message);
  }
}

TEST(LevelGridTest, TheTemplateTestDecidesWhichKindsAreKnown) {
  const auto onlyRed = [](int kind) { return kind == 0; };
  // The 0 and -3 would be kinds -1 and -4, which onlyRed rejects; the grid is accepted because
  // empty cells need no template.
  EXPECT_TRUE(std::holds_alternative<LevelGrid>(ReadLevelGrid("1 0 -3 1", onlyRed)));
  EXPECT_TRUE(std::holds_alternative<LevelFileError>(ReadLevelGrid("1 2", onlyRed)));
}

TEST(LevelSettingsTest, KeysAreTrimmedAndCaseSensitive) {
  // The upper-case key is a different, unknown key, so its 40 is ignored and star 2 stays at 0.
  const LevelSettings settings = Settings("  star3_bonus = 25\nSTAR2_BONUS=40\n");
  EXPECT_EQ(settings.timeForBonusStar3, 25);
  EXPECT_EQ(settings.timeForBonusStar2, 0);
}

TEST(LevelSettingsTest, OtherLinesAreIgnoredAndTheLastOccurrenceWins) {
  // The later star2_bonus replaces 30 with 35, trimmed of its tab, space and carriage return. In
  // "20=because" the value ends at the second equals sign.
  const LevelSettings settings = Settings(
      "# thresholds\n\nstar2_bonus=30\nname=Meadow\njust words\nstar2_bonus=\t35 \r\n"
      "star3_bonus=20=because\n");
  EXPECT_EQ(settings.timeForBonusStar2, 35);
  EXPECT_EQ(settings.timeForBonusStar3, 20);
}

TEST(LevelSettingsTest, AMissingKeyLeavesZero) {
  EXPECT_EQ(Settings("star3_bonus=25").timeForBonusStar2, 0);
  // Empty settings are valid, unlike an empty grid, which is an error.
  const LevelSettings none = Settings("");
  EXPECT_EQ(none.timeForBonusStar2, 0);
  EXPECT_EQ(none.timeForBonusStar3, 0);
}

TEST(LevelSettingsTest, AThresholdWithoutAWholeNumberIsAnError) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  // Ignoring odd lines stops at the two known keys: "star3_bonus" without an equals sign is an
  // error, while "just words" above is not. "2 5" is refused as a whole instead of being read as
  // 2.
  const Case cases[] = {
      {"star2_bonus=30\nstar3_bonus", 2, "\"star3_bonus\" has no value"},
      {"star3_bonus=", 1, "\"star3_bonus\" has no value"},
      {"x=1\n star2_bonus =  \n", 2, "\"star2_bonus\" has no value"},
      {"star2_bonus=thirty", 1,
       "\"star2_bonus\" is set to \"thirty\", which is not a whole number"},
      {"star3_bonus=2 5", 1, "\"star3_bonus\" is set to \"2 5\", which is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = ReadLevelSettings(c.text);
    ASSERT_TRUE(std::holds_alternative<LevelFileError>(read));
    EXPECT_EQ(std::get<LevelFileError>(read).line, c.line);
    EXPECT_EQ(std::get<LevelFileError>(read).message, c.message);
  }
}

}  // namespace
}  // namespace nestfall
