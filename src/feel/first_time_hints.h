#pragma once

#include <array>
#include <deque>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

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
/// egg on the board, a grenade or a multicolour egg loaded or waiting in the cannon. It reads the
/// round each frame and never writes it; the press that dismisses a card reaches the cannon as
/// always, and the card's clock is real time, so pausing neither hides nor stretches it.
class FirstTimeHints : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kSeconds = 5.0f;

  /// One card per hint, by the Hint's value, each hidden until its turn.
  std::array<Ref<GameObject>, kHintCount> cards;

  void Start() override;
  void LateUpdate() override;

  /// The hint on screen, if any.
  [[nodiscard]] const Hint* shown() const { return showing_ ? &current_ : nullptr; }

 private:
  void Notice(Hint hint);
  void WatchEndlessRound();
  void ShowNext();
  void Hide();

  std::array<bool, kHintCount> noticed_{};
  std::deque<Hint> waiting_;
  Hint current_ = Hint::kFirstRound;
  bool showing_ = false;
  float left_ = 0;
};

}  // namespace nestfall
