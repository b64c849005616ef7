/*
 * Paints the game's short-lived effects: egg, bomb and grenade bursts, a bomb egg's halo and
 * countdown, and loose bits of shell and confetti. Each burst is a loop that turns the frame
 * number into a progress t between 0 and 1 and works out radii, angles and opacities from it, on a
 * new Painter for each frame. Later fills cover earlier ones, so their order is part of the look.
 * Scatter comes from remainders of the loop index, not from chance, so equal arguments give equal
 * frames.
 */
#include "scenes/art/effect_art.h"

#include <cmath>

#include "scenes/art/egg_art.h"
#include "scenes/art/painter.h"

namespace nestfall::art {

std::string FrameName(const std::string& name, int frame) {
  return name + "_" + std::to_string(frame);
}

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

// Quick at first, then settling: 0.5 gives 0.75 and 1 gives 1. Past 1 the value falls again, so a
// caller that speeds up t has to cap it first.
[[nodiscard]] float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// A curved sliver of shell, pointing along `degrees`.
[[nodiscard]] Polygon Shard(float cx, float cy, float length, float degrees) {
  const float a = Radians(degrees);
  const float ux = std::cos(a);
  const float uy = std::sin(a);
  // (ux, uy) points along the shard and (-uy, ux) across it. With length 10 at the origin and 0
  // degrees the corners are (10, 0), (-3, 4.5), (-5.5, 0) and (-2, -5): a long tip, a short tail
  // and two uneven sides.
  return Polygon{{{cx + ux * length, cy + uy * length},
                  {cx - uy * length * 0.45f - ux * length * 0.3f,
                   cy + ux * length * 0.45f - uy * length * 0.3f},
                  {cx - ux * length * 0.55f, cy - uy * length * 0.55f},
                  {cx + uy * length * 0.5f - ux * length * 0.2f,
                   cy - ux * length * 0.5f - uy * length * 0.2f}}};
}

}  // namespace

// `shardColours` needs at least one entry, because its size is the divisor when a shard picks its
// colour; with fewer than eight, the colours repeat round the shards.
std::vector<Picture> PaintBurst(const std::string& name, const std::vector<Rgba>& shardColours,
                                Rgba puff, int size, int frames) {
  std::vector<Picture> pictures;
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  constexpr int kShards = 8;
  for (int f = 0; f < frames; ++f) {
    // The 0.6 keeps t off both ends: with 8 frames it runs from 0.075 to 0.95, so the last picture
    // still shows something.
    const float t = (static_cast<float>(f) + 0.6f) / static_cast<float>(frames);
    Painter p(size, size);
    if (f == 0) {
      p.Fill(
          Circle{c, c, 0.26f * s},
          Radial{c, c, 0.26f * s, {{0.0f, WithAlpha(kWhite, 0.9f)}, {1.0f, WithAlpha(puff, 0)}}});
    }
    const float fade = 1 - t;
    p.Fill(Outline{Circle{c, c, 0.14f * s + 0.3f * s * EaseOut(t)}, 0.05f * s * fade + 0.006f * s},
           Solid{WithAlpha(puff, 0.75f * fade * fade)}, Blend::kOver, 0.02f * s);
    for (int k = 0; k < kShards; ++k) {
      // Eighths of a turn, each nudged by 0, 17 or 34 degrees: the shards leave at 0, 62, 124,
      // 135, 197 degrees and so on, not as an even wheel.
      const float angle =
          static_cast<float>(k) * 360.0f / kShards + 17.0f * static_cast<float>(k % 3);
      const float reach = (0.1f + 0.04f * static_cast<float>(k % 2)) * s + 0.28f * s * EaseOut(t);
      const float a = Radians(angle);
      const float x = c + reach * std::cos(a);
      // y grows downwards, so the t * t term pulls the shards down like gravity, by nearly a tenth
      // of the size at the end.
      const float y = c + reach * std::sin(a) + 0.1f * s * t * t;
      const float length = (0.085f - 0.03f * t) * s * (k % 2 == 0 ? 1.0f : 0.75f);
      const Rgba colour = shardColours[static_cast<std::size_t>(k) % shardColours.size()];
      // Shards outlast the puff: halfway through they keep 0.875 of their opacity, while the ring
      // is down to a quarter of its own.
      const float alpha = 1 - t * t * t;
      const Polygon shard = Shard(x, y, length, angle + 240.0f * t + 40.0f * static_cast<float>(k));
      p.Fill(Grown{shard, 0.012f * s}, Solid{WithAlpha(Shade(colour, -0.45f), alpha)});
      p.Fill(shard, Solid{WithAlpha(colour, alpha)});
      p.Fill(Circle{x - length * 0.15f, y - length * 0.15f, length * 0.22f},
             Solid{WithAlpha(kWhite, 0.7f * alpha)}, Blend::kAtop);
    }
    for (int k = 0; k < 5; ++k) {
      const float a = Radians(static_cast<float>(k) * 72.0f + 36.0f);
      const float reach = 0.2f * s + 0.22f * s * t;
      p.Fill(StarPolygon(c + reach * std::cos(a), c + reach * std::sin(a), 0.04f * s * fade + 1,
                         0.012f * s * fade + 0.5f, 4),
             Solid{WithAlpha(kWhite, fade)}, Blend::kAdd);
    }
    pictures.push_back(p.Finish(FrameName(name, f)));
  }
  return pictures;
}

