/*
 * Tests the hint cards that appear the first time a player meets something: a round, a bomb egg, a
 * grenade or a multicolour egg. The parameterised test takes each case through a first launch, a
 * second round and a next launch, calling the case's bringIn each time to make the subject appear;
 * the card may show only the first time. The flow tests cover a card's life on screen: its time
 * limit, the wait behind another card, the press that closes it, and a store that cannot remember
 * what was seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/egg_kind.h"
#include "e2e/scene_flow_fixture.h"
#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "feel/first_time_hints.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/storage/memory_preference_store.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "round/egg_state.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

// Declared ahead because HintCase holds a function taking the fixture, while the fixture takes
// HintCase as its parameter type.
class FirstTimeHintsTest;

/// A hint, the round it belongs to, and what brings its subject into that round.
struct HintCase {
  const char* name;
  int scene;
  const char* card;
  std::function<void(FirstTimeHintsTest&)> bringIn;
};

// Gives the case name in failure messages, since a std::function has nothing readable to print.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

// The helpers and Step are public because the free functions used as bringIn call them from
// outside the class.
class FirstTimeHintsTest : public testing::GameScenesTest,
                           public ::testing::WithParamInterface<HintCase> {
 public:
  using testing::GameScenesTest::Step;

  /// Launches `scene` and lets the first-round card go with a press on the field's top corner.
  void LaunchPastTheFirstRoundCard(int scene) {
    Launch(scene);
    Step(2);
    // On a later launch with the same store the card has been seen already, and no press is made.
    if (Shown("Canvas/HintFirstRound")) {
      Press({20, 900});
      Step(3);
    }
  }

  // Only schedules a press and a release on two successive frames; the caller must step past them.
  void Press(Vector2 at) {
    const long frame = Next();
    Play({{frame, ScriptedInput::Kind::kDown, at, {}},
          {frame + 1, ScriptedInput::Kind::kUp, at, {}}});
  }

  static CannonController& Cannon() {
    return *GameController::staticScript->gameObject().GetComponent<CannonController>();
  }

  /// Fires the loaded egg and waits for the next load, which loads the kind previewed now.
  void FireAndReload() {
    // The first wait gives the cannon time to load and the second lets the next egg move in, so a
    // kind put in nextEggIndex before the call ends up loaded.
    Step(20);
    Cannon().ShootEgg();
    Step(20);
  }
};

void Nothing(FirstTimeHintsTest& /*test*/) {}

void ArmABombInSight(FirstTimeHintsTest& /*test*/) {
  // The lowest egg of the starting wall, well in sight, armed and told of as a fed bomb egg is.
  GameController& round = *GameController::staticScript;
  GameObject* lowest = nullptr;
  for (const Ref<GameObject>& egg : round.listEgg) {
    if (egg && (!lowest || egg->transform().position().y < lowest->transform().position().y)) {
      lowest = egg.Get();
    }
  }
  ASSERT_NE(lowest, nullptr);
  // The flag is set before the news goes out, so a listener that looks at the egg already finds it
  // armed.
  lowest->GetComponent<EggState>()->haveBomb = true;
  GameController::Tell(BombEggFed{RefTo(*lowest)});
}

void LoadAGrenade(FirstTimeHintsTest& test) {
  FirstTimeHintsTest::Cannon().nextEggIndex = kGrenadeEgg;
  test.FireAndReload();
}

void PreviewAGrenade(FirstTimeHintsTest& test) {
  // Here the grenade is the egg waiting next after the reload, not the one in the cannon as in
  // LoadAGrenade.
  FirstTimeHintsTest::Cannon().stepToGraneda = 0;
  test.FireAndReload();
}

void LoadAMulticolourEgg(FirstTimeHintsTest& test) {
  FirstTimeHintsTest::Cannon().nextEggIndex = kMultiColorEgg;
  test.FireAndReload();
}

