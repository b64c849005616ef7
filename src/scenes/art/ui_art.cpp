/*
 * Paints the pictures of the screens around play, each on a Painter of its own. Shapes are given
 * as fractions of the picture's size, so one drawing serves any resolution. Layers go down back to
 * front, shadow, rim, body, then gloss, and a layer moved out of that order would cover another or
 * find nothing to tint. Most functions end by turning the painting into a named Picture; the logo
 * is kept as a Painter first so that it can also be laid into a larger picture, and a button can
 * be put off until its pixels are read.
 */
#include "scenes/art/ui_art.h"

#include <algorithm>
#include <cmath>

#include "scenes/art/egg_art.h"
#include "scenes/art/field_art.h"
#include "scenes/art/painter.h"

namespace nestfall::art {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kIconShadow = Hex(0x1A2233, 0.45f);

// A glyph in white over its own soft shadow.
template <class Shape>
void Glyph(Painter& p, const Shape& shape) {
  // The width stands for both sides, which holds because PaintIcon makes its painter square.
  const float s = static_cast<float>(p.width());
  // The shadow goes first, since the glyph is laid on top of it. At 100 pixels it sits 3 pixels
  // lower, with a soft edge 5 pixels wide.
  p.Fill(Moved{shape, 0, 0.03f * s}, Solid{kIconShadow}, Blend::kOver, 0.05f * s);
  p.Fill(shape, Linear{0, 0, 0, s, {Hex(0xFFFFFF), Hex(0xE6ECF5)}});
}

// The points run round one outline: a small box from 0.16 to 0.3 of the width, opening into a cone
// that ends at 0.5. The corners are sharp here; callers round them by growing the shape.
[[nodiscard]] Polygon Speaker(float s) {
  return Polygon{{{0.16f * s, 0.39f * s},
                  {0.3f * s, 0.39f * s},
                  {0.5f * s, 0.22f * s},
                  {0.5f * s, 0.78f * s},
                  {0.3f * s, 0.61f * s},
                  {0.16f * s, 0.61f * s}}};
}

/// Two eighth notes joined by a beam.
[[nodiscard]] auto Notes(float s, float line) {
  const Ellipse left{0.3f * s, 0.72f * s, 0.115f * s, 0.085f * s, -20};
  const Ellipse right{0.66f * s, 0.64f * s, 0.115f * s, 0.085f * s, -20};
  // Each stem stands just inside the right end of its note head: the left head ends at 0.3 + 0.115
  // = 0.415 and its stem is at 0.405. The stem tops lie within the slanted beam, so moving a head
  // or the beam means moving the stems too.
  const Capsule leftStem{0.405f * s, 0.7f * s, 0.405f * s, 0.27f * s, 0.7f * line};
  const Capsule rightStem{0.765f * s, 0.62f * s, 0.765f * s, 0.19f * s, 0.7f * line};
  const Polygon beam{{{0.37f * s, 0.24f * s},
                      {0.8f * s, 0.15f * s},
                      {0.8f * s, 0.27f * s},
                      {0.37f * s, 0.36f * s}}};
  return Union{Union{left, right}, Union{Union{leftStem, rightStem}, beam}};
}

// Points right, reaching `r` to the right of `cx` but only 0.55 `r` to the left, which keeps its
// visual weight near `cx`.
[[nodiscard]] Polygon Triangle(float cx, float cy, float r) {
  return Polygon{{{cx - 0.55f * r, cy - r}, {cx + r, cy}, {cx - 0.55f * r, cy + r}}};
}

}  // namespace

