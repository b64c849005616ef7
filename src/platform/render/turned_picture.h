#pragma once

#include <cstdint>

#include "platform/core/color32.h"
#include "platform/render/pixel_target.h"

namespace nestfall::turned_picture {

/// A picture's pixels as words, row by row.
struct Pixels {
  const std::uint32_t* words;
  int width;
  int height;
  /// Where it is not transparent, when known (empty: anywhere).
  PixelBox content{};
};

/// Where a picture lands: its centre in screen pixels, the size it is drawn at, turned clockwise
/// by `angle` degrees about the centre, mirrored by the flips before the turn.
struct Placement {
  float centreX = 0;
  float centreY = 0;
  float width = 0;
  float height = 0;
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  bool operator==(const Placement&) const = default;
};

/// The pixels of a `width` x `height` target that the placed picture may touch.
[[nodiscard]] PixelBox Bounds(const Placement& placement, int width, int height);
/// The same for the placed `source`, which touches no pixel beyond what it shows.
[[nodiscard]] PixelBox Bounds(const Placement& placement, const Pixels& source, int width,
                              int height);

/// Lays `source`, sampled smoothly and multiplied by `tint`, over the target where the placed
/// picture meets `clip`. A pixel's colour depends only on its place, whatever the clip.
void Draw(const Pixels& source, const Placement& placement, Color32 tint, const PixelTarget& target,
          const PixelBox& clip);

/// Writes the placed picture's samples as they are into `target`, which starts transparent: a
/// copy of the turned picture to draw upright later.
void Paint(const Pixels& source, const Placement& placement, const PixelTarget& target);

}  // namespace nestfall::turned_picture
