/*
 * Starts and stops a looping source as the sound settings change, checking at Start and then on
 * every frame.
 */
#include "shell/music_player.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "shell/sound_settings.h"

namespace nestfall {

void MusicPlayer::Start() {
  if (auto* source = gameObject().GetComponent<AudioSource>()) {
    source->loop = true;
    music_ = RefTo(*source);
  }
  Follow();
}

void MusicPlayer::Update() { Follow(); }

void MusicPlayer::Follow() {
  if (!music_) return;
  if (!music_->clip) {
    if (loopWhenReady) music_->clip = loopWhenReady();
    if (!music_->clip) return;
  }
  const bool wanted = SoundSettings::MusicHeard();
  // Acts only on a change; otherwise Play would be called again on every frame.
  if (wanted == playing_) return;
  if (wanted) {
    music_->Play();
  } else {
    music_->Stop();
  }
  playing_ = wanted;
}

}  // namespace nestfall
