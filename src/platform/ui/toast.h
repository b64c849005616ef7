#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace nestfall {

class UiText;

/// A short notice on its own object (a backing picture, say) with a label inside: shown on
/// request, hidden again after `seconds` of real time, so it lingers even while the game is
/// paused. Hidden until the first notice.
class Toast : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kSeconds = 2.5f;

  Ref<UiText> text;
  float seconds = kSeconds;

  void Start() override;
  void LateUpdate() override;

  void Show(std::string message);
  [[nodiscard]] bool shown() const { return left_ > 0; }

 private:
  float left_ = 0;
};

}  // namespace nestfall
