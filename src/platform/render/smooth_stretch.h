#pragma once

#include <cstdint>

#include "platform/render/pixel_target.h"

namespace nestfall::smooth_stretch {

/// A picture of `sourceWidth` x `sourceHeight` words (rows one after another) stretched
/// smoothly to `width` x `height`, with the very pixels SDL_SoftStretchLinear makes on this
/// machine, but only those within `window`: its rows, window.x1 - window.x0 words each, go to
/// `out` one after another. A picture far larger than the screen (a backdrop that reaches past
/// the edges) is then made only where it shows, without the whole stretched copy.
///
/// False, with nothing written, where these pixels cannot be promised (a picture or size SDL
/// itself would not stretch, a window outside the size, a machine without SSE2): stretch the
/// whole picture with SDL then.
bool Stretch(const std::uint32_t* source, int sourceWidth, int sourceHeight, int width, int height,
             const PixelBox& window, std::uint32_t* out);

}  // namespace nestfall::smooth_stretch
