/*
 * Shows one of two icons from the shared sound setting every frame and flips that setting on a
 * press.
 */
#include "shell/sound_switch.h"

#include "shell/game_master.h"

namespace nestfall {

const InvokeTable& SoundSwitch::Invokables() const {
  static const InvokeTable table =
      InvokeTable::Of<SoundSwitch>({{"OnClickSoundOnOff", &SoundSwitch::OnClickSoundOnOff}});
  return table;
}

void SoundSwitch::Start() { ShowIcons(); }

void SoundSwitch::Update() { ShowIcons(); }

void SoundSwitch::OnClickSoundOnOff() {
  GameMaster::PlaySoundClick();
  // A setting other than 1 counts as off, so a press then writes 1; the icons are redrawn after
  // the write.
  GameMaster::SoundOnOff(GameMaster::SoundOnOff() == 1 ? 0 : 1);
  ShowIcons();
}

void SoundSwitch::ShowIcons() {
  const bool soundOn = GameMaster::SoundOnOff() == 1;
  if (GameObject* icon = SoundOnIcon.Get()) icon->SetActive(soundOn);
  if (GameObject* icon = SoundOffIcon.Get()) icon->SetActive(!soundOn);
}

}  // namespace nestfall
