/*
 * Paints eggs, the bomb cap and the grenade onto a Painter the caller supplies, leaving Finish to
 * the caller so that layers can be combined in one picture. Sizes come from the picture's width
 * alone, so pictures are expected to be square. The egg painters and the cap share the outline
 * from EggOutline, which makes separately painted layers line up. An egg is built as body,
 * marking, then shell light; the body must come first, because most later fills use kAtop and show
 * only where something is already painted.
 */
#include "scenes/art/egg_art.h"

#include <cmath>

namespace nestfall::art {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

// The gloss and shading that every egg shell shares, over a body already painted.
void PaintShellLight(Painter& p, const EggShape& egg, Rgba deep, Rgba light) {
  const float s = static_cast<float>(p.width());
  // Rounding: the rim darkens towards the lower right.
  p.Fill(
      egg,
      Radial{
          egg.cx - 0.12f * egg.rx,
          egg.cy - 0.16f * egg.ry,
          egg.ry * 1.1f,
          {{0.0f, WithAlpha(deep, 0)}, {0.62f, WithAlpha(deep, 0)}, {1.0f, WithAlpha(deep, 0.55f)}},
          egg.ry / egg.rx * 0.9f},
      Blend::kAtop);
  // Light bounced up from below.
  p.Fill(Ellipse{egg.cx + 0.08f * egg.rx, egg.cy + 0.74f * egg.ry, egg.rx * 0.55f, egg.ry * 0.15f},
         Solid{WithAlpha(light, 0.45f)}, Blend::kAtop, 0.09f * s);
  // The one step here without kAtop, so the outline is not confined to pixels already painted and
  // can cover the soft edge of the body.
  p.Fill(Outline{egg, 0.013f * s}, Solid{WithAlpha(Shade(deep, -0.25f), 0.85f)});
  // Sheen over the upper half, then the sharp highlight of a light above-left.
  p.Fill(Ellipse{egg.cx - 0.1f * egg.rx, egg.cy - 0.45f * egg.ry, egg.rx * 0.7f, egg.ry * 0.42f},
         Solid{WithAlpha(kWhite, 0.16f)}, Blend::kAtop, 0.08f * s);
  // Less feathering than the sheen gives this spot a crisp edge, and drawing it afterwards keeps
  // the sheen from veiling it.
  p.Fill(
      Ellipse{egg.cx - 0.42f * egg.rx, egg.cy - 0.5f * egg.ry, egg.rx * 0.2f, egg.ry * 0.12f, -50},
      Solid{WithAlpha(kWhite, 0.92f)}, Blend::kAtop, 0.03f * s);
  p.Fill(Circle{egg.cx - 0.12f * egg.rx, egg.cy - 0.72f * egg.ry, 0.035f * s},
         Solid{WithAlpha(kWhite, 0.75f)}, Blend::kAtop, 0.015f * s);
}

}  // namespace

// A row holds light, base and deep shell colours, the marking's ink and its shape. Its place in
// the array is its only identity, so reordering rows changes which egg an index means. The eight
// shapes all differ, so eggs can be told apart without relying on hue. The yellow row alone has
// brown ink, as white would hardly show on it. The table is built on the first call and shared
// afterwards.
const std::array<EggPalette, kEggColourCount>& EggPalettes() {
  static const std::array<EggPalette, kEggColourCount> palettes{{
      {Hex(0xFF9A8A), Hex(0xE53935), Hex(0x8A1717), kWhite, EggMarking::kDot},
      {Hex(0x9CCBFF), Hex(0x2F6FDB), Hex(0x15347F), kWhite, EggMarking::kStripe},
      {Hex(0xFFF6B8), Hex(0xF7C520), Hex(0xA86A00), Hex(0x8A4B00), EggMarking::kStar},
      {Hex(0xB5EE96), Hex(0x3FA544), Hex(0x18561D), kWhite, EggMarking::kRing},
      {Hex(0xDDB4FF), Hex(0x8C45CC), Hex(0x451873), kWhite, EggMarking::kDiamond},
      {Hex(0xFFD59A), Hex(0xF6891A), Hex(0x9C4300), kWhite, EggMarking::kTriangle},
      {Hex(0xA8F4F4), Hex(0x1BB3C2), Hex(0x0A5E6B), kWhite, EggMarking::kCross},
      {Hex(0xFFCBE6), Hex(0xEE66AE), Hex(0x932062), kWhite, EggMarking::kHeart},
  }};
  return palettes;
}

