/*
 * Keeps an index into a list of named states plus a normalised time, and feeds them to the chosen
 * state's function. Play and PlayDefault pick the index and time, Update moves the time on, and
 * Apply folds a copy of it into range and calls the function. A flag set by Play makes Start and
 * the next Update respect that choice and show it without advancing; Update then clears it.
 */
#include "platform/core/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace nestfall {

void Animator::AddState(std::string name, float lengthSeconds, bool loop, StateFunction apply) {
  if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds)) {
    log().Line("animator on \"" + gameObject().name() + "\": state \"" + name +
               "\" needs a length above 0 seconds; it lasts 1 second");
    lengthSeconds = 1;
  }
  for (State& state : states_) {
    if (state.name == name) {
      // Replacing in place keeps the state's index, so current_ stays correct if this state is the
      // one playing.
      state = State{std::move(name), lengthSeconds, loop, std::move(apply)};
      return;
    }
  }
  states_.push_back(State{std::move(name), lengthSeconds, loop, std::move(apply)});
}

const Animator::State* Animator::Find(std::string_view name) const {
  for (const State& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer != 0 && layer != -1) {
    log().Line("animator on \"" + gameObject().name() + "\" has only layer 0, not " +
               std::to_string(layer));
    return;
  }
  const State* found = Find(state);
  if (!found) {
    log().Line("animator on \"" + gameObject().name() + "\" has no state \"" + std::string(state) +
               "\"");
    return;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  // An index survives states_ growing later, where a pointer into the vector could dangle.
  current_ = static_cast<int>(found - states_.data());
  normalizedTime_ = normalizedTime;
  playing_ = true;
  playedSinceLastUpdate_ = true;
  if (isActiveAndEnabled()) Apply();
}

void Animator::Rebind() {
  if (states_.empty()) return;
  current_ = 0;
  normalizedTime_ = 0;
  Apply();
  // With playing_ false, Update neither advances nor applies, so the pose just applied is left
  // alone.
  playing_ = false;
  playedSinceLastUpdate_ = false;
}

std::string Animator::currentState() const {
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : std::string();
}

void Animator::PlayDefault() {
  if (states_.empty()) return;
  current_ = 0;
  normalizedTime_ = 0;
  playing_ = true;
}

void Animator::Start() {
  if (!playedSinceLastUpdate_) PlayDefault();
}

void Animator::Update() {
  // Updates on frames 10 and 15 give 10 != 14, so the default state restarts. The initial -2 fails
  // the >= 0 test, which keeps the first update from counting as a re-enable.
  const long frame = time().frameCount();
  // A gap in the frames means the animator was switched off in between.
  const bool reenabled = lastUpdateFrame_ >= 0 && lastUpdateFrame_ != frame - 1;
  lastUpdateFrame_ = frame;
  if (reenabled && !playedSinceLastUpdate_) {
    PlayDefault();
  } else if (playing_ && current_ >= 0 && !playedSinceLastUpdate_) {
    const State& state = states_[static_cast<std::size_t>(current_)];
    const float delta = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    // A delta of 0.5 at speed 1 in a 2-second state adds 0.25.
    if (std::isfinite(speed)) normalizedTime_ += delta * speed / state.lengthSeconds;
  }
  playedSinceLastUpdate_ = false;
  if (playing_) Apply();
}

void Animator::Apply() {
  if (current_ < 0) return;
  const State& state = states_[static_cast<std::size_t>(current_)];
  if (!state.apply) return;
  float t = normalizedTime_;
  if (state.loop) {
    // Both 2.25 and -1.75 become 0.25; normalizedTime_ itself is not wrapped.
    t -= std::floor(t);
  } else {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
  }
  state.apply(gameObject(), t);
}

}  // namespace nestfall
