#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/color32.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace nestfall {

/// A control that runs a handler when pressed and released over it. Needs a UiRect on the same
/// object; the UiImage there (or else the UiText) shows the normal, pressed and disabled tints.
/// A button takes presses only while its object is active in the hierarchy.
class UiButton : public Component {
 public:
  using Component::Component;

  bool interactable = true;
  Color32 normalColor{255, 255, 255, 255};
  Color32 pressedColor{190, 190, 190, 255};
  Color32 disabledColor{150, 150, 150, 150};

  /// Platform-owned screens may set this instead of binding a script; it runs after the bound
  /// handler, if both are set.
  std::function<void()> onClick;

  /// A click runs `target.CallByName(method)`. The button keeps a handle, so a destroyed target
  /// is skipped; the name is kept so scripted clicks can find the button by it.
  void BindClick(Behaviour& target, std::string_view method);
  /// A click runs `call`, which needs an argument bound in (a level button's level number);
  /// `handlerName` names it for scripted clicks.
  void BindClick(std::string_view handlerName, std::function<void()> call);

  [[nodiscard]] const std::string& handlerName() const { return handlerName_; }
  /// True while a press that began on this button is held over it.
  [[nodiscard]] bool pressed() const { return pressed_; }
  /// The tint the button's picture shows now.
  [[nodiscard]] Color32 StateColor() const;

  /// Runs the handlers, as a release over the pressed button does. Does nothing when the button
  /// is not interactable.
  void Click();

 private:
  friend class UiEventSystem;
  Ref<Behaviour> target_;
  std::string handlerName_;
  std::function<void()> boundCall_;
  bool pressed_ = false;
};

}  // namespace nestfall
