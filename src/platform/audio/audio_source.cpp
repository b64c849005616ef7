/*
 * Passes a source's play and stop requests to the engine's AudioSystem, and drops them when there
 * is none.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace nestfall {

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Of(engine());
  if (!audio) return;
  if (!gameObject().alive() || !gameObject().activeInHierarchy()) {
    engine().log().Line("audio source \"" + gameObject().name() +
                        "\" is on an inactive object and does not play");
    return;
  }
  // Drawn once and then kept, so that a second play reaches the device under the same number and
  // replaces the first.
  if (voice_ == 0) voice_ = audio->NewVoice();
  audio->Play(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Of(engine())) audio->Stop(*this);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace nestfall
