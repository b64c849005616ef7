/*
 * Moves a round between playing and paused by switching the time scale, the status, a panel and
 * the cannon together. The time scale lives in the engine, so continuing, replaying and leaving
 * each set it back to 1 themselves.
 */
#include "round/pause_flow.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace nestfall {

// Const still allows the status to change, because gameStatus is a reference to the round's own
// variable.
void PauseFlow::Pause() const {
  engine.time().timeScale = 0;
  gameStatus = kRoundPaused;
  SetShown(pausePanel, true);
  SetEnabled(cannon, false);
}

void PauseFlow::Continue() const {
  engine.time().timeScale = 1;
  gameStatus = kRoundPlaying;
  SetShown(pausePanel, false);
  SetEnabled(cannon, true);
}

void PauseFlow::Replay(int scene) const {
  engine.time().timeScale = 1;
  gameStatus = kRoundPlaying;
  SetShown(overPanel, false);
  SetEnabled(cannon, true);
  engine.scenes().LoadScene(scene);
}

void LeaveRound(Engine& engine, int index) {
  engine.time().timeScale = 1;
  engine.scenes().LoadScene(index);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetEnabled(const Ref<Behaviour>& script, bool enabled) {
  if (script) script->enabled = enabled;
}

}  // namespace nestfall
