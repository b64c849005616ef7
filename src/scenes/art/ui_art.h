#pragma once

#include <vector>

#include "scenes/art/effect_art.h"
#include "scenes/art/rgba.h"

namespace nestfall::art {

// Pictures of the screens around play: stars, icons, buttons, panels and the logo.

enum class Icon {
  kSoundOn,
  kSoundOff,
  kPause,
  kHome,
  kReplay,
  kNext,
  kPlay,
  kLeaderboard,
  kMore,
  kMusicOn,
  kMusicOff,
};

/// A white glyph with a soft shadow, to sit on a button.
[[nodiscard]] Picture PaintIcon(Icon icon, int size);
[[nodiscard]] const char* IconName(Icon icon);
/// The padlock of a level not yet reached.
[[nodiscard]] Picture PaintLock(int size);
[[nodiscard]] Picture PaintStar(int size, bool filled);
/// Golden rays behind a star as it is won.
[[nodiscard]] Picture PaintStarGlow(int size);
/// A glossy pill, circle or rounded square in `colour`, `name` as given.
[[nodiscard]] Picture PaintButton(const char* name, int width, int height, float cornerRadius,
                                  Rgba colour);
/// A button as PaintButton paints it, painted the first time its pixels are read.
[[nodiscard]] Picture ButtonWhenRead(const char* name, int width, int height, float cornerRadius,
                                     Rgba colour);
/// A cream card with a warm border for the pause, game-over and clear screens.
[[nodiscard]] Picture PaintPanel(int width, int height);
/// A dark translucent box behind the rounds' labels and cards, so the wall shows around them;
/// `roundness` is the corner radius over the height (about half for a pill). `opacity` scales
/// how much of the wall shows through (a card of text lets less through than a chip).
[[nodiscard]] Picture PaintChip(const char* name, int width, int height, float roundness,
                                float opacity = 1);
/// A ribbon with folded ends for banners (combo, new best).
[[nodiscard]] Picture PaintRibbon(const char* name, int width, int height, Rgba colour);
class Painter;

/// "Nestfall"'s emblem: the given eggs (up to three, painted already) in a nest.
[[nodiscard]] Picture PaintLogo(int width, int height, const std::vector<Painter>& eggs);
/// The emblem as a painting, to lay into a larger picture.
[[nodiscard]] Painter LogoPainting(int width, int height, const std::vector<Painter>& eggs);

}  // namespace nestfall::art