// For a size of 100 the centre is (50, 50) and the radii are 39 and 46, leaving 11 free at the
// sides and 4 at the top and bottom. The cap, the countdown and the markings are placed from these
// values, so a change here moves them too.
EggShape EggOutline(float size) {
  return {size * 0.5f, size * 0.5f, size * 0.39f, size * 0.46f, 0.13f};
}

// `size` is roughly the full extent of the marking, and m is half of it, the unit for the shapes
// below. A value outside the enum matches no case and paints nothing.
void PaintMarking(Painter& p, EggMarking marking, float cx, float cy, float size, Rgba ink,
                  Blend blend, float feather) {
  const float m = size * 0.5f;
  const Solid solid{ink};
  const auto fill = [&](const auto& shape) { p.Fill(shape, solid, blend, feather); };
  switch (marking) {
    case EggMarking::kDot:
      fill(Circle{cx, cy, 0.62f * m});
      break;
    case EggMarking::kStripe: {
      // A band that bends with the shell, wider than the egg so the shell clips it.
      const float bend = 6 * m;
      const float half = 0.3f * m;
      // Both circles have radius 6m and are shifted 0.6m apart vertically. Their lower edges pass
      // 0.3m below and 0.3m above cy, so the difference is a sagging band 0.6m thick in the
      // middle. It runs far past the egg, so callers need a clipping blend such as kAtop.
      fill(Difference{Circle{cx, cy - bend + half, bend}, Circle{cx, cy - bend - half, bend}});
      break;
    }
    case EggMarking::kStar:
      fill(Grown{StarPolygon(cx, cy + 0.05f * m, 1.0f * m, 0.44f * m, 5), 0.04f * m});
      break;
    case EggMarking::kRing:
      fill(Outline{Circle{cx, cy, 0.68f * m}, 0.22f * m});
      break;
    case EggMarking::kDiamond:
      fill(Grown{Polygon{{{cx, cy - 1.0f * m},
                          {cx + 0.68f * m, cy},
                          {cx, cy + 1.0f * m},
                          {cx - 0.68f * m, cy}}},
                 0.04f * m});
      break;
    case EggMarking::kTriangle:
      fill(Grown{Polygon{{{cx, cy - 0.82f * m},
                          {cx + 0.84f * m, cy + 0.66f * m},
                          {cx - 0.84f * m, cy + 0.66f * m}}},
                 0.1f * m});
      break;
    case EggMarking::kCross: {
      const float arm = 0.78f * m;
      const float half = 0.24f * m;
      // The bars are joined into one shape and filled once. Two separate fills with translucent
      // ink, as PaintEgg uses, would show a denser square where they cross.
      fill(Union{Capsule{cx - arm, cy, cx + arm, cy, half},
                 Capsule{cx, cy - arm, cx, cy + arm, half}});
      break;
    }
    case EggMarking::kHeart: {
      const float r = 0.47f * m;
      const float top = cy - 0.3f * m;
      // At 0.16m below their centres the circles reach 0.45m + 0.44m = 0.89m sideways, just where
      // the triangle's upper corners sit, so the sides join without a step.
      fill(Union{Union{Circle{cx - 0.45f * m, top, r}, Circle{cx + 0.45f * m, top, r}},
                 Polygon{{{cx - 0.89f * m, top + 0.16f * m},
                          {cx + 0.89f * m, top + 0.16f * m},
                          {cx, cy + 0.92f * m}}}});
      break;
    }
  }
}