Picture PaintShellPiece(int size, int variant) {
  const float s = static_cast<float>(size);
  const float c = 0.5f * s;
  Painter p(size, size);
  // Each a curved sliver turned its own way, a little longer or rounder than the others.
  constexpr float kTurn[4] = {-30, 40, 150, 250};
  constexpr float kLength[4] = {0.42f, 0.38f, 0.44f, 0.36f};
  // The mask keeps the index inside the four-entry tables, so variant 5 draws shape 1; the
  // picture's name still carries the number as given.
  const auto k = static_cast<std::size_t>(variant & 3);
  const Polygon piece = Shard(c, c, kLength[k] * s, kTurn[k]);
  p.Fill(Grown{piece, 0.04f * s}, Solid{Rgba{0.35f, 0.35f, 0.4f, 0.55f}}, Blend::kOver, 0.04f * s);
  p.Fill(piece, Linear{0.2f * s,
                       0.2f * s,
                       0.8f * s,
                       0.8f * s,
                       {{0.0f, kWhite},
                        {0.6f, Rgba{0.86f, 0.86f, 0.88f, 1}},
                        {1.0f, Rgba{0.66f, 0.66f, 0.7f, 1}}}});
  p.Fill(Circle{0.42f * s, 0.4f * s, 0.07f * s}, Solid{WithAlpha(kWhite, 0.85f)}, Blend::kOver,
         0.05f * s);
  return p.Finish("shell_piece_" + std::to_string(variant));
}

Picture PaintConfetti(int size, int variant) {
  const float s = static_cast<float>(size);
  const float c = 0.5f * s;
  Painter p(size, size);
  const Rgba shade{0.8f, 0.8f, 0.82f, 1};
  switch (variant & 3) {
    case 0:
      p.Fill(RoundedBox{0.38f * s, 0.08f * s, 0.62f * s, 0.92f * s, 0.05f * s},
             Linear{0.38f * s, 0, 0.62f * s, 0, {kWhite, shade}});
      break;
    case 1:
      p.Fill(RoundedBox{0.2f * s, 0.2f * s, 0.8f * s, 0.8f * s, 0.06f * s},
             Linear{0.2f * s, 0.2f * s, 0.8f * s, 0.8f * s, {kWhite, shade}});
      break;
    case 2:
      p.Fill(Circle{c, c, 0.32f * s}, Radial{0.42f * s, 0.42f * s, 0.4f * s, {kWhite, shade}});
      break;
    default:
      // The curl runs from 200 to 340 degrees, the upper part of its circle since y grows
      // downwards. Its centre sits low, at 0.62, to bring that arch nearer the middle.
      p.Fill(Arc{c, 0.62f * s, 0.3f * s, 0.08f * s, 200, 140}, Solid{kWhite});
      break;
  }
  return p.Finish("confetti_" + std::to_string(variant));
}

