#include "shell/sound_settings.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

constexpr std::string_view kMusicOnKey = "music_on";
constexpr std::string_view kEffectsOnKey = "effects_on";

bool StoredOn(const PreferenceStore& store, std::string_view key) {
  const auto value = store.Get(key);
  return !value || store.GetInt(key) != 0;
}

}  // namespace

void SoundSettings::Awake() {
  if (Services* services = Services::Of(engine())) {
    // Another browser tab's choice is kept as a setting: the last tab to change it wins.
    services->AddPlainSettings({std::string(kMusicOnKey), std::string(kEffectsOnKey)});
    const PreferenceStore& store = services->store();
    musicOn = StoredOn(store, kMusicOnKey);
    effectsOn = StoredOn(store, kEffectsOnKey);
  }
  ApplyToBuses();
}

SoundSettings* SoundSettings::Live() {
  GameMaster* master = GameMaster::staticScript.Get();
  return master ? master->gameObject().GetComponent<SoundSettings>() : nullptr;
}

bool SoundSettings::MusicHeard() {
  const SoundSettings* settings = Live();
  return GameMaster::SoundOnOff() == 1 && (!settings || settings->musicOn);
}

bool SoundSettings::EffectsHeard() {
  const SoundSettings* settings = Live();
  return GameMaster::SoundOnOff() == 1 && (!settings || settings->effectsOn);
}

void SoundSettings::SetHeard(bool music, bool effects) {
  SoundSettings* settings = Live();
  if (!settings) return;
  const int soundOnOff = music || effects ? 1 : 0;
  if (GameMaster::SoundOnOff() != soundOnOff) GameMaster::SoundOnOff(soundOnOff);
  // With everything off the two are left as they were; the sound switch says it all.
  if (soundOnOff == 0) return;
  settings->musicOn = music;
  settings->effectsOn = effects;
  settings->ApplyToBuses();
  const std::array<PreferenceEntry, 2> entries{{
      {std::string(kMusicOnKey), std::int64_t{music ? 1 : 0}},
      {std::string(kEffectsOnKey), std::int64_t{effects ? 1 : 0}},
  }};
  // A store that cannot be written only means the choice is not kept for the next run.
  if (Services* services = Services::Of(settings->engine())) services->store().Write(entries);
}

void SoundSettings::ApplyToBuses() {
  SetBusVolume(engine(), AudioBus::kMusic, musicOn ? 1.0f : 0.0f);
  SetBusVolume(engine(), AudioBus::kEffects, effectsOn ? 1.0f : 0.0f);
}

}  // namespace nestfall
