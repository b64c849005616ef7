#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"

namespace nestfall {

/// Plays small functions of time ("states") on its object: a countdown ring filling, a pulsing
/// background, a warning wobble. The scene's templates register the states.
///
/// The first state added is the default state. When the animator starts, and again each time
/// it is re-enabled (or its object re-activated), it plays the default state from time 0, unless
/// Play chose a state since. While enabled it advances in scaled time (a paused game holds it)
/// by `speed`, and applies the current state every frame; a disabled animator neither advances
/// nor applies, so whatever it last applied stays until someone changes it.
class Animator : public Behaviour {
 public:
  /// Receives the object and the normalised time: 0 to 1 over the state's length, wrapped for a
  /// looping state, held at 1 once a state that does not loop has ended.
  using StateFunction = std::function<void(GameObject&, float normalizedTime)>;

  using Behaviour::Behaviour;

  /// Multiplies the advance of time; 0 freezes the state where it was played.
  float speed = 1;
  /// Advance in real time, for animations that go on while the game is paused.
  bool useUnscaledTime = false;

  /// `lengthSeconds` is how long one play of the state lasts at speed 1; it must be above 0.
  /// A state added again under the same name replaces the earlier one.
  void AddState(std::string name, float lengthSeconds, bool loop, StateFunction apply);

  /// Plays `state` from `normalizedTime` (0 to 1), applying it at once when enabled; a disabled
  /// animator keeps the choice for when it is enabled again. Only layer 0 exists; -1 means layer
  /// 0 too. An unknown state or layer is logged and ignored.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  /// Back to the default pose: applies the default state at time 0 and stops there, until the
  /// next Play or re-enable.
  void Rebind();

  /// The state playing (or last played), or "" when there are no states.
  [[nodiscard]] std::string currentState() const;
  /// Time in the current state as a fraction of its length; keeps counting past 1 (a looping
  /// state's whole part is the number of loops done).
  [[nodiscard]] float normalizedTime() const { return normalizedTime_; }
  [[nodiscard]] bool playing() const { return playing_; }

  void Start() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    float lengthSeconds = 1;
    bool loop = false;
    StateFunction apply;
  };

  [[nodiscard]] const State* Find(std::string_view name) const;
  void PlayDefault();
  void Apply();

  std::vector<State> states_;
  int current_ = -1;
  float normalizedTime_ = 0;
  bool playing_ = false;
  bool playedSinceLastUpdate_ = false;
  long lastUpdateFrame_ = -2;
};

}  // namespace nestfall
