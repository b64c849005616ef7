#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sdl_handle.h"

namespace nestfall {

class FontCache;

/// How a text item is set, whichever renderer draws it: the font size and wrap width it is asked
/// for, the key its picture is kept under, and the picture itself.
///
/// A wrapped text is broken into lines no wider than the rectangle, then the lines are made as
/// even as the same number of lines allows, so a last word never stands alone. A text that may
/// not wrap is set on one line, at a smaller size when it would not fit, down to the item's
/// smallest size.
struct TextSetting {
  explicit TextSetting(const DrawItem& item);

  int pixelSize;
  int smallestSize;
  int wrapWidth;
  std::string key;

  /// The text in white with alpha, laid out and aligned; nullptr when it cannot be set.
  [[nodiscard]] SdlHandle<SDL_Surface> Set(FontCache& fonts, const DrawItem& item) const;

  /// How it is laid out: the size it is set at and its lines (empty when no font opens).
  struct Layout {
    int pixelSize = 0;
    std::vector<std::string> lines;
  };
  [[nodiscard]] Layout LayOut(FontCache& fonts, const DrawItem& item) const;
};

/// A text's rim is its glyphs in the outline colour, moved by the outline width in each of
/// these eight directions and laid under the text.
inline constexpr float kRimDiagonal = 0.7071f;
inline constexpr std::array<std::array<float, 2>, 8> kRimDirections{
    {{1, 0},
     {-1, 0},
     {0, 1},
     {0, -1},
     {kRimDiagonal, kRimDiagonal},
     {-kRimDiagonal, kRimDiagonal},
     {kRimDiagonal, -kRimDiagonal},
     {-kRimDiagonal, -kRimDiagonal}}};

/// Whether the item is a text with a rim to draw.
[[nodiscard]] inline bool HasRim(const DrawItem& item) {
  return item.kind == DrawItem::Kind::kText && item.outline.a > 0 && item.outlineWidth > 0;
}

}  // namespace nestfall
