#pragma once

#include "platform/core/behaviour.h"

namespace nestfall {

/// The music and the game's other sounds (its effects), each switched on or off by the round's
/// pause panels. The stored sound switch (`GameMaster::SoundOnOff`) keeps its meaning, sound on
/// or everything off: music is heard while the sound and the music are on, effects while the
/// sound and the effects are on. The two are plain settings beside the guarded progress,
/// "music_on" and "effects_on" (missing reads as on), applied as the volumes of the audio buses.
///
/// It sits on the game master's object, added before the game master, and lives as long as it.
class SoundSettings : public Behaviour {
 public:
  using Behaviour::Behaviour;

  bool musicOn = true;
  bool effectsOn = true;

  /// Reads the settings and sets the buses' volumes, before any sound of the scene plays.
  void Awake() override;

  /// Without a live game master, both follow the sound switch's first-launch default.
  [[nodiscard]] static bool MusicHeard();
  [[nodiscard]] static bool EffectsHeard();
  /// What is heard from now on: the sound switch is turned on while either is heard and off when
  /// neither is (written only when it changes); the music and effects settings are stored.
  static void SetHeard(bool music, bool effects);

 private:
  [[nodiscard]] static SoundSettings* Live();
  void ApplyToBuses();
};

}  // namespace nestfall
