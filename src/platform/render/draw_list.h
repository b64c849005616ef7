#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/color32.h"
#include "platform/core/image.h"
#include "platform/core/text_alignment.h"

namespace nestfall {

/// One thing to draw, in screen pixels with the origin at the top-left and y down.
struct DrawItem {
  enum class Kind { kQuad, kText };
  Kind kind = Kind::kQuad;
  /// A quad without an image is a plain rectangle of `color`.
  std::shared_ptr<const Image> image;
  float centreX = 0;
  float centreY = 0;
  float width = 0;
  float height = 0;
  /// Clockwise on the screen, in degrees, about the centre.
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  Color32 color;

  // Text only: the text is laid out inside the rectangle.
  std::string text;
  float fontPixels = 0;
  TextAlignment alignment = TextAlignment::kCenter;
  bool bold = false;
  /// Wrapped at the rectangle's width; otherwise kept on one line, set smaller to fit, but never
  /// below `smallestPixels`.
  bool wrap = true;
  float smallestPixels = 0;
  /// A rim around every glyph, `outlineWidth` pixels wide, under the text and fading with it;
  /// none while its alpha is 0.
  Color32 outline{0, 0, 0, 0};
  float outlineWidth = 0;
};

/// Whether the two items draw the same, field for field.
[[nodiscard]] bool SameDrawing(const DrawItem& a, const DrawItem& b);

/// A whole frame: the world's sprites far to near, then the UI in hierarchy order.
struct DrawList {
  int width = 0;
  int height = 0;
  Color32 clearColor{0, 0, 0, 255};
  std::vector<DrawItem> items;
};

}  // namespace nestfall
