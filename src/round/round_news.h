#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

// What a round tells as it happens, for whatever shows or sounds it beside the rules: a record
// per landing or blast, and an event per moment that matters to the player. Listeners only take
// note; nothing they do reaches back into the round.

/// An egg that left the board: the object it was (by serial), where it stood and its kind.
struct GoneEgg {
  std::uint64_t serial = 0;
  Vector3 position{};
  int kind = 0;
};

/// What one landing, or one grenade blast, did to the board.
struct LandingRecord {
  /// The shot's kind: a colour, the multicolour egg, or a grenade.
  int shotKind = 0;
  /// Where the shot stuck (its cell) or exploded.
  Vector3 at{};
  /// The egg the landing placed, by serial; 0 for a blast.
  std::uint64_t placed = 0;
  std::vector<GoneEgg> burst{};
  std::vector<GoneEgg> blasted{};
  std::vector<GoneEgg> dropped{};
  /// The points all of them scored (the endless round's; the puzzle round keeps no score).
  int points = 0;
  /// Eggs the shot removed, burst plus dropped (after a blast, on top of the last landing's),
  /// and the combo level that count reaches.
  int totalEggDown = 0;
  int comboLevel = 0;
};

/// A shot left the cannon; `shotsFired` counts the round's shots, this one included.
struct ShotFired {
  int kind = 0;
  int shotsFired = 0;
};

/// The cannon loaded an egg (-1 when it loaded none) and shows the kind it loads next.
struct EggsLoaded {
  int loadedKind = -1;
  int nextKind = -1;
};

/// The player swapped the loaded egg and the next one: the kinds each now holds.
struct EggsSwapped {
  int loadedKind = -1;
  int nextKind = -1;
};

/// A bomb egg joined the wall.
struct BombEggFed {
  Ref<GameObject> egg;
};

/// A shot in flight banked off a side wall.
struct WallBounce {};

/// The wall is held at the danger line (`held`), and the seconds left before the round ends.
struct DangerAlarm {
  bool held = false;
  float secondsLeft = 0;
};

/// The warning before a step-down of the wall runs (`shown`), and the landings left before it.
struct StepDownWarning {
  bool shown = false;
  int landingsLeft = 0;
};

/// The round's score, and the stored best as it was when the round began.
struct ScoreShown {
  int score = 0;
  int best = 0;
};

/// A puzzle level began: its number and the shots under which a clear earns two and three stars.
struct LevelStarted {
  int level = 0;
  int forStar2 = 0;
  int forStar3 = 0;
};

/// Whether the round is in play (not paused, not over), and whether it is over or being lost.
struct RoundState {
  bool playing = false;
  bool over = false;
};

/// The round is over: its score and the best from before it.
struct GameOver {
  int score = 0;
  int best = 0;
};

/// The puzzle level is cleared.
struct LevelCleared {};

/// The ending after the last puzzle level is shown, with the stars won over all the levels.
struct GameFinished {
  int stars = 0;
};

using RoundEvent = std::variant<LandingRecord, ShotFired, EggsLoaded, EggsSwapped, BombEggFed,
                                WallBounce, DangerAlarm, StepDownWarning, ScoreShown, LevelStarted,
                                RoundState, GameOver, LevelCleared, GameFinished>;

/// Where a round tells what happened, and who hears it.
class RoundNews {
 public:
  /// `listener->Hear(event)` for every event told from now on, while the listener lives; a
  /// listener must not change the round.
  template <class Listener>
  void Listen(Ref<Listener> listener) {
    listeners_.push_back([listener = std::move(listener)](const RoundEvent& event) {
      if (!listener) return false;
      listener->Hear(event);
      return true;
    });
  }

  /// Tells every live listener, in the order they began to listen.
  void Tell(const RoundEvent& event) {
    std::erase_if(listeners_, [&event](const auto& listener) { return !listener(event); });
  }

 private:
  std::vector<std::function<bool(const RoundEvent&)>> listeners_;
};

}  // namespace nestfall
