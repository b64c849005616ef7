#pragma once

#include "platform/core/ref.h"

namespace nestfall {

class Behaviour;
class Engine;
class GameObject;

// What a round's `gameStatus` says.
inline constexpr int kRoundPlaying = 0;
inline constexpr int kRoundPaused = 1;
inline constexpr int kRoundEnded = 2;

/// What a round's pause, continue and replay switch: its state, its panels and its cannon.
struct PauseFlow {
  Engine& engine;
  int& gameStatus;
  const Ref<GameObject>& pausePanel;
  const Ref<GameObject>& overPanel;
  const Ref<Behaviour>& cannon;

  /// Freezes the round behind the pause panel, with the cannon off.
  void Pause() const;
  /// Takes the pause panel away and plays on.
  void Continue() const;
  /// Plays the round again from its end panel: loads `scene`, the round's own, afresh.
  void Replay(int scene) const;
};

/// Leaves a round for scene `index`, unfrozen.
void LeaveRound(Engine& engine, int index);

void SetShown(const Ref<GameObject>& object, bool shown);
void SetEnabled(const Ref<Behaviour>& script, bool enabled);

}  // namespace nestfall
