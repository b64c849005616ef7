#pragma once

#include <array>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class GameObject;
class PreferenceStore;

/// The things a new player meets once and is told about once.
enum class Hint { kFirstRound, kBomb, kGrenade, kMulticolour };
inline constexpr int kHintCount = 4;

/// The plain setting that remembers a hint was seen; kept beside the guarded progress, never in
/// it, so a lost or read-only setting only shows the hint again.
[[nodiscard]] std::string_view HintSeenKey(Hint hint);
[[nodiscard]] bool HintSeen(const PreferenceStore& store, Hint hint);
void RememberHintSeen(PreferenceStore& store, Hint hint);

/// Shows a card the first time a round meets each hint's subject: the first round itself, a bomb
/// egg on the board, a grenade or a multicolour egg loaded or waiting in the cannon. It learns of
/// them from what the round tells and never writes the round; the press that dismisses a card
/// reaches the cannon as always, and the card's clock is real time, so pausing neither hides nor
/// stretches it.
class FirstTimeHints : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kCardSeconds = 5.0f;

  /// One card per hint, by the Hint's value, each hidden until its turn.
  std::array<Ref<GameObject>, kHintCount> cards;

  void Start() override;
  void LateUpdate() override;
  /// Takes note of what the round tells.
  void Hear(const RoundEvent& event);

  /// The hint on screen, if any.
  [[nodiscard]] const Hint* shown() const { return showing_ ? &current_ : nullptr; }

 private:
  void Notice(Hint hint);
  void WatchRound();
  void ShowNext();
  void Hide();

  std::array<bool, kHintCount> noticed_{};
  std::deque<Hint> waiting_;
  Hint current_ = Hint::kFirstRound;
  bool showing_ = false;
  float left_ = 0;
  // What the round has told: whether it is in play, what the cannon holds and shows next, and
  // the bomb eggs on the wall.
  bool inPlay_ = false;
  int loadedKind_ = -1;
  int nextKind_ = -1;
  std::vector<Ref<GameObject>> bombs_;
};

}  // namespace nestfall
