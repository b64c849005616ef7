#pragma once

#include <optional>
#include <string_view>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace nestfall {

class Engine;
class UiButton;

/// Turns pointer presses into button clicks, in the input step before any script runs.
///
/// A press lands on the topmost UI object under the pointer that takes presses (a button, an
/// image, a label marked as a target). If that is an active, interactable button (or inside
/// one) it becomes the selected object and shows pressed; anything else clears the selection.
/// A release over the selected button runs its handler. The selection stays after the release
/// until the next press elsewhere.
class UiEventSystem : public EngineSystem {
 public:
  /// Adds an event system to `engine` (which owns it), installs the finder that scripted clicks
  /// use and adds "labels" to the state dump. Returns the one already there, if any.
  static UiEventSystem& Install(Engine& engine);
  /// The engine's event system, or nullptr when none is installed.
  [[nodiscard]] static UiEventSystem* Of(Engine& engine);

  [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = RefTo(object); }

  /// The topmost active button under a pixel (origin bottom-left), interactable or not, or
  /// nullptr when something else that takes presses covers it, or nothing is there.
  [[nodiscard]] UiButton* ButtonAt(Engine& engine, Vector2 pixel) const;
  /// The centre of the active button whose object name, path ("Panel/Button") or bound handler
  /// name is `name`, or nothing.
  [[nodiscard]] static std::optional<Vector2> FindButtonCentre(Engine& engine,
                                                               std::string_view name);

  /// The object name of every shown label mapped to its text; the first of a name wins.
  [[nodiscard]] static Json ShownLabels(Engine& engine);

  void OnInput(Engine& engine) override;
  void OnSceneLoaded(Engine& engine) override;

 private:
  Ref<GameObject> selected_;
  Ref<UiButton> pressed_;
};

}  // namespace nestfall
