#pragma once

#include <string>

#include "platform/core/color32.h"
#include "platform/core/component.h"
#include "platform/core/text_alignment.h"

namespace nestfall {

/// A text label drawn inside its object's UiRect, centred vertically; long lines wrap at the
/// rectangle's width, evened out so no last word is left alone, and '\n' starts a new line. A
/// label that must stay on one line (a button's, a caption) unsets `wrap`: it is set smaller
/// until it fits. Needs a UiRect on the same object.
class UiText : public Component {
 public:
  using Component::Component;

  std::string text;
  /// Line height in reference pixels, scaled with the canvas.
  float fontSize = 48;
  /// The smallest line height on the screen, in screen pixels: on a small screen the text keeps
  /// this size rather than shrink with the canvas (an animation of its object's scale still
  /// scales it from there).
  static constexpr float kSmallestPixels = 11;
  float smallestPixels = kSmallestPixels;
  bool wrap = true;
  Color32 color{255, 255, 255, 255};
  TextAlignment alignment = TextAlignment::kCenter;
  bool bold = false;
  /// A rim drawn around every glyph, `outlineWidth` reference pixels wide, so the text reads on
  /// any background; none while its alpha is 0. It fades with the text's own alpha.
  Color32 outline{0, 0, 0, 0};
  float outlineWidth = 0;
  /// Whether a press on the label stops there instead of reaching what lies under it.
  bool raycastTarget = false;
};

}  // namespace nestfall
