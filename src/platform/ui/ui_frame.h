#pragma once

#include "platform/core/vector3.h"
#include "platform/ui/ui_rect.h"

namespace nestfall {

class GameObject;

/// The layout state handed from a UI object to its children: its rectangle in its own
/// coordinates, and how those coordinates map to screen pixels (screen = offset + scale * point).
struct UiFrame {
  PixelRect rect;
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};

  /// The frame of a canvas root on a screen of this size.
  [[nodiscard]] static UiFrame ForScreen(int screenWidth, int screenHeight);
  /// The frame of `child` inside this one; an object without a UiRect passes this frame on.
  [[nodiscard]] UiFrame Child(const GameObject& child) const;
  [[nodiscard]] PixelRect OnScreen() const;
};

}  // namespace nestfall
