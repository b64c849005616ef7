#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace nestfall {

class AudioSource;

/// Plays `sound`, when the scene has one, if the player has the sound on.
void PlayIfSoundOn(const Ref<AudioSource>& sound, bool soundOn);

/// The base of both rounds' controllers: the sounds both rounds play, in the fields the scenes
/// fill (a landing, a burst, the game over and one sound a combo level). The round says whether
/// the player has the sound on.
class RoundSounds : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<AudioSource> soundEggLand;
  Ref<AudioSource> soundExpEgg;
  Ref<AudioSource> soundGameOver;
  Ref<AudioSource> soundComboLevel1;
  Ref<AudioSource> soundComboLevel2;
  Ref<AudioSource> soundComboLevel3;
  Ref<AudioSource> soundComboLevel4;
  Ref<AudioSource> soundComboLevel5;
  Ref<AudioSource> soundComboLevel6;
  Ref<AudioSource> soundComboLevel7;
  /// Eggs removed by the current shot, burst plus dropped; chooses the combo sound.
  int totalEggDown = 0;

  void PlaySoundLand();
  void PlaySoundExp();
  void PlaySoundOverGame();
  void PlaySoundComboLevel1();
  void PlaySoundComboLevel2();
  void PlaySoundComboLevel3();
  void PlaySoundComboLevel4();
  void PlaySoundComboLevel5();
  void PlaySoundComboLevel6();
  void PlaySoundComboLevel7();

 protected:
  /// The sound of the combo level that `totalEggDown` reaches; none below the first level.
  void PlaySoundCombo();
  void PlayIfSoundOn(const Ref<AudioSource>& sound) const;
  [[nodiscard]] virtual bool SoundOn() const = 0;
};

}  // namespace nestfall