void PaintEgg(Painter& p, const EggPalette& palette) {
  const float s = static_cast<float>(p.width());
  const EggShape egg = EggOutline(s);
  // The gradient's centre lies up and to the left, matching the highlights that PaintShellLight
  // adds later.
  p.Fill(egg, Radial{egg.cx - 0.3f * egg.rx,
                     egg.cy - 0.42f * egg.ry,
                     egg.ry * 1.55f,
                     {{0.0f, palette.light},
                      {0.3f, Mix(palette.light, palette.base, 0.6f)},
                      {0.62f, palette.base},
                      {1.0f, Mix(palette.base, palette.deep, 0.75f)}}});
  // The marking sits below the middle to stay clear of the bomb cap. At size 100 its centre is at
  // y = 60 and it extends about 21 upwards, to 39, while the cap ends at 31.
  const float markX = egg.cx + 0.02f * s;
  const float markY = egg.cy + 0.1f * s;
  const float markSize = 0.42f * s;
  // A blurred copy in the deep colour goes first, slightly lower, so that the marking drawn over
  // it seems raised.
  PaintMarking(p, palette.marking, markX, markY + 0.018f * s, markSize,
               WithAlpha(palette.deep, 0.45f), Blend::kAtop, 0.03f * s);
  PaintMarking(p, palette.marking, markX, markY, markSize, WithAlpha(palette.mark, 0.95f),
               Blend::kAtop);
  PaintShellLight(p, egg, palette.deep, palette.light);
}

void PaintMulticolourEgg(Painter& p) {
  const float s = static_cast<float>(p.width());
  const EggShape egg = EggOutline(s);
  // The first and last stops are the same red, so the sweep closes without a seam where it starts,
  // at -90 degrees.
  Ramp rainbow{{0.0f, Hex(0xFF5A5A)}, {0.17f, Hex(0xFFB13B)}, {0.33f, Hex(0xF5E547)},
               {0.5f, Hex(0x5FD35F)}, {0.67f, Hex(0x45A6FF)}, {0.83f, Hex(0xB06BFF)},
               {1.0f, Hex(0xFF5A5A)}};
  p.Fill(egg, Conic{egg.cx, egg.cy + 0.1f * s, -90, rainbow});
  // A soft white core keeps the swirl bright and makes the sparkle stand out.
  p.Fill(egg,
         Radial{egg.cx,
                egg.cy + 0.08f * s,
                0.3f * s,
                {{0.0f, WithAlpha(kWhite, 0.85f)}, {1.0f, WithAlpha(kWhite, 0)}}},
         Blend::kAtop);
  const float cx = egg.cx + 0.01f * s;
  const float cy = egg.cy + 0.08f * s;
  // The shadow must use the same star as the white one that follows, or it would no longer peep
  // out evenly below it.
  p.Fill(Moved{StarPolygon(cx, cy, 0.22f * s, 0.06f * s, 4), 0, 0.015f * s},
         Solid{Hex(0x5A2E8C, 0.4f)}, Blend::kAtop, 0.02f * s);
  p.Fill(StarPolygon(cx, cy, 0.22f * s, 0.06f * s, 4), Solid{kWhite}, Blend::kAtop);
  p.Fill(StarPolygon(cx + 0.15f * s, cy - 0.15f * s, 0.07f * s, 0.022f * s, 4),
         Solid{WithAlpha(kWhite, 0.9f)}, Blend::kAtop);
  // There is no palette for this egg, so a violet and a cream stand in for the deep and light
  // shell colours.
  PaintShellLight(p, egg, Hex(0x4A2A6E), Hex(0xFFF0C0));
}

