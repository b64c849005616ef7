#pragma once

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

}  // namespace nestfall
