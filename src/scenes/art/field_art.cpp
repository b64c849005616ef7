/*
 * Paints the playing field's fixed parts: the cannon and its nest, the aim guide, ceiling, rope
 * and wall, the backdrop with its side pictures, and the coloured rim laid over the screen. The
 * picture functions take a size in pixels, place shapes as fractions of it with y growing
 * downwards, and paint from back to front before Finish names the result. Fills with Blend::kAtop
 * mark only what is already painted, so the shape they decorate has to come first. The backdrop
 * and its sides share PaintScenery, which lets them join without a seam.
 */
#include "scenes/art/field_art.h"

#include <cmath>
#include <vector>

#include "scenes/art/painter.h"

namespace nestfall::art {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

// Light across a cylinder lying along y: dark edges, a bright band left of the middle.
[[nodiscard]] Linear CylinderLight(float x0, float x1, Rgba dark, Rgba mid, Rgba bright) {
  // x0 and x1 should be the edges of the part being lit, since the stops are fractions of that
  // span: for a tube from 20 to 80 the bright band falls at 38. Both ends have y = 0, so the light
  // changes only across x.
  return Linear{
      x0,
      0,
      x1,
      0,
      {{0.0f, dark}, {0.3f, bright}, {0.45f, mid}, {0.85f, Shade(mid, -0.3f)}, {1.0f, dark}}};
}

}  // namespace

Picture PaintCannonBarrel(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float cx = w * 0.5f;
  Painter p(width, height);
  const float tubeHalf = 0.3f * w;
  const RoundedBox tube{cx - tubeHalf, 0.1f * h, cx + tubeHalf, 0.96f * h, tubeHalf};
  p.Fill(Grown{tube, 0.025f * w}, Solid{Hex(0x22324A)});
  p.Fill(tube,
         CylinderLight(cx - tubeHalf, cx + tubeHalf, Hex(0x1E4E7A), Hex(0x3E8CD0), Hex(0xA8DCFF)));
  // Bands round the tube, and the muzzle lip at the top.
  for (float y : {0.42f, 0.62f}) {
    // The bands use the tube's own edges, so their bright spot lines up with the tube's and the
    // dark outline stays visible beside them.
    p.Fill(RoundedBox{cx - tubeHalf, y * h, cx + tubeHalf, y * h + 0.05f * h, 0.02f * h},
           CylinderLight(cx - tubeHalf, cx + tubeHalf, Hex(0x8A5A12), Hex(0xE0A93A), Hex(0xFFF0B0)),
           Blend::kAtop);
  }
  const float lipHalf = 0.4f * w;
  // The lip is wider than the tube, 0.4 against 0.3 of the width either side, and is painted after
  // it to cover the tube's top end.
  const RoundedBox lip{cx - lipHalf, 0.03f * h, cx + lipHalf, 0.17f * h, 0.06f * h};
  p.Fill(Grown{lip, 0.025f * w}, Solid{Hex(0x22324A)});
  p.Fill(lip,
         CylinderLight(cx - lipHalf, cx + lipHalf, Hex(0x8A5A12), Hex(0xE0A93A), Hex(0xFFF0B0)));
  p.Fill(Ellipse{cx, 0.08f * h, lipHalf * 0.72f, 0.035f * h}, Solid{Hex(0x142033, 0.85f)});
  return p.Finish("cannon_barrel");
}