// Each case joins its parts into a single shape before calling Glyph. Painted one by one, the
// shadow of a later part would fall on the white of an earlier one.
Picture PaintIcon(Icon icon, int size) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  const float line = 0.055f * s;
  Painter p(size, size);
  switch (icon) {
    case Icon::kSoundOn:
      // Both arcs share a centre at the mouth of the cone and open evenly about the rightward
      // direction: -45 to 45 degrees, then -50 to 50.
      Glyph(p, Union{Grown{Speaker(s), 0.02f * s},
                     Union{Arc{0.5f * s, c, 0.15f * s, line * 0.8f, -45, 90},
                           Arc{0.5f * s, c, 0.29f * s, line * 0.8f, -50, 100}}});
      break;
    case Icon::kSoundOff:
      Glyph(p, Union{Grown{Speaker(s), 0.02f * s},
                     Union{Capsule{0.6f * s, 0.38f * s, 0.84f * s, 0.62f * s, line * 0.8f},
                           Capsule{0.6f * s, 0.62f * s, 0.84f * s, 0.38f * s, line * 0.8f}}});
      break;
    case Icon::kPause:
      Glyph(p, Union{RoundedBox{0.27f * s, 0.22f * s, 0.43f * s, 0.78f * s, 0.04f * s},
                     RoundedBox{0.57f * s, 0.22f * s, 0.73f * s, 0.78f * s, 0.04f * s}});
      break;
    case Icon::kHome: {
      const Polygon roof{{{c, 0.16f * s}, {0.86f * s, 0.5f * s}, {0.14f * s, 0.5f * s}}};
      const RoundedBox body{0.25f * s, 0.42f * s, 0.75f * s, 0.82f * s, 0.04f * s};
      const RoundedBox door{0.43f * s, 0.58f * s, 0.57f * s, 0.9f * s, 0.03f * s};
      // The door runs down to 0.9 while the body stops at 0.82, so the cut is open at the bottom
      // and the door's lower rounded corners fall outside the house.
      Glyph(p, Difference{Union{Grown{roof, 0.025f * s}, body}, door});
      break;
    }
    case Icon::kReplay: {
      const float r = 0.27f * s;
      // The ring starts at -30 degrees and sweeps 290, leaving a gap of 70 degrees at the upper
      // right. The arrowhead is placed around the point at -60 degrees, inside that gap, so a
      // change to the radius carries it along.
      const float tipAngle = Radians(-60);
      const float tx = c + r * std::cos(tipAngle);
      const float ty = c + r * std::sin(tipAngle);
      Glyph(p,
            Union{Arc{c, c, r, line, -30, 290}, Grown{Polygon{{{tx - 0.15f * s, ty - 0.1f * s},
                                                               {tx + 0.1f * s, ty - 0.13f * s},
                                                               {tx + 0.02f * s, ty + 0.12f * s}}},
                                                      0.015f * s}});
      break;
    }
    case Icon::kNext:
      // The shaft ends at 0.6, past the back of the head at 0.52, so no seam shows between them.
      Glyph(p,
            Union{Capsule{0.2f * s, c, 0.6f * s, c, line * 1.1f},
                  Grown{Polygon{{{0.52f * s, 0.26f * s}, {0.84f * s, c}, {0.52f * s, 0.74f * s}}},
                        0.025f * s}});
      break;
    case Icon::kPlay:
      Glyph(p, Grown{Triangle(0.54f * s, c, 0.3f * s), 0.04f * s});
      break;
    case Icon::kLeaderboard:
      // The three steps share their edges at 0.38 and 0.62 to form one podium. The star reaches
      // down to about 0.27, clear of the middle step's top at 0.32.
      Glyph(p, Union{Union{RoundedBox{0.14f * s, 0.5f * s, 0.38f * s, 0.82f * s, 0.03f * s},
                           RoundedBox{0.38f * s, 0.32f * s, 0.62f * s, 0.82f * s, 0.03f * s}},
                     Union{RoundedBox{0.62f * s, 0.58f * s, 0.86f * s, 0.82f * s, 0.03f * s},
                           StarPolygon(c, 0.17f * s, 0.1f * s, 0.045f * s, 5)}});
      break;
    case Icon::kMore:
      Glyph(p, Union{Union{RoundedBox{0.2f * s, 0.2f * s, 0.45f * s, 0.45f * s, 0.06f * s},
                           RoundedBox{0.55f * s, 0.2f * s, 0.8f * s, 0.45f * s, 0.06f * s}},
                     Union{RoundedBox{0.2f * s, 0.55f * s, 0.45f * s, 0.8f * s, 0.06f * s},
                           RoundedBox{0.55f * s, 0.55f * s, 0.8f * s, 0.8f * s, 0.06f * s}}});
      break;
    case Icon::kMusicOn:
      Glyph(p, Notes(s, line));
      break;
    // The cut and the stroke use the same end points and differ only in thickness, so they have to
    // be moved together for the gap to stay even.
    case Icon::kMusicOff:
      // The notes cut by a stroke, with a gap round the stroke so it reads on the notes.
      Glyph(p, Union{Difference{Notes(s, line),
                                Capsule{0.16f * s, 0.18f * s, 0.86f * s, 0.84f * s, 1.9f * line}},
                     Capsule{0.16f * s, 0.18f * s, 0.86f * s, 0.84f * s, 0.8f * line}});
      break;
  }
  // The name carries no size, so one icon painted at two sizes has the same name both times.
  return p.Finish(IconName(icon));
}

