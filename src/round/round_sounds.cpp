/*
 * Plays a round's sounds through one gate: a source starts only if the sound is on and the scene
 * has wired it. The landing, burst, game-over and combo methods each pass their own field to that
 * gate. The combo sound is chosen from totalEggDown, so the count must be complete before
 * PlaySoundCombo is called.
 */
#include "round/round_sounds.h"

#include <array>
#include <cstddef>

#include "board/combo_level.h"
#include "platform/audio/audio_source.h"

namespace nestfall {

void PlayIfSoundOn(const Ref<AudioSource>& sound, bool soundOn) {
  if (soundOn && sound) sound->Play();
}

void RoundSounds::PlayIfSoundOn(const Ref<AudioSource>& sound) const {
  // The namespace is spelled out because the bare name would find this one-argument member instead
  // of the free function.
  nestfall::PlayIfSoundOn(sound, SoundOn());
}

void RoundSounds::PlaySoundLand() { PlayIfSoundOn(soundEggLand); }
void RoundSounds::PlaySoundExp() { PlayIfSoundOn(soundExpEgg); }
void RoundSounds::PlaySoundOverGame() { PlayIfSoundOn(soundGameOver); }
void RoundSounds::PlaySoundComboLevel1() { PlayIfSoundOn(soundComboLevel1); }
void RoundSounds::PlaySoundComboLevel2() { PlayIfSoundOn(soundComboLevel2); }
void RoundSounds::PlaySoundComboLevel3() { PlayIfSoundOn(soundComboLevel3); }
void RoundSounds::PlaySoundComboLevel4() { PlayIfSoundOn(soundComboLevel4); }
void RoundSounds::PlaySoundComboLevel5() { PlayIfSoundOn(soundComboLevel5); }
void RoundSounds::PlaySoundComboLevel6() { PlayIfSoundOn(soundComboLevel6); }
void RoundSounds::PlaySoundComboLevel7() { PlayIfSoundOn(soundComboLevel7); }

void RoundSounds::PlaySoundCombo() {
  // Entry 0 belongs to level 1, hence the minus one in the call. If kTopComboLevel grows, the new
  // entries are null pointers until their methods are listed here.
  static constexpr std::array<void (RoundSounds::*)(), kTopComboLevel> kComboSounds{
      &RoundSounds::PlaySoundComboLevel1, &RoundSounds::PlaySoundComboLevel2,
      &RoundSounds::PlaySoundComboLevel3, &RoundSounds::PlaySoundComboLevel4,
      &RoundSounds::PlaySoundComboLevel5, &RoundSounds::PlaySoundComboLevel6,
      &RoundSounds::PlaySoundComboLevel7};
  if (const int level = ComboLevelFor(totalEggDown); level > 0) {
    (this->*kComboSounds[static_cast<std::size_t>(level - 1)])();
  }
}

}  // namespace nestfall
