#pragma once

#include <memory>

#include "platform/core/color32.h"
#include "platform/core/component.h"
#include "platform/core/image.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// Draws a picture in the world, centred on its object's position and turned and scaled with its
/// transform. Nearer sprites (smaller z) cover farther ones; equal z, the later-made object wins.
/// Drawn only while its object is active in the hierarchy and `visible` is set.
class SpriteRenderer : public Component {
 public:
  using Component::Component;

  /// Shared with whoever made it; none draws a plain rectangle of `color`.
  std::shared_ptr<const Image> image;
  /// Width and height in world units, before the transform's scale.
  Vector2 size{1, 1};
  /// Multiplies the picture's channels, alpha included.
  Color32 color{255, 255, 255, 255};
  bool visible = true;
};

}  // namespace nestfall
