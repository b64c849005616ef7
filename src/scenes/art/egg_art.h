#pragma once

#include <array>

#include "scenes/art/painter.h"
#include "scenes/art/rgba.h"

namespace nestfall::art {

/// The small sign each colour carries, so that colours can be told apart without seeing hue.
enum class EggMarking { kDot, kStripe, kStar, kRing, kDiamond, kTriangle, kCross, kHeart };

struct EggPalette {
  Rgba light;
  Rgba base;
  Rgba deep;
  Rgba mark;
  EggMarking marking;
};

inline constexpr int kEggColourCount = 8;

/// The eight egg colours, by egg kind 0 to 7.
[[nodiscard]] const std::array<EggPalette, kEggColourCount>& EggPalettes();

/// The upright egg shape that fills a square picture of `size` pixels.
[[nodiscard]] EggShape EggOutline(float size);

/// A glossy egg of one colour with its marking, filling the painter's square picture.
void PaintEgg(Painter& painter, const EggPalette& palette);
/// The egg that matches every colour: rainbow shell and a white sparkle.
void PaintMulticolourEgg(Painter& painter);
/// The dark bomb cap with fuse and spark that an armed bomb egg wears on its top.
void PaintBombCap(Painter& painter);
/// The grenade shot: a ribbed green shell with a lever and a pull ring.
void PaintGrenade(Painter& painter);

/// Only the marking, centred at (cx, cy), about `size` pixels across.
void PaintMarking(Painter& painter, EggMarking marking, float cx, float cy, float size, Rgba ink,
                  Blend blend = Blend::kOver, float feather = 1);

}  // namespace nestfall::art
