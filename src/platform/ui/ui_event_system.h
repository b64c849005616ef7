#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
///
/// The keys and a pad walk the buttons of the focus group shown last (UiFocusGroup): the arrows
/// move the selection to the nearest button that way, and confirm, fire or pause press it. The
/// selection is then the focus, shown until the next pointer press. With no focus group shown
/// (a round in play) the pause control and a focus loss press the pause button, if one is shown.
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

  /// The object name or handler of the button that pauses a round.
  void SetPauseButton(std::string name) { pauseButton_ = std::move(name); }
  /// A focus group with a button to walk to was shown in this frame's input step.
  [[nodiscard]] bool focusGroupShown() const { return focusGroupShown_; }
  /// The selection came from the keys or a pad and is shown.
  [[nodiscard]] bool focusShown() const;
  /// Forgets a selection whose object is no longer shown.
  void DropHiddenSelection();

  void OnInput(Engine& engine) override;
  void OnSceneLoaded(Engine& engine) override;

 private:
  void Navigate(Engine& engine);
  /// The buttons of the last shown focus group that has any, or none.
  std::vector<UiButton*> WalkableButtons(Engine& engine);
  void PressPauseButton(Engine& engine);

  Ref<GameObject> selected_;
  Ref<UiButton> pressed_;
  std::string pauseButton_;
  bool focusByKeys_ = false;
  bool focusGroupShown_ = false;
  // The objects that carry a focus group, in creation order, as of a version of the world.
  std::vector<Ref<GameObject>> focusGroups_;
  std::optional<std::uint64_t> focusGroupsVersion_;
};

}  // namespace nestfall
