#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

/// A sound switch on a round's panels: it shows the switch's state with two icons and flips the
/// game master's sound setting when pressed, as the home screen's switch does.
class SoundSwitch : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<GameObject> SoundOnIcon;
  Ref<GameObject> SoundOffIcon;

  void Start() override;
  /// Shows the state again, since another switch may have changed it while this one was hidden.
  void Update() override;
  void OnClickSoundOnOff();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void ShowIcons();
};

}  // namespace nestfall