// The enum value is the index, so the table must keep the order of Icon and have an entry for each
// value: kPause is 2 and gives "icon_pause". The strings are literals and stay valid for the whole
// run.
const char* IconName(Icon icon) {
  static constexpr const char* kNames[] = {"icon_sound_on", "icon_sound_off",   "icon_pause",
                                           "icon_home",     "icon_replay",      "icon_next",
                                           "icon_play",     "icon_leaderboard", "icon_more",
                                           "icon_music_on", "icon_music_off"};
  return kNames[static_cast<int>(icon)];
}

Picture PaintLock(int size) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  Painter p(size, size);
  const RoundedBox body{0.22f * s, 0.44f * s, 0.78f * s, 0.86f * s, 0.08f * s};
  // The half ring is centred on the top edge of the body, and the legs continue from its ends, 0.5
  // - 0.19 = 0.31 and 0.5 + 0.19 = 0.69, down into the body.
  const Arc shackle{c, 0.44f * s, 0.19f * s, 0.055f * s, 180, 180};
  const Capsule leftLeg{0.31f * s, 0.44f * s, 0.31f * s, 0.5f * s, 0.055f * s};
  const Capsule rightLeg{0.69f * s, 0.44f * s, 0.69f * s, 0.5f * s, 0.055f * s};
  // The joined outline serves only the shadow and the brown rim; the metal and the brass are then
  // painted separately over it, leaving 0.02 of the size visible as a border.
  const auto outline = Union{Union{body, shackle}, Union{leftLeg, rightLeg}};
  p.Fill(Moved{outline, 0, 0.03f * s}, Solid{kIconShadow}, Blend::kOver, 0.05f * s);
  p.Fill(Grown{outline, 0.02f * s}, Solid{Hex(0x5A3E10)});
  p.Fill(Union{shackle, Union{leftLeg, rightLeg}},
         Linear{0.3f * s, 0, 0.7f * s, 0, {Hex(0xEEF1F6), Hex(0x8C94A6)}});
  // Painted after the shackle so that it hides the lower ends of the legs. The gradient spans
  // exactly the body's own top and bottom.
  p.Fill(body, Linear{0,
                      0.44f * s,
                      0,
                      0.86f * s,
                      {{0.0f, Hex(0xFFE48A)}, {0.5f, Hex(0xF2B632)}, {1.0f, Hex(0xB97A10)}}});
  p.Fill(Union{Circle{c, 0.6f * s, 0.06f * s}, Capsule{c, 0.6f * s, c, 0.73f * s, 0.03f * s}},
         Solid{Hex(0x5A3E10)});
  p.Fill(RoundedBox{0.27f * s, 0.48f * s, 0.73f * s, 0.55f * s, 0.03f * s},
         Solid{WithAlpha(kWhite, 0.4f)}, Blend::kAtop, 0.02f * s);
  return p.Finish("lock");
}

Picture PaintStar(int size, bool filled) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  Painter p(size, size);
  // Growing the star rounds its points. The bare polygon and the amount grown are read back below
  // to derive the wider rim and the narrower inner line.
  const auto star = Grown{StarPolygon(c, c + 0.03f * s, 0.42f * s, 0.2f * s, 5), 0.04f * s};
  if (filled) {
    p.Fill(Moved{star, 0, 0.03f * s}, Solid{Hex(0x5A3000, 0.35f)}, Blend::kOver, 0.05f * s);
    p.Fill(Grown{star.shape, star.by + 0.025f * s}, Solid{Hex(0xB5650A)});
    p.Fill(star, Radial{c - 0.1f * s,
                        c - 0.15f * s,
                        0.5f * s,
                        {{0.0f, Hex(0xFFF6B0)}, {0.45f, Hex(0xFFD23A)}, {1.0f, Hex(0xF08A0C)}}});
    // The intersection keeps the gloss off the brown rim; kAtop alone would not, because the rim
    // is painted as well.
    p.Fill(Intersection{star, Ellipse{c - 0.05f * s, c - 0.2f * s, 0.3f * s, 0.16f * s, -15}},
           Solid{WithAlpha(kWhite, 0.45f)}, Blend::kAtop, 0.03f * s);
  } else {
    // A soft slot rather than a dark blob: it reads on the map's blue tiles and on cream panels.
    p.Fill(star, Solid{Hex(0x1E2A50, 0.22f)});
    // The white line follows a contour 0.02 of the size inside the star's edge, and the thin dark
    // line after it follows the edge itself.
    p.Fill(Outline{Grown{star.shape, star.by - 0.02f * s}, 0.035f * s}, Solid{Hex(0xFFFFFF, 0.8f)});
    p.Fill(Outline{star, 0.012f * s}, Solid{Hex(0x1E2A50, 0.35f)});
  }
  return p.Finish(filled ? "star_filled" : "star_empty");
}

