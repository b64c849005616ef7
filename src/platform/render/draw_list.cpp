/*
 * Compares two draw items exactly, with no tolerance on floats; images match by pointer, so equal
 * pixels in separate Image objects count as different, and a NaN differs even from itself.
 */
#include "platform/render/draw_list.h"

namespace nestfall {

bool SameDrawing(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.image == b.image && a.centreX == b.centreX &&
         a.centreY == b.centreY && a.width == b.width && a.height == b.height &&
         a.angle == b.angle && a.flipX == b.flipX && a.flipY == b.flipY && a.color == b.color &&
         a.text == b.text && a.fontPixels == b.fontPixels && a.alignment == b.alignment &&
         a.bold == b.bold && a.wrap == b.wrap && a.smallestPixels == b.smallestPixels &&
         a.outline == b.outline && a.outlineWidth == b.outlineWidth;
}

}  // namespace nestfall