void PaintBombCap(Painter& p) {
  const float s = static_cast<float>(p.width());
  const EggShape egg = EggOutline(s);
  const float capTop = egg.cy - egg.ry;
  // The circle's centre lies above the egg and only its lower part cuts into it. At size 100 the
  // egg's top is y = 4, the centre is -8, and the cap's edge comes down to -8 + 39 = 31.
  const Circle capEdge{egg.cx, capTop - 0.12f * s, 0.39f * s};
  // Cutting the cap to the egg by shape rather than with kAtop lets it be painted on an empty
  // picture as well as over an egg.
  const Intersection cap{egg, capEdge};
  p.Fill(cap, Radial{egg.cx - 0.1f * s,
                     capTop + 0.06f * s,
                     0.32f * s,
                     {{0.0f, Hex(0x6A6F86)}, {0.5f, Hex(0x2B2D3A)}, {1.0f, Hex(0x15161E)}}});
  // The rim of the cap and its rivets.
  p.Fill(Intersection{Outline{capEdge, 0.02f * s}, egg}, Solid{Hex(0xC9CEDD)});
  // The angles are 50, 70, 90, 110 and 130 degrees, with 90 pointing straight down. The rivets
  // follow the cap's edge, 0.06 of the size inside it.
  for (int i = -2; i <= 2; ++i) {
    const float a = Radians(90.0f + static_cast<float>(i) * 20.0f);
    p.Fill(
        Circle{egg.cx + 0.33f * s * std::cos(a), capEdge.cy + 0.33f * s * std::sin(a), 0.015f * s},
        Solid{Hex(0xE8EBF5)});
  }
  // A short fuse with its spark, kept inside the picture.
  const float fuseX = egg.cx + 0.02f * s;
  p.Fill(Capsule{fuseX, capTop + 0.1f * s, fuseX + 0.05f * s, capTop + 0.05f * s, 0.022f * s},
         Solid{Hex(0xC99A5B)});
  const float sparkX = fuseX + 0.065f * s;
  const float sparkY = capTop + 0.06f * s;
  // At size 100 the glow is centred at y = 10 with radius 10, so it just touches the top of the
  // picture; raising the spark or enlarging the glow would cut it off.
  p.Fill(Circle{sparkX, sparkY, 0.1f * s},
         Radial{sparkX, sparkY, 0.1f * s, {{0.0f, Hex(0xFFD060, 1.0f)}, {1.0f, Hex(0xFF6A1A, 0)}}},
         Blend::kAdd);
  p.Fill(StarPolygon(sparkX, sparkY, 0.07f * s, 0.02f * s, 4, 20), Solid{Hex(0xFFFBE0)});
  p.Fill(Ellipse{egg.cx - 0.12f * s, capTop + 0.11f * s, 0.07f * s, 0.03f * s, -20},
         Solid{WithAlpha(kWhite, 0.5f)}, Blend::kAtop, 0.012f * s);
}

void PaintGrenade(Painter& p) {
  const float s = static_cast<float>(p.width());
  const float cx = s * 0.5f;
  const float cy = s * 0.56f;
  // The body sits low, from 0.18 to 0.94 of the height, to leave room for the fuse head and ring
  // above it.
  const Ellipse body{cx, cy, 0.34f * s, 0.38f * s};
  p.Fill(body, Radial{cx - 0.12f * s,
                      cy - 0.16f * s,
                      0.55f * s,
                      {{0.0f, Hex(0xA8C468)}, {0.45f, Hex(0x5E7F2B)}, {1.0f, Hex(0x263812)}}});
  // Ribs of the shell.
  const Rgba rib = Hex(0x1E2C0E, 0.6f);
  // The outer ribs are longer than the body is there, and kAtop trims them to it. They must come
  // before the fuse head, or they would be drawn across the metal too.
  for (int i = -2; i <= 2; ++i) {
    const float x = cx + static_cast<float>(i) * 0.13f * s;
    p.Fill(Ellipse{x, cy, 0.012f * s, 0.38f * s}, Solid{rib}, Blend::kAtop);
    const float y = cy + static_cast<float>(i) * 0.14f * s;
    p.Fill(Ellipse{cx, y, 0.36f * s, 0.012f * s}, Solid{rib}, Blend::kAtop);
  }
  p.Fill(Ellipse{cx, cy - 0.3f * s, 0.3f * s, 0.045f * s}, Solid{Hex(0xF2C230)}, Blend::kAtop);
  p.Fill(Outline{body, 0.012f * s}, Solid{Hex(0x18220A)});
  // The fuse head, lever and pull ring on top.
  const float top = cy - 0.38f * s;
  const Rgba steel = Hex(0xB8BFCC);
  p.Fill(RoundedBox{cx - 0.1f * s, top - 0.06f * s, cx + 0.1f * s, top + 0.05f * s, 0.025f * s},
         Linear{cx - 0.1f * s, 0, cx + 0.1f * s, 0, {Hex(0xDDE2EA), Hex(0x6C7383)}});
  // The lever starts at the head and ends over the body's right side, so it has to be painted
  // after the ribs and the body's outline.
  p.Fill(Capsule{cx + 0.04f * s, top - 0.05f * s, cx + 0.3f * s, top + 0.2f * s, 0.028f * s},
         Solid{steel});
  p.Fill(Outline{Circle{cx - 0.2f * s, top - 0.02f * s, 0.065f * s}, 0.014f * s},
         Solid{Hex(0xE9C24F)});
  p.Fill(Ellipse{cx - 0.14f * s, cy - 0.2f * s, 0.08f * s, 0.045f * s, -40},
         Solid{WithAlpha(kWhite, 0.6f)}, Blend::kAtop, 0.02f * s);
}

}  // namespace nestfall::art
