#pragma once

#include "feel/landings_this_frame.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "round/round_news.h"

namespace nestfall {

class AudioSource;
class PopUps;
class ShellPieces;

/// What both rounds' feels share: they take note of the round's news as it comes and show it in
/// their late frame step, once a frame; they gather the frame's landings, break bursting eggs
/// into pieces, sound eggs dropping off the wall, each shot and each swap of the cannon's eggs.
class RoundFeel : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<PopUps> popUps;
  Ref<AudioSource> soundShoot;
  Ref<AudioSource> soundSwap;
  /// The pieces bursting eggs break into, and the sound of eggs dropping off the wall.
  Ref<ShellPieces> shellPieces;
  Ref<AudioSource> soundDrop;

  /// Takes note of what the round tells.
  void Hear(const RoundEvent& event);
  /// Shows what this frame brought, then forgets it.
  void LateUpdate() override;

 protected:
  /// Takes note of the news the round's own feel shows; the landings and shots are noted here.
  virtual void HearRound(const RoundEvent& event) = 0;
  /// Shows what this frame brought, before the shot's sound.
  virtual void Show() = 0;
  /// The most a feel may show after the shot's sound (the endless round's new best).
  virtual void ShowAfterShot() {}

  /// This frame's landings and blasts.
  LandingsThisFrame landings_;

 private:
  bool shot_ = false;
  bool swapped_ = false;
};

}  // namespace nestfall
