/*
 * Gives the puzzle scene missing or malformed files for level 7 and checks how the round fails.
 * Each case rewrites the files, opens the level and runs a frame; the round must then be marked
 * broken and ended, with the fault on the panel and in the log, and the home button must lead to
 * the map with no progress written. One engine serves the whole list of cases, so log, events and
 * write count are reset or compared per case.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_text.h"
#include "puzzle/level_reader.h"
#include "puzzle_round_fixture.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

class LevelErrorTest : public testing::PuzzleRoundTest {
 protected:
  // Counts lines, not occurrences, so expecting exactly 1 catches a missing report as well as a
  // repeated one.
  [[nodiscard]] int LogLinesWith(std::string_view text) const {
    int count = 0;
    for (const std::string& line : engine_->log().lines()) {
      count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
  }
};

TEST_F(LevelErrorTest, ADamagedLevelSaysSoAndOffersTheWayBackWithoutTouchingProgress) {
  struct Case {
    const char* name;
    const char* grid;      // nullptr: no file
    const char* settings;  // nullptr: no file
    const char* file;
    const char* where;
  };
  std::string tallWall;
  // Runs once past the limit. The break after the last row starts no new row, so the first row too
  // many is line kMostLevelRows + 1, as tallWhere expects.
  for (int row = 0; row <= kMostLevelRows; ++row) tallWall += "1\n";
  std::string longRow = "1";
  for (int col = 0; col < 100000; ++col) longRow += " 1";
  const std::string tallWhere = "level_data_007.txt:" + std::to_string(kMostLevelRows + 1) + ": ";
  const Case cases[] = {
      {"more rows than the screen shows", tallWall.c_str(), "", "level_data_007.txt",
       tallWhere.c_str()},
      {"a row wider than the field", "1 1 1 1 1 1 1 1 1 1", "", "level_data_007.txt",
       "level_data_007.txt:1: "},
      {"a row of 100,000 eggs", longRow.c_str(), "", "level_data_007.txt",
       "level_data_007.txt:1: "},
      {"no grid file", nullptr, "star3_bonus=5", "level_data_007.txt", "level_data_007.txt: "},
      {"no settings file", "1 2", nullptr, "level_007.txt", "level_007.txt: "},
      {"a field that is not a number", "1 2\n1 x", "star3_bonus=5", "level_data_007.txt",
       "level_data_007.txt:2: "},
      {"an empty field", "1  2", "", "level_data_007.txt", "level_data_007.txt:1: "},
      {"a wall without an egg", "0 0\n-1", "star3_bonus=5", "level_data_007.txt",
       "level_data_007.txt:1: "},
      {"a kind without a template", "1 2\n3 9 1", "", "level_data_007.txt",
       "level_data_007.txt:2: "},
      {"a threshold without a value", "1 2", "star2_bonus=9\nstar3_bonus=", "level_007.txt",
       "level_007.txt:2: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a nullptr case would still find the files of the case before it.
    std::filesystem::remove_all(folder_.path() / "Data");
    // An empty string still writes a file, so a case with "" as settings fails on its grid alone.
    if (c.grid) WriteFile(LevelGridResource(7), c.grid);
    if (c.settings) WriteFile(LevelSettingsResource(7), c.settings);
    engine_->log().Clear();
    events_.clear();
    const int writes = storeWrites_;
    Open(7);
    Step(1);

    EXPECT_TRUE(round().isLevelBroken);
    EXPECT_TRUE(Shown("PanelLevelError"));
    EXPECT_EQ(round().txtLevelError->text, "Level 7 could not be loaded");
    EXPECT_TRUE(round().listEgg.empty());
    EXPECT_EQ(round().gameStatus, AdventureController::kEnded);
    EXPECT_FALSE(cannon().enabled);
    EXPECT_EQ(LogLinesWith("Level 7 could not be loaded"), 1);
    // A fault inside a file adds its line to the full path: "1 2\n1 x" must give
    // level_data_007.txt:2. A missing file has no line to name.
    EXPECT_EQ(LogLinesWith((folder_.path() / "Data" / "Level" / c.where).string()), 1)
        << engine_->log().lines().back();
    EXPECT_TRUE(events_.empty());

    // These 120 frames go far beyond the tenth of a second after which a working round loads its
    // first egg.
    StepSeconds(2);
    EXPECT_FALSE(cannon().currEgg);
    EXPECT_EQ(round().txtTime->text, "00:00");
    Click("PanelLevelError/ButtonHome");
    Step(1);
    EXPECT_EQ(engine_->scenes().activeSceneIndex(), kLevelMapScene);
    EXPECT_EQ(storeWrites_, writes);
    EXPECT_EQ(GameMaster::LevelCleared(), 1);
    EXPECT_EQ(GameMaster::GetLevelStar(7), 0);
  }
}

TEST_F(LevelErrorTest, TheBackKeyAlsoLeadsBackToTheMap) {
  // No file is written here; the missing grid is enough to bring up the panel.
  Open(7);
  Step(1);
  ASSERT_TRUE(Shown("PanelLevelError"));
  PressBackKey();
  EXPECT_EQ(engine_->scenes().activeSceneIndex(), kLevelMapScene);
}

TEST_F(LevelErrorTest, TheButtonIsBoundToTheReturnHandler) {
  Open(7);
  Step(1);
  const auto* button =
      engine_->world().Find("PanelLevelError/ButtonHome")->GetComponent<UiButton>();
  EXPECT_EQ(button->handlerName(), "OnClickReturnHome");
}

}  // namespace
}  // namespace nestfall
