#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

/// A switch on a round's pause panel, for the music or for the other sounds: it shows whether
/// they are heard with two icons and switches them when pressed, leaving the other as it is.
class SoundSwitch : public Behaviour {
 public:
  using Behaviour::Behaviour;

  enum class Switches { kMusic, kEffects };
  Switches switches = Switches::kEffects;
  Ref<GameObject> SoundOnIcon;
  Ref<GameObject> SoundOffIcon;

  void Start() override;
  /// Shows the state again, since another switch may have changed it while this one was hidden.
  void Update() override;
  void OnClickSoundOnOff();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  [[nodiscard]] bool Heard() const;
  void ShowIcons();
};

}  // namespace nestfall