// Draws on the caller's painter and leaves Finish to the caller, so the nest can be part of
// another picture. The twigs, shading and shine are blended atop, so they also mark anything
// already painted where they fall. `withHollow` adds the dark opening inside the rim.
void PaintNest(Painter& p, bool withHollow) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cx = w * 0.5f;
  // The nest is measured from this level. The bowl's ellipse reaches 0.6 of the height below it,
  // ending at 0.96, and the box cuts off the upper part, which would otherwise rise past the
  // picture's top.
  const float rimY = 0.36f * h;
  // The bowl of the nest: a half ellipse under a rim.
  const Intersection bowl{Ellipse{cx, rimY, 0.43f * w, 0.6f * h},
                          RoundedBox{0, rimY - 0.12f * h, w, h, 0}};
  p.Fill(bowl, Linear{0, rimY, 0, 0.96f * h, {Hex(0xB98249), Hex(0x6B4522)}});
  // Twigs woven round the bowl, clipped to it.
  for (int i = 0; i < 22; ++i) {
    // Two passes over the same eleven rows, tilted opposite ways so that the twigs cross. Twigs i
    // and i + 11 share a row and differ in parity, so each crossing pair has one light and one
    // dark twig.
    const float y = rimY + (static_cast<float>(i % 11) + 0.5f) * 0.055f * h;
    const float tilt = (i < 11 ? 1.0f : -1.0f) * 0.06f * h;
    const float shade = 0.15f * static_cast<float>((i * 7) % 5) / 4.0f;
    p.Fill(Capsule{cx - 0.5f * w, y - tilt, cx + 0.5f * w, y + tilt, 0.012f * h},
           Solid{Shade(Hex(i % 2 == 0 ? 0xD9A566 : 0x8C5A2B), -shade)}, Blend::kAtop);
  }
  p.Fill(bowl,
         Radial{cx,
                rimY,
                0.5f * w,
                {{0.0f, Hex(0x000000, 0)}, {0.7f, Hex(0x000000, 0)}, {1.0f, Hex(0x2A1606, 0.5f)}},
                0.8f},
         Blend::kAtop);
  // The rim, a thick ring of twigs seen from the side.
  const Ellipse rim{cx, rimY, 0.44f * w, 0.13f * h};
  p.Fill(Outline{rim, 0.05f * h},
         Linear{0, rimY - 0.18f * h, 0, rimY + 0.18f * h, {Hex(0xE8BD7E), Hex(0x8C5A2B)}});
  for (int i = 0; i < 14; ++i) {
    const float a = Radians(static_cast<float>(i) * 360.0f / 14 + 8);
    const float x = cx + 0.44f * w * std::cos(a);
    const float y = rimY + 0.13f * h * std::sin(a);
    p.Fill(Capsule{x - 0.05f * w, y - 0.01f * h, x + 0.05f * w, y + 0.015f * h, 0.01f * h},
           Solid{Hex(i % 2 == 0 ? 0xF3D29A : 0x7A4A22, 0.85f)});
  }
  // Comes after the rim and its twigs, and is narrower than the rim, 0.375 against 0.44 of the
  // width, so the ring still shows round it.
  if (withHollow) p.Fill(Ellipse{cx, rimY, 0.375f * w, 0.085f * h}, Solid{Hex(0x3A2410)});
  p.Fill(Ellipse{cx - 0.12f * w, rimY - 0.16f * h, 0.14f * w, 0.025f * h, -4},
         Solid{WithAlpha(kWhite, 0.35f)}, Blend::kAtop, 0.02f * h);
}

Picture PaintCannonBase(int width, int height) {
  Painter p(width, height);
  PaintNest(p, true);
  return p.Finish("cannon_base");
}

Picture PaintAimRay(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float cx = w * 0.5f;
  Painter p(width, height);
  const float step = w;
  // Beads are one picture width apart, from the bottom up, so `width` must be above zero for the
  // loop to end. At 0.3 by 7.5 units this gives 25 beads, shrinking and fading as they rise:
  // opacity goes from about 0.94 to 0.26.
  for (float y = h - step * 0.5f; y > 0; y -= step) {
    const float nearness = y / h;
    const float r = w * (0.16f + 0.1f * nearness);
    const float alpha = 0.25f + 0.7f * nearness;
    p.Fill(Circle{cx, y, r * 2},
           Radial{cx, y, r * 2, {Hex(0xBFE8FF, 0.45f * alpha), Hex(0xBFE8FF, 0)}});
    p.Fill(Circle{cx, y, r}, Solid{WithAlpha(kWhite, alpha)});
  }
  return p.Finish("aim_ray");
}

