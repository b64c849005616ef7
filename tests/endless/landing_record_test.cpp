/*
 * Checks the record that the endless round tells its listeners when a shot has landed or a grenade
 * has gone off. A listener component joins the round's news before a wall is drawn, the test then
 * lands a shot or sets off a grenade, and the records kept are compared with that wall. Expected
 * points and counts are worked out from the number of eggs that burst, were blasted or dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "endless_board_fixture.h"
#include "round/round_news.h"

namespace nestfall {
namespace {

using testing::Picture;

/// Keeps every record the round tells.
class RecordListener : public Behaviour {
 public:
  using Behaviour::Behaviour;
  std::vector<LandingRecord> records;

  // RoundEvent is a variant, so get_if yields null for other news and only landing records are
  // copied and kept.
  void Hear(const RoundEvent& event) {
    if (const auto* record = std::get_if<LandingRecord>(&event)) records.push_back(*record);
  }
};

class LandingRecordTest : public testing::EndlessBoardTest {
 protected:
  LandingRecordTest() {
    // The component belongs to the world and the fixture holds just a Ref. Joining in the
    // constructor means that no landing in a test body is missed.
    listener_ = RefTo(world().CreateObject("Listener").AddComponent<RecordListener>());
    game().news.Listen(listener_);
  }

  [[nodiscard]] const std::vector<LandingRecord>& Records() const { return listener_->records; }

  /// Whether `eggs` holds an egg of `kind` at `at`, within rounding.
  static bool Holds(const std::vector<GoneEgg>& eggs, Vector3 at, int kind) {
    return std::any_of(eggs.begin(), eggs.end(), [&](const GoneEgg& egg) {
      return egg.kind == kind && Distance(egg.position, at) < 1e-4f;
    });
  }

 private:
  Ref<RecordListener> listener_;
};

struct RecordCase {
  std::string name;
  Picture wall;
  int row;
  int col;
  int burst;
  int dropped;
  int comboLevel;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordCase.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class LandingRecordCaseTest : public LandingRecordTest,
                              public ::testing::WithParamInterface<RecordCase> {};

TEST_P(LandingRecordCaseTest, OneRecordTellsTheShotItsEggsAndTheirPoints) {
  const RecordCase& c = GetParam();
  Draw(c.wall);
  ASSERT_EQ(Land(c.row, c.col, 0), kPutPlaced);

  ASSERT_EQ(Records().size(), 1u);
  const LandingRecord& record = Records().front();
  EXPECT_EQ(record.shotKind, 0);
  EXPECT_LT(Distance(record.at, testing::PictureCell(c.row, c.col)), 1e-4f);
  EXPECT_NE(record.placed, 0u);
  EXPECT_EQ(record.burst.size(), static_cast<std::size_t>(c.burst));
  EXPECT_EQ(record.dropped.size(), static_cast<std::size_t>(c.dropped));
  EXPECT_TRUE(record.blasted.empty());
  // In the first case 3 eggs burst and 5 drop, which gives 30 * 3 + 50 * 5 = 340 points and 8 eggs
  // down. In the last case nothing goes, yet a record with 0 points is still due.
  EXPECT_EQ(record.points, 30 * c.burst + 50 * c.dropped);
  EXPECT_EQ(record.totalEggDown, c.burst + c.dropped);
  EXPECT_EQ(record.comboLevel, c.comboLevel);
  // The landed egg bursts with its group, and is told as the one the landing placed.
  const bool landedEggBurst =
      std::any_of(record.burst.begin(), record.burst.end(),
                  [&](const GoneEgg& egg) { return egg.serial == record.placed; });
  EXPECT_EQ(landedEggBurst, c.burst > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Landings, LandingRecordCaseTest,
    ::testing::Values(
        RecordCase{"a burst of three cuts off a branch of five",
                   {"B B B B", " . R", ". R", " G", "G", " G G", ". G"},
                   1,
                   2,
                   3,
                   5,
                   2},
        RecordCase{"a burst of four detaches nothing", {"B B B B", " . R R R"}, 1, 4, 4, 0, 1},
        RecordCase{"a landing that bursts and drops nothing", {"B B B B"}, 1, 1, 0, 0, 0}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Test names may hold only letters, digits and underscores, so the spaces in the case names
      // are replaced.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST_F(LandingRecordTest, TheGoneEggsStandWhereTheyStoodWithTheirKinds) {
  Draw({"B B B B", " . R", ". R", " G"});
  const Vector3 green = testing::PictureCell(3, 0);
  const Vector3 red = testing::PictureCell(2, 1);
  // The shot joins the two R eggs to make a group of three. The G hung from the lower R, so it
  // drops once they burst.
  ASSERT_EQ(Land(1, 2, 0), kPutPlaced);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_TRUE(Holds(Records().front().burst, red, 0));
  EXPECT_TRUE(Holds(Records().front().dropped, green, 2));
}

TEST_F(LandingRecordTest, ABlastIsToldWithWhatItBlastedAndWhatFellAfter) {
  Draw({"B B B B B B B B B", " . . . . . . . . .", ". . . . . . . . R", " . . . . . . . . .",
        ". . . . . . . . G"});
  const Vector3 grenade = testing::PictureCell(0, 0) + Vector3(0.1f, 0, 0);
  // Starts the count as if an earlier landing had brought down 6. If 2 eggs fell after the blast,
  // the total would be 8, however many were blasted.
  game().totalEggDown = 6;
  ASSERT_TRUE(GameController::CheckForGraneda(grenade));

  ASSERT_EQ(Records().size(), 1u);
  const LandingRecord& record = Records().front();
  EXPECT_EQ(record.shotKind, kGrenadeEgg);
  EXPECT_EQ(record.placed, 0u);
  EXPECT_TRUE(record.burst.empty());
  EXPECT_FALSE(record.blasted.empty());
  EXPECT_EQ(record.points, 10 * static_cast<int>(record.blasted.size()) +
                               50 * static_cast<int>(record.dropped.size()));
  EXPECT_EQ(record.totalEggDown, 6 + static_cast<int>(record.dropped.size()))
      << "a blast adds only what falls after it to the last landing's count";
}

}  // namespace
}  // namespace nestfall
