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

  /// Half the visible height, in world units.
  float orthographicSize = kDefaultOrthographicSize;
  /// What the screen shows where nothing is drawn.
  Color32 backgroundColor{0, 0, 0, 255};

  /// The first live camera on an active object, in creation order, or nullptr.
  [[nodiscard]] static Camera* Main(World& world);

  /// Screen pixels per world unit for a screen `screenHeight` pixels tall.
  [[nodiscard]] float PixelsPerUnit(int screenHeight) const;
  /// A pixel (origin bottom-left, y up) to the world point it shows, at z 0.
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 pixel) const;
  /// A world point to its pixel (origin bottom-left, y up); z is kept.
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace nestfall