Picture PaintAimDot(int size) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  Painter p(size, size);
  p.Fill(Circle{c, c, 0.5f * s}, Radial{c, c, 0.5f * s, {Hex(0xBFE8FF, 0.6f), Hex(0xBFE8FF, 0)}});
  // The dark disc is a little larger than the white one, giving the bead an edge that shows
  // against a bright sky.
  p.Fill(Circle{c, c, 0.26f * s}, Solid{Hex(0x1D5A8C, 0.55f)});
  p.Fill(Circle{c, c, 0.2f * s}, Solid{kWhite});
  return p.Finish("aim_dot");
}

Picture PaintAimMark(int size) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  Painter p(size, size);
  p.Fill(Outline{Circle{c, c, 0.4f * s}, 0.07f * s}, Solid{Hex(0x1D5A8C, 0.5f)}, Blend::kOver,
         0.04f * s);
  p.Fill(Outline{Circle{c, c, 0.4f * s}, 0.045f * s}, Solid{kWhite});
  p.Fill(Circle{c, c, 0.1f * s}, Solid{kWhite});
  return p.Finish("aim_mark");
}

Picture PaintCeiling(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Painter p(width, height);
  const float beam = 0.7f * h;
  // The shadow is painted first and reaches 0.12 of the height below the beam, so only that strip
  // remains visible.
  p.Fill(RoundedBox{0, 0, w, beam + 0.12f * h, 0}, Solid{Hex(0x000000, 0.25f)}, Blend::kOver,
         0.1f * h);
  p.Fill(
      RoundedBox{0, 0, w, beam, 0},
      Linear{
          0, 0, 0, beam, {{0.0f, Hex(0xE2BE8C)}, {0.45f, Hex(0xA8794A)}, {1.0f, Hex(0x5A3A1E)}}});
  for (float y : {0.25f, 0.5f}) {
    p.Fill(RoundedBox{0, y * beam, w, y * beam + 0.04f * h, 0}, Solid{Hex(0x4A2E14, 0.25f)},
           Blend::kAtop);
  }
  // One peg a column, at the lattice's column pitch over a field 10.3 pegs wide.
  const float pitch = w / 10.3f;
  // Starts half a pitch in, to put each peg at the middle of its column. With w = 1030 the pitch
  // is 100 and the pegs stand at 50, 150 and so on up to 950: ten, since 1050 is past the edge.
  for (float x = 0.5f * pitch; x < w; x += pitch) {
    p.Fill(Circle{x, beam + 0.04f * h, 0.13f * h}, Solid{Hex(0x5A3A1E)});
    p.Fill(Circle{x - 0.03f * h, beam + 0.01f * h, 0.07f * h}, Solid{Hex(0xC89A62)});
  }
  return p.Finish("ceiling");
}

Picture PaintRope(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float cy = h * 0.5f;
  const float half = 0.3f * h;
  Painter p(width, height);
  // The end points are set in by the radius, so the round caps just touch the picture's sides.
  const Capsule rope{half, cy, w - half, cy, half};
  p.Fill(Moved{rope, 0, 0.08f * h}, Solid{Hex(0x000000, 0.3f)}, Blend::kOver, 0.1f * h);
  p.Fill(rope, Solid{Hex(0xF4E6CF)});
  const float pitch = 1.4f * h;
  // Stripes are half a pitch wide, leaving equal pale gaps, and lean 0.7 h to the right. Starting
  // at -h and running past w covers both ends despite the lean; what falls outside the rope is
  // clipped.
  for (float x = -h; x < w + h; x += pitch) {
    p.Fill(Polygon{{{x, cy + half},
                    {x + pitch * 0.5f, cy + half},
                    {x + pitch * 0.5f + 0.7f * h, cy - half},
                    {x + 0.7f * h, cy - half}}},
           Solid{Hex(0xE0392E)}, Blend::kAtop);
  }
  p.Fill(rope,
         Linear{0,
                cy - half,
                0,
                cy + half,
                {{0.0f, WithAlpha(kWhite, 0.55f)},
                 {0.35f, WithAlpha(kWhite, 0)},
                 {0.7f, Hex(0x000000, 0)},
                 {1.0f, Hex(0x40100C, 0.5f)}}},
         Blend::kAtop);
  return p.Finish("rope");
}

