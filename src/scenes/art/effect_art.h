#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/image.h"
#include "scenes/art/rgba.h"

namespace nestfall::art {

/// The name of one frame of an animation.
[[nodiscard]] std::string FrameName(const std::string& name, int frame);

using Picture = std::shared_ptr<const Image>;

/// An egg bursting: shell shards of the given colours flying out of a puff, over `frames`
/// square pictures of `size` pixels; the last one is nearly gone.
[[nodiscard]] std::vector<Picture> PaintBurst(const std::string& name,
                                              const std::vector<Rgba>& shardColours, Rgba puff,
                                              int size, int frames);
/// The extra burst of a bomb egg: a fiery shock ring that reaches the neighbours.
[[nodiscard]] std::vector<Picture> PaintBombBurst(int size, int frames);
/// The grenade's blast: a flash, a fireball, then smoke.
[[nodiscard]] std::vector<Picture> PaintExplosion(int size, int frames);
/// The warm halo around an armed bomb egg.
[[nodiscard]] Picture PaintBombGlow(int size);
/// A piece of broken shell in white and soft greys, to be tinted with the egg's colour: `variant`
/// 0 to 3 are four different shapes.
[[nodiscard]] Picture PaintShellPiece(int size, int variant);
/// A piece of confetti in white, to be tinted: `variant` 0 a strip, 1 a square, 2 a disc, 3 a
/// curl.
[[nodiscard]] Picture PaintConfetti(int size, int variant);
/// The bomb's countdown drawn as `steps` pictures, from a full ring to its last sliver.
[[nodiscard]] std::vector<Picture> PaintCountdown(int size, int steps);

}  // namespace nestfall::art
