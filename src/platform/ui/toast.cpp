/*
 * Counts a notice down in unscaled time and deactivates its own object when the time is up.
 */
#include "platform/ui/toast.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"

namespace nestfall {

void Toast::Start() {
  // A Show that came before Start has already set left_, and its notice must stay up.
  if (left_ <= 0) gameObject().SetActive(false);
}

void Toast::LateUpdate() {
  if (left_ <= 0) return;
  left_ -= time().unscaledDeltaTime();
  if (left_ <= 0) gameObject().SetActive(false);
}

void Toast::Show(std::string message) {
  if (UiText* label = text.Get()) label->text = std::move(message);
  left_ = seconds;
  gameObject().SetActive(true);
}

}  // namespace nestfall