Picture PaintWall(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Painter p(width, height);
  p.Fill(RoundedBox{0.1f * w, 0, 0.9f * w, h, 0},
         CylinderLight(0.1f * w, 0.9f * w, Hex(0x5A3A1E), Hex(0xA8794A), Hex(0xE2BE8C)));
  // The grain runs the full height and nothing varies along y, so the wall can be stretched
  // lengthwise without distorting any detail.
  for (float x : {0.32f, 0.58f, 0.74f}) {
    p.Fill(RoundedBox{x * w, 0, x * w + 0.04f * w, h, 0}, Solid{Hex(0x4A2E14, 0.25f)},
           Blend::kAtop);
  }
  return p.Finish("wall");
}

namespace {

// The backdrop's sky, sun, clouds and hills on `p`, a picture `pw` wide, at the scale of the
// backdrop picture (`w` x `h`) with its left edge `left` pixels right of the backdrop's own; a
// side picture (`sides`) adds the clouds and hills beyond the backdrop's edges, none of which
// reaches into the backdrop itself, so the pieces meet without a seam.
void PaintScenery(Painter& p, float pw, float w, float h, float left, bool sides) {
  // Turns a fraction of the backdrop's width into this picture's pixels. With w = 720 and left =
  // 720, the picture to the right, 1.4 lands at 288. Fractions outside 0 to 1 lie beyond the
  // backdrop.
  const auto x = [w, left](float fraction) { return fraction * w - left; };
  p.Fill(Everywhere{pw, h}, Linear{0,
                                   0,
                                   0,
                                   h,
                                   {{0.0f, Hex(0x2C7BE5)},
                                    {0.45f, Hex(0x48A8F0)},
                                    {0.78f, Hex(0x9ADDF7)},
                                    {1.0f, Hex(0xC8F0F5)}}});
  // The glow reaches 1.32 backdrop widths, past the right edge, so the side pictures paint it too
  // and it carries on across the join.
  p.Fill(Circle{x(0.82f), 0.1f * h, 0.5f * w},
         Radial{x(0.82f), 0.1f * h, 0.5f * w, {Hex(0xFFE9A8, 0.55f), Hex(0xFFE9A8, 0)}});
  // Soft clouds, each a cluster of round puffs.
  struct Cloud {
    float x, y, size;
  };
  std::vector<Cloud> clouds{
      {0.2f, 0.14f, 1.0f}, {0.75f, 0.3f, 0.8f}, {0.3f, 0.48f, 0.7f}, {0.85f, 0.58f, 0.55f}};
  if (sides) {
    for (const Cloud cloud :
         {Cloud{1.4f, 0.2f, 0.9f}, Cloud{1.9f, 0.42f, 0.7f}, Cloud{2.4f, 0.12f, 1.1f},
          Cloud{2.9f, 0.5f, 0.8f}, Cloud{-0.45f, 0.24f, 0.9f}, Cloud{-0.95f, 0.08f, 0.7f},
          Cloud{-1.45f, 0.4f, 1.0f}, Cloud{-1.95f, 0.18f, 0.8f}}) {
      clouds.push_back(cloud);
    }
  }
  for (const Cloud cloud : clouds) {
    const float cx = x(cloud.x);
    const float cy = cloud.y * h;
    const float r = 0.09f * w * cloud.size;
    // The puffs are joined into one shape because the ink is translucent; filled one by one, their
    // overlaps would show as denser patches.
    const auto puffs = Union{
        Union{Circle{cx - 1.3f * r, cy + 0.3f * r, 0.8f * r}, Circle{cx, cy, r}},
        Union{Circle{cx + 1.2f * r, cy + 0.25f * r, 0.85f * r},
              RoundedBox{cx - 1.9f * r, cy + 0.1f * r, cx + 1.9f * r, cy + 1.0f * r, 0.45f * r}}};
    p.Fill(puffs, Linear{0, cy - r, 0, cy + r, {Hex(0xFFFFFF, 0.6f), Hex(0xD8EEFF, 0.4f)}},
           Blend::kOver, 0.12f * r);
  }
  // Hills, far and near.
  const auto far = Union{Ellipse{x(0.15f), 0.95f * h, 0.6f * w, 0.16f * h},
                         Ellipse{x(0.9f), 0.93f * h, 0.55f * w, 0.15f * h}};
  const auto near = Union{Ellipse{x(0.55f), 1.02f * h, 0.75f * w, 0.13f * h},
                          Ellipse{x(-0.05f), 1.05f * h, 0.4f * w, 0.12f * h}};
  const Linear farInk{0, 0.78f * h, 0, h, {Hex(0x7FD69A), Hex(0x5CC27E)}};
  const Linear nearInk{0, 0.88f * h, 0, h, {Hex(0x4FC46A), Hex(0x2E9E50)}};
  if (!sides) {
    p.Fill(far, farInk, Blend::kOver, 3);
    p.Fill(near, nearInk, Blend::kOver, 3);
    return;
  }
  // A side hill or cloud must stay outside 0 to 1, because the backdrop is painted without it and
  // it would be cut off at the join. The closest hills end at 1.1 and -0.1.
  const auto farSides = Union{Union{Ellipse{x(1.9f), 0.94f * h, 0.7f * w, 0.15f * h},
                                    Ellipse{x(2.8f), 0.92f * h, 0.8f * w, 0.17f * h}},
                              Union{Ellipse{x(-0.9f), 0.94f * h, 0.7f * w, 0.15f * h},
                                    Ellipse{x(-1.8f), 0.92f * h, 0.8f * w, 0.17f * h}}};
  const auto nearSides = Union{Union{Ellipse{x(1.7f), 1.03f * h, 0.6f * w, 0.12f * h},
                                     Ellipse{x(2.6f), 1.04f * h, 0.7f * w, 0.13f * h}},
                               Union{Ellipse{x(-0.7f), 1.03f * h, 0.6f * w, 0.12f * h},
                                     Ellipse{x(-1.6f), 1.04f * h, 0.7f * w, 0.13f * h}}};
  p.Fill(Union{far, farSides}, farInk, Blend::kOver, 3);
  p.Fill(Union{near, nearSides}, nearInk, Blend::kOver, 3);
}

}  // namespace