Picture PaintStarGlow(int size) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  Painter p(size, size);
  // The last stop is fully transparent exactly at the circle's radius, so the glow ends without a
  // visible border. It has to come before the rays, as laying it over them would dim them.
  p.Fill(Circle{c, c, 0.5f * s}, Radial{c,
                                        c,
                                        0.5f * s,
                                        {{0.0f, Hex(0xFFF3B0, 0.9f)},
                                         {0.35f, Hex(0xFFD23A, 0.45f)},
                                         {1.0f, Hex(0xFFB020, 0)}}});
  for (int i = 0; i < 12; ++i) {
    const float a = Radians(static_cast<float>(i) * 30.0f);
    const float side = Radians(static_cast<float>(i) * 30.0f + 90.0f);
    // Rays stand 30 degrees apart and alternate long and short. The long ones reach 0.49 of the
    // size from the centre, just within the picture's half width.
    const float reach = (i % 2 == 0 ? 0.49f : 0.36f) * s;
    const float half = 0.035f * s;
    // Each ray is a triangle with its base across the centre and its tip at `reach`; its ink fades
    // to nothing along the same line. Added light brightens where the bases overlap, up to the
    // painter's limit of 1.
    p.Fill(Polygon{{{c + half * std::cos(side), c + half * std::sin(side)},
                    {c + reach * std::cos(a), c + reach * std::sin(a)},
                    {c - half * std::cos(side), c - half * std::sin(side)}}},
           Linear{c,
                  c,
                  c + reach * std::cos(a),
                  c + reach * std::sin(a),
                  {Hex(0xFFFBE0, 0.8f), Hex(0xFFD23A, 0)}},
           Blend::kAdd);
  }
  return p.Finish("star_glow");
}

// The name is copied into a string because the painting may happen long after the caller's pointer
// has gone. The size is needed at once, for the picture is known by it before it is painted.
Picture ButtonWhenRead(const char* name, int width, int height, float cornerRadius, Rgba colour) {
  return PaintedWhenRead(name, width, height,
                         [name = std::string(name), width, height, cornerRadius, colour] {
                           return PaintButton(name.c_str(), width, height, cornerRadius, colour);
                         });
}

Picture PaintButton(const char* name, int width, int height, float cornerRadius, Rgba colour) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float lip = 0.07f * h;
  const float edge = 0.03f * h;
  Painter p(width, height);
  const RoundedBox shape{edge, edge, w - edge, h - edge, cornerRadius};
  const RoundedBox face{edge, edge, w - edge, h - edge - lip, cornerRadius};
  p.Fill(shape, Solid{Shade(colour, -0.45f)});
  // The dark shape below shows as rim and lip. At a height of 100, `edge` is 3 and `lip` 7: the
  // dark shape spans 3 to 97 and the face 6 to 87, leaving 3 pixels at the top and 10 at the
  // bottom.
  p.Fill(Grown{face, -edge},
         Linear{0,
                edge,
                0,
                h - lip,
                {{0.0f, Shade(colour, 0.35f)}, {0.5f, colour}, {1.0f, Shade(colour, -0.15f)}}});
  // Rounder corners push the gloss further in. With square corners the radius below would come out
  // negative, at height 100 it is 0 - 3, so it is held at 0.
  const float inset = cornerRadius * 0.35f + 2 * edge;
  p.Fill(RoundedBox{inset, 2.5f * edge, w - inset, h * 0.45f,
                    std::max(0.0f, cornerRadius - inset * 0.5f)},
         Solid{WithAlpha(kWhite, 0.28f)}, Blend::kAtop, 0.04f * h);
  return p.Finish(name);
}

Picture PaintPanel(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float radius = 0.09f * w;
  // Radius and border follow the width alone, so cards of different heights keep the same frame.
  const float border = 0.02f * w;
  Painter p(width, height);
  // The bottom margin is twice the others to make room for the shadow. At width 500 the card ends
  // 20 pixels above the picture's bottom, the shadow 10 lower, and its soft edge fades out over
  // the last 10.
  const RoundedBox card{border, border, w - border, h - 2 * border, radius};
  p.Fill(Moved{card, 0, border}, Solid{Hex(0x2A1A10, 0.35f)}, Blend::kOver, 2 * border);
  p.Fill(card, Linear{0, 0, 0, h, {Hex(0xF2A54A), Hex(0xC2671E)}});
  p.Fill(Grown{card, -border}, Linear{0, 0, 0, h, {{0.0f, Hex(0xFFFBF0)}, {1.0f, Hex(0xFBEBD0)}}});
  p.Fill(Outline{Grown{card, -2.2f * border}, 0.15f * border}, Solid{Hex(0xE8C79A, 0.8f)});
  return p.Finish("panel");
}