TEST_P(FirstTimeHintsTest, ShowsTheFirstTimeAndNeverAgainOnTheSameStore) {
  const HintCase& c = GetParam();
  const std::string card = std::string("Canvas/") + c.card;
  const bool firstRound = c.card == std::string("HintFirstRound");
  for (const char* launch : {"first launch", "same launch, round again", "next launch"}) {
    SCOPED_TRACE(launch);
    const bool first = launch == std::string("first launch");
    if (first || launch == std::string("next launch")) {
      // Where the first-round card is itself under test, it must not be pressed away. In the other
      // cases it has to go first, as it would hold back the card under test.
      if (firstRound) {
        Launch(c.scene);
      } else {
        LaunchPastTheFirstRoundCard(c.scene);
      }
    } else {
      engine().scenes().LoadNow(engine(), c.scene);
    }
    Step(30);  // the starting wall is laid over the first frames
    c.bringIn(*this);
    Step(2);
    EXPECT_EQ(Shown(card), first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hints, FirstTimeHintsTest,
    ::testing::Values(HintCase{"FirstEndlessRound", kEndlessScene, "HintFirstRound", Nothing},
                      HintCase{"FirstPuzzleRound", kPuzzleScene, "HintFirstRound", Nothing},
                      HintCase{"Bomb", kEndlessScene, "HintBomb", ArmABombInSight},
                      HintCase{"Grenade", kEndlessScene, "HintGrenade", LoadAGrenade},
                      HintCase{"GrenadeWaiting", kEndlessScene, "HintGrenade", PreviewAGrenade},
                      HintCase{"Multicolour", kEndlessScene, "HintMulticolour",
                               LoadAMulticolourEgg}),
    [](const auto& info) { return std::string(info.param.name); });

class FirstTimeHintsFlowTest : public FirstTimeHintsTest {};

TEST_F(FirstTimeHintsFlowTest, OneFirstRoundCardServesBothRounds) {
  Launch(kEndlessScene);
  Step(2);
  EXPECT_TRUE(Shown("Canvas/HintFirstRound"));
  GameMaster::CurrLevel(1);
  engine().scenes().LoadNow(engine(), kPuzzleScene);
  Step(2);
  EXPECT_FALSE(Shown("Canvas/HintFirstRound")) << "the controls are the same in both rounds";
}

TEST_F(FirstTimeHintsFlowTest, GoesAfterItsTimeOnRealTimeEvenWhilePaused) {
  Launch(kEndlessScene);
  Step(2);
  ASSERT_TRUE(Shown("Canvas/HintFirstRound"));
  GameController::staticScript->OnclickPause();
  // At 60 frames a second this outlasts the card by 5 frames. Game time stands still during the
  // pause, so a card timed on it would never leave.
  Step(static_cast<int>(FirstTimeHints::kCardSeconds * 60) + 5);
  EXPECT_FALSE(Shown("Canvas/HintFirstRound"));
  EXPECT_EQ(engine().time().timeScale, 0.0f) << "the card leaves the time scale alone";
}

TEST_F(FirstTimeHintsFlowTest, WaitsItsTurnBehindTheCardOnScreen) {
  Launch(kEndlessScene);
  Step(2);
  ArmABombInSight(*this);
  Step(2);
  EXPECT_TRUE(Shown("Canvas/HintFirstRound"));
  EXPECT_FALSE(Shown("Canvas/HintBomb"));
  Press({20, 900});
  Step(3);
  EXPECT_FALSE(Shown("Canvas/HintFirstRound"));
  EXPECT_TRUE(Shown("Canvas/HintBomb"));
}

TEST_F(FirstTimeHintsFlowTest, ThePressThatDismissesACardStillFires) {
  // The same drag and release, once over the first-round card and once on a later launch
  // without it, must fire the same shot.
  std::vector<float> shotDirections;
  // The order matters: the first launch marks the card as seen, so the second launch on the same
  // store has none.
  for (const bool cardUp : {true, false}) {
    SCOPED_TRACE(cardUp ? "card shown" : "card seen before");
    Launch(kEndlessScene);
    Step(30);
    EXPECT_EQ(Shown("Canvas/HintFirstRound"), cardUp);
    auto* cannon = GameController::staticScript->gameObject().GetComponent<CannonController>();
    const GameObject* loaded = cannon->currEgg.Get();
    ASSERT_NE(loaded, nullptr);
    const long frame = Next();
    Play({{frame, ScriptedInput::Kind::kDown, {270, 300}, {}},
          {frame + 5, ScriptedInput::Kind::kMove, {150, 330}, {}},
          {frame + 10, ScriptedInput::Kind::kUp, {150, 330}, {}}});
    Step(12);
    EXPECT_FALSE(Shown("Canvas/HintFirstRound"));
    EXPECT_NE(cannon->currEgg.Get(), loaded) << "the loaded egg left the cannon";
    // The x part of the cannon's up vector stands for the aim. Both runs get the same input at the
    // same offsets, so the two values are compared exactly.
    shotDirections.push_back(cannon->Cannon->transform().up().x);
  }
  EXPECT_EQ(shotDirections[0], shotDirections[1]);
}

TEST_F(FirstTimeHintsFlowTest, AStoreThatCannotKeepTheSeenFlagsShowsTheCardsAgain) {
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> damage;
    int rounds;
  };
  /// Takes every read from the store underneath and refuses every write.
  class ReadOnlyStore : public MemoryPreferenceStore {
   public:
    bool Update(const Change& /*change*/) override { return false; }
  };
  // The read-only store never records the flag, so three rounds in a row show the card. The
  // overwritten flag is checked for one round, as that store still accepts writes.
  const std::vector<Case> cases{
      {"read-only store", {}, 3},
      {"flag overwritten with a text",
       [](PreferenceStore& store) {
         store.SetString(std::string(HintSeenKey(Hint::kFirstRound)), "seen");
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch(kEndlessScene);
    if (c.damage) {
      c.damage(Services::Install(engine()).store());
    } else {
      Services::Install(engine()).SetPreferenceStore(std::make_unique<ReadOnlyStore>());
    }
    for (int round = 0; round < c.rounds; ++round) {
      // LoadNow starts the round on the running engine, and so on the store just damaged or
      // replaced.
      engine().scenes().LoadNow(engine(), kEndlessScene);
      Step(2);
      EXPECT_TRUE(Shown("Canvas/HintFirstRound")) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace nestfall