Picture PaintBackground(int width, int height) {
  const float w = static_cast<float>(width);
  Painter p(width, height);
  PaintScenery(p, w, w, static_cast<float>(height), 0, false);
  return p.Finish("background");
}

// `backdropWidth` and `height` must match the backdrop's own picture, or sky and hills will not
// meet it. `left` is the backdrop's width for the picture on the right, and minus `width` for the
// one on the left.
Picture PaintBackgroundSide(const char* name, int width, int height, int backdropWidth,
                            float left) {
  Painter p(width, height);
  PaintScenery(p, static_cast<float>(width), static_cast<float>(backdropWidth),
               static_cast<float>(height), left, true);
  return p.Finish(name);
}

Picture PaintVignette(const char* name, int width, int height, Rgba edge) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Painter p(width, height);
  // The w / h factor fits the gradient to the picture's shape, so the middle of every side lies at
  // 1.0, with 0.45 of the edge's opacity. Corners lie at about 1.41, just short of the last stop,
  // and come close to the full colour; the centre stays clear up to 0.72.
  p.Fill(Everywhere{w, h}, Radial{w * 0.5f,
                                  h * 0.5f,
                                  w * 0.5f,
                                  {{0.0f, WithAlpha(edge, 0)},
                                   {0.72f, WithAlpha(edge, 0)},
                                   {1.0f, WithAlpha(edge, edge.a * 0.45f)},
                                   {1.45f, edge}},
                                  w / h});
  return p.Finish(name);
}

}  // namespace nestfall::art
