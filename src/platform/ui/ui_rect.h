#pragma once

#include "platform/core/component.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// A rectangle on the screen in pixels, origin bottom-left, y up (as input positions are).
struct PixelRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  [[nodiscard]] Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const PixelRect&) const = default;
};

/// Places a UI object inside its parent's rectangle (the canvas for a top-level one), measured
/// in reference pixels of the 1080x1920 canvas.
///
/// The anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). With both
/// anchors equal, `size` is the rectangle's size; with them apart, the rectangle stretches with
/// the parent and `size` is added to the stretched size ({0,0} fills the span exactly). The
/// pivot (fractions of the rectangle) sits at the anchor point moved by `anchoredPosition`.
/// The object's local scale (x, y) scales it and its children about the pivot.
class UiRect : public Component {
 public:
  using Component::Component;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 size{100, 100};

  /// Sets both anchors to one point.
  void Anchor(Vector2 point) { anchorMin = anchorMax = point; }
  /// Stretches over the whole parent, inset by nothing.
  void Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    anchoredPosition = {0, 0};
  }

  /// Where it lies on the screen now, in pixels, for the engine's current screen size.
  [[nodiscard]] PixelRect ScreenRect() const;
};

}  // namespace nestfall