std::vector<Picture> PaintBombBurst(int size, int frames) {
  std::vector<Picture> pictures;
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  for (int f = 0; f < frames; ++f) {
    const float t = (static_cast<float>(f) + 0.5f) / static_cast<float>(frames);
    const float fade = 1 - t;
    Painter p(size, size);
    // The ring grows towards 0.44 of the size. At kBombBurstSize, 2.2 units across, that is about
    // 0.97 units from the centre, enough to sweep over neighbouring eggs 0.7 units wide.
    const float radius = 0.12f * s + 0.32f * s * EaseOut(t);
    p.Fill(Circle{c, c, radius + 0.04f * s},
           Radial{c,
                  c,
                  radius + 0.04f * s,
                  {{0.0f, Hex(0xFFB347, 0)},
                   {0.55f, Hex(0xFFB347, 0.2f * fade)},
                   {0.85f, Hex(0xFF6A1E, 0.85f * fade)},
                   {1.0f, Hex(0xFF3A10, 0)}}},
           Blend::kAdd);
    p.Fill(Outline{Circle{c, c, radius}, 0.012f * s + 0.02f * s * fade},
           Solid{Hex(0xFFF6D8, fade)});
    for (int k = 0; k < 12; ++k) {
      const float a = Radians(static_cast<float>(k) * 30.0f + 8.0f * static_cast<float>(k % 3));
      const float inner = radius * (0.8f + 0.1f * static_cast<float>(k % 2));
      const float outer = inner + 0.08f * s * fade + 0.02f * s;
      p.Fill(Capsule{c + inner * std::cos(a), c + inner * std::sin(a), c + outer * std::cos(a),
                     c + outer * std::sin(a), 0.012f * s * fade + 0.5f},
             Solid{Hex(0xFFD05A, fade)}, Blend::kAdd);
    }
    pictures.push_back(p.Finish(FrameName("bomb_burst", f)));
  }
  return pictures;
}

std::vector<Picture> PaintExplosion(int size, int frames) {
  std::vector<Picture> pictures;
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  constexpr int kPuffs = 9;
  for (int f = 0; f < frames; ++f) {
    const float t = (static_cast<float>(f) + 0.5f) / static_cast<float>(frames);
    const float fade = 1 - t;
    Painter p(size, size);
    // Smoke first, so the fire glows over it.
    for (int k = 0; k < kPuffs; ++k) {
      const float a =
          Radians(static_cast<float>(k) * 360.0f / kPuffs + 11.0f * static_cast<float>(k % 4));
      const float reach = (0.1f + 0.26f * EaseOut(t)) * s;
      const float x = c + reach * std::cos(a);
      const float y = c + reach * std::sin(a) - 0.06f * s * t;
      const float r = (0.07f + 0.09f * t + 0.015f * static_cast<float>(k % 3)) * s;
      // Smoke fades in over the first third and out over the rest, with its peak opacity of 0.5 at
      // t = 1/3.
      const float alpha = 0.75f * std::min(1.0f, t * 3) * fade;
      p.Fill(Circle{x, y, r},
             Radial{x - r * 0.3f,
                    y - r * 0.3f,
                    r * 1.4f,
                    {{0.0f, Hex(0x9C9AA6, alpha)}, {1.0f, Hex(0x4A4852, alpha)}}},
             Blend::kOver, 0.03f * s);
    }
    // The fire cools from white through yellow to a dull red rather than turning see-through,
    // so it stays fiery over any backdrop until the smoke takes over.
    const float heat = std::max(0.0f, 1 - t * 1.35f);
    // Heat runs out at a t of about 0.74, so of ten frames the first seven have fire. Opacity
    // stays full until heat drops below 0.4, and only then does the cooled fire fade.
    if (heat > 0) {
      const float opacity = std::min(1.0f, heat * 2.5f);
      // Growth is sped up and ends at t = 0.625; without the cap EaseOut would pass its peak and
      // the fireball would shrink.
      const float radius = (0.14f + 0.22f * EaseOut(std::min(1.0f, t * 1.6f))) * s;
      const Rgba core = Mix(Hex(0xFF7A1E), Hex(0xFFFBE8), heat);
      const Rgba body = Mix(Hex(0xB8261A), Hex(0xFFC83A), heat);
      p.Fill(Circle{c, c, radius},
             Radial{c,
                    c,
                    radius,
                    {{0.0f, WithAlpha(core, opacity)},
                     {0.55f, WithAlpha(body, opacity)},
                     {0.8f, WithAlpha(Hex(0xE0441A), 0.8f * opacity)},
                     {1.0f, Hex(0xB8261A, 0)}}},
             Blend::kOver, 0.04f * s);
      // Lumps about a seventh of a turn apart break the round edge: centred at 0.75 of the radius
      // and 0.4 of it in radius, they bulge 0.15 beyond it.
      for (int k = 0; k < 7; ++k) {
        const float a = Radians(static_cast<float>(k) * 51.4f + 20);
        const float x = c + radius * 0.75f * std::cos(a);
        const float y = c + radius * 0.75f * std::sin(a);
        p.Fill(Circle{x, y, radius * 0.4f},
               Radial{x,
                      y,
                      radius * 0.4f,
                      {{0.0f, WithAlpha(body, 0.8f * opacity)}, {1.0f, Hex(0xFF5A1A, 0)}}},
               Blend::kOver);
      }
    }
    // The shock ring outruns the fireball towards 0.48 of the size, which at kExplosionSize is
    // 2.88 units, just inside the blast radius of 3.
    p.Fill(Outline{Circle{c, c, (0.15f + 0.33f * EaseOut(t)) * s}, 0.008f * s + 0.02f * s * fade},
           Solid{WithAlpha(kWhite, 0.8f * fade * fade)}, Blend::kOver, 0.015f * s);
    pictures.push_back(p.Finish(FrameName("explosion", f)));
  }
  return pictures;
}

