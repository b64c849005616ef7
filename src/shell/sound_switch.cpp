/*
 * Drives one of the pause panel's two switches: each frame it asks `SoundSettings` what is heard
 * and shows the matching icon, and a press hands both states back through `SetHeard`, one flipped.
 */
#include "shell/sound_switch.h"

#include "shell/game_master.h"
#include "shell/sound_settings.h"

namespace nestfall {

const InvokeTable& SoundSwitch::Invokables() const {
  static const InvokeTable table =
      InvokeTable::Of<SoundSwitch>({{"OnClickSoundOnOff", &SoundSwitch::OnClickSoundOnOff}});
  return table;
}

void SoundSwitch::Start() { ShowIcons(); }

void SoundSwitch::Update() { ShowIcons(); }

bool SoundSwitch::Heard() const {
  return switches == Switches::kMusic ? SoundSettings::MusicHeard() : SoundSettings::EffectsHeard();
}

void SoundSwitch::OnClickSoundOnOff() {
  GameMaster::PlaySoundClick();
  // Both are read before either changes. With the sound switch off both read false, so pressing
  // music gives `SetHeard(true, false)`: effects are stored as off.
  const bool music = SoundSettings::MusicHeard();
  const bool effects = SoundSettings::EffectsHeard();
  if (switches == Switches::kMusic) {
    SoundSettings::SetHeard(!music, effects);
  } else {
    SoundSettings::SetHeard(music, !effects);
  }
  ShowIcons();
}

void SoundSwitch::ShowIcons() {
  const bool heard = Heard();
  if (GameObject* icon = SoundOnIcon.Get()) icon->SetActive(heard);
  if (GameObject* icon = SoundOffIcon.Get()) icon->SetActive(!heard);
}

}  // namespace nestfall
