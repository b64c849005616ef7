#pragma once

#include "platform/core/component.h"

namespace nestfall {

/// Marks a screen or panel whose buttons the keys and a pad walk. While several are shown, the
/// focus stays in the one made last (a panel over its screen).
class UiFocusGroup : public Component {
 public:
  using Component::Component;
};

}  // namespace nestfall