Picture PaintChip(const char* name, int width, int height, float roundness, float opacity) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Painter p(width, height);
  const RoundedBox chip{0.02f * h, 0.02f * h, w - 0.02f * h, h - 0.02f * h, roundness * h};
  // Raising `opacity` lets less show through, and the caps keep alpha at 1 or below: 1.5 gives
  // 1.17 at the top, taken as 1. The default leaves 0.78 at the top and 0.7 at the bottom.
  p.Fill(chip, Linear{0,
                      0,
                      0,
                      h,
                      {Hex(0x1B2A4A, std::min(1.0f, 0.78f * opacity)),
                       Hex(0x0E1830, std::min(1.0f, 0.7f * opacity))}});
  p.Fill(Outline{Grown{chip, -0.04f * h}, 0.025f * h}, Solid{Hex(0xFFFFFF, 0.35f)});
  return p.Finish(name);
}

Picture PaintRibbon(const char* name, int width, int height, Rgba colour) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Painter p(width, height);
  const float tail = 0.12f * w;
  const Rgba dark{colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, colour.a};
  for (const float side : {0.0f, 1.0f}) {
    const float x0 = side == 0 ? 0 : w;
    const float x1 = side == 0 ? tail * 1.4f : w - tail * 1.4f;
    // The fifth point pulls the outer edge inwards to cut the notch. At width 400 a tail reaches
    // in to 67 pixels while the band starts at 48, so the band, painted later, hides the inner
    // end.
    p.Fill(Polygon{{{x0, 0.3f * h},
                    {x1, 0.3f * h},
                    {x1, 0.95f * h},
                    {x0, 0.95f * h},
                    {side == 0 ? 0.35f * tail : w - 0.35f * tail, 0.62f * h}}},
           Solid{dark});
  }
  const RoundedBox band{tail, 0.08f * h, w - tail, 0.78f * h, 0.08f * h};
  // Laid after the tails so that the band's shadow darkens them and they appear to lie behind it.
  p.Fill(Moved{band, 0, 0.05f * h}, Solid{Hex(0x000000, 0.3f)}, Blend::kOver, 0.05f * h);
  p.Fill(band, Linear{0, 0, 0, h, {colour, dark}});
  p.Fill(Outline{Grown{band, -0.06f * h}, 0.015f * h}, Solid{Hex(0xFFFFFF, 0.55f)});
  return p.Finish(name);
}

Picture PaintLogo(int width, int height, const std::vector<Painter>& eggs) {
  return LogoPainting(width, height, eggs).Finish("logo");
}

// Sandwiches the eggs between two copies of one nest: the whole nest behind them, and in front a
// copy with its upper part erased. The result stays a Painter, so the caller can draw it elsewhere
// or finish it.
Painter LogoPainting(int width, int height, const std::vector<Painter>& eggs) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Painter logo(width, height);
  const int nestHeight = height * 6 / 10;
  const int nestTop = height - nestHeight;
  // The first number places an egg's centre across the width, the second its top edge down the
  // height. Eggs beyond the third are left out, fewer leave places empty, and later eggs overlap
  // earlier ones.
  const float places[][2] = {{0.3f, 0.16f}, {0.62f, 0.14f}, {0.45f, 0.24f}};
  for (std::size_t i = 0; i < eggs.size() && i < std::size(places); ++i) {
    logo.Draw(eggs[i], static_cast<int>(places[i][0] * w) - eggs[i].width() / 2,
              static_cast<int>(places[i][1] * h));
  }
  Painter back(width, nestHeight);
  PaintNest(back, true);
  // Only the front of the nest covers the eggs.
  Painter front = back;
  // Erasing uses only the ink's alpha, so opaque white clears fully whatever its colour. With a
  // nest 120 high, about the top 43 rows go, and the eggs show there.
  front.Fill(RoundedBox{0, 0, w, 0.36f * static_cast<float>(nestHeight), 0}, Solid{kWhite},
             Blend::kErase, 2);
  Painter picture(width, height);
  picture.Draw(back, 0, nestTop);
  picture.Draw(logo);
  picture.Draw(front, 0, nestTop);
  return picture;
}

}  // namespace nestfall::art
