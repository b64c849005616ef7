#pragma once

#include <memory>

#include "platform/core/color32.h"
#include "platform/core/component.h"
#include "platform/core/image.h"

namespace nestfall {

/// A picture stretched over its object's UiRect; without a picture, a plain rectangle of
/// `color` (a panel's backdrop). Needs a UiRect on the same object.
class UiImage : public Component {
 public:
  using Component::Component;

  /// Shared with whoever made it.
  std::shared_ptr<const Image> image;
  /// Multiplies the picture's channels, alpha included.
  Color32 color{255, 255, 255, 255};
  /// Whether a press on the image stops there instead of reaching what lies under it.
  bool raycastTarget = true;
};

}  // namespace nestfall
