/*
 * Stores a button's click handler and runs it. Each BindClick overload clears what the other one
 * set, so a button holds either a target with a method name or a call.
 */
#include "platform/ui/ui_button.h"

namespace nestfall {

void UiButton::BindClick(Behaviour& target, std::string_view method) {
  target_ = RefTo(target);
  handlerName_ = std::string(method);
  boundCall_ = nullptr;
}

void UiButton::BindClick(std::string_view handlerName, std::function<void()> call) {
  target_.Reset();
  handlerName_ = std::string(handlerName);
  boundCall_ = std::move(call);
}

Color32 UiButton::StateColor() const {
  // Disabled wins over pressed, so a button disabled while held shows the disabled tint.
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void UiButton::Click() {
  if (!interactable) return;
  // The handler may destroy this button or load a scene; take what is needed first.
  const Ref<Behaviour> target = target_;
  const std::string method = handlerName_;
  const auto bound = boundCall_;
  const auto extra = onClick;
  // With a destroyed target nothing is called here, since binding a target cleared boundCall_.
  if (Behaviour* script = target.Get()) {
    script->CallByName(method);
  } else if (bound) {
    bound();
  }
  if (extra) extra();
}

}  // namespace nestfall