Picture PaintBombGlow(int size) {
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  Painter p(size, size);
  // The inner half stays clear so that the halo frames the egg instead of covering it. On a
  // picture 1.1 units wide the edge of a 0.7 unit egg lies near 0.64 of the radius, close to the
  // brightest stop.
  p.Fill(Everywhere{s, s}, Radial{c,
                                  c * 1.03f,
                                  c,
                                  {{0.0f, Hex(0xFFB347, 0)},
                                   {0.5f, Hex(0xFFB347, 0)},
                                   {0.62f, Hex(0xFFC857, 0.75f)},
                                   {0.78f, Hex(0xFF7A2A, 0.35f)},
                                   {1.0f, Hex(0xFF5A1A, 0)}},
                                  0.85f});
  return p.Finish("bomb_glow");
}

std::vector<Picture> PaintCountdown(int size, int steps) {
  std::vector<Picture> pictures;
  const float s = static_cast<float>(size);
  const EggShape egg = EggOutline(s);
  // The ring is placed from the egg's own outline, so it lines up only when this picture is shown
  // at the egg's size and position.
  const float cx = egg.cx + 0.02f * s;
  const float cy = egg.cy + 0.1f * s;
  const float radius = 0.27f * s;
  const float half = 0.035f * s;
  const Ramp urgency{{0.0f, Hex(0xFF3B2E)}, {0.5f, Hex(0xFFB020)}, {1.0f, Hex(0xB8F04A)}};
  for (int i = 0; i < steps; ++i) {
    // Counts from `steps` down to 1, so no picture has an empty ring: 24 steps go from 360 degrees
    // down to 15.
    const float left = static_cast<float>(steps - i) / static_cast<float>(steps);
    Painter p(size, size);
    p.Fill(Outline{Circle{cx, cy, radius}, half + 0.02f * s}, Solid{Hex(0x1A1420, 0.6f)});
    // -90 is the top of the circle, and angles grow clockwise because y points down. The full dark
    // ring beneath stays visible as a track where time has run out.
    p.Fill(Arc{cx, cy, radius, half, -90, 360 * left}, Solid{urgency.At(left)});
    p.Fill(Arc{cx, cy, radius - half * 0.35f, half * 0.3f, -90, 360 * left},
           Solid{WithAlpha(kWhite, 0.45f)}, Blend::kAtop);
    pictures.push_back(p.Finish(FrameName("bomb_countdown", i)));
  }
  return pictures;
}

}  // namespace nestfall::art
