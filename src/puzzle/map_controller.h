#pragma once

#include <optional>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

/// The level map: opens every level up to `LevelCleared` with its best stars, locks the rest,
/// and leads into the puzzle round or back to the home screen.
class MapController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Hidden by the scene; shown when a level is opened.
  Ref<GameObject> PanelLoading;
  /// The parent of the level buttons: each direct child is one, named "<prefix>_<level>".
  Ref<GameObject> ListLevel;

  void Start() override;
  void Update() override;

  /// Bound to each level button with its own level number.
  void OnClickOpenLevel(int level);
  /// Bound to the map's home button.
  void OnClickReturnHome();

  /// The level number of a level button: the second "_"-separated piece of its name, or
  /// nothing when that piece is missing or not a decimal number.
  [[nodiscard]] static std::optional<int> LevelNumberOf(std::string_view buttonName);

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void ShowLevels();
};

}  // namespace nestfall
