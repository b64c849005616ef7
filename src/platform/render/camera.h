#pragma once

#include "platform/core/color32.h"
#include "platform/core/component.h"
#include "platform/core/vector3.h"

namespace nestfall {

class World;

/// An orthographic camera looking at the world origin along +z; its own position is not used.
class Camera : public Component {
 public:
  using Component::Component;

  static constexpr float kDefaultOrthographicSize = 6.33f;

  /// Half the visible height, in world units, on a screen wide enough for minimumHalfWidth.
  float orthographicSize = kDefaultOrthographicSize;
  /// Half the width that stays in view however narrow the screen; on a narrower screen the view
  /// shrinks to fit it and shows more height. 0 keeps the half-height fixed.
  float minimumHalfWidth = 0;
  /// What the screen shows where nothing is drawn.
  Color32 backgroundColor{0, 0, 0, 255};
  /// Half the width of the world the camera shows; on a wider screen the sides beyond it show
  /// the background colour alone, over anything drawn there. 0 shows the screen's whole width.
  float shownHalfWidth = 0;

  /// The first live camera on an active object, in creation order, or nullptr.
  [[nodiscard]] static Camera* Main(World& world);

  /// Screen pixels per world unit on a screen of `screenWidth` x `screenHeight` pixels.
  [[nodiscard]] float PixelsPerUnit(int screenWidth, int screenHeight) const;
  /// A pixel (origin bottom-left, y up) to the world point it shows, at z 0.
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 pixel) const;
  /// A world point to its pixel (origin bottom-left, y up); z is kept.
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace nestfall
