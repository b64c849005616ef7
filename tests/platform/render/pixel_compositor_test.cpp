#include "platform/render/pixel_compositor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/pixel_rows.h"
#include "platform/render/text_setting.h"

namespace nestfall {
namespace {

using pixel_rows::Pack;

constexpr Color32 kSky{40, 60, 200, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

/// Pixels drawn by the compositor, 32 x 16 unless asked.
struct Canvas {
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 16;

  explicit Canvas(int width = kWidth, int height = kHeight)
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, 0) {
    log.SetEchoToStderr(false);
  }

  // Returns whether the compositor drew anything. The buffer and the compositor both outlive the
  // call, so a second Draw starts from the pixels and the memory the first one left. The last
  // field of the target is the row stride, here the plain width.
  bool Draw(const std::vector<DrawItem>& items) {
    DrawList frame;
    frame.width = width;
    frame.height = height;
    frame.clearColor = kSky;
    frame.items = items;
    return compositor.Draw(frame, {pixels.data(), width, height, width});
  }
  [[nodiscard]] Color32 At(int x, int y) const {
    return pixel_rows::Unpack(pixels[static_cast<std::size_t>(y) * width + x]);
  }

  int width;
  int height;
  Log log;
  PixelCompositor compositor{{}, log};
  std::vector<std::uint32_t> pixels;
};

std::shared_ptr<const Image> Solid(Color32 color, int width, int height) {
  auto image = std::make_shared<Image>("solid", width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image->Set(x, y, color);
  }
  return image;
}

DrawItem Quad(std::shared_ptr<const Image> image, float x, float y, float width, float height,
              Color32 tint = {255, 255, 255, 255}) {
  DrawItem item;
  item.image = std::move(image);
  item.centreX = x;
  item.centreY = y;
  item.width = width;
  item.height = height;
  item.color = tint;
  return item;
}

// Compares the packed values, so one check covers all four channels. On failure the channels are
// printed as ints, since 8-bit values would come out as characters.
void ExpectSame(Color32 actual, Color32 expected) {
  EXPECT_EQ(Pack(actual), Pack(expected))
      << int(actual.r) << ',' << int(actual.g) << ',' << int(actual.b) << ',' << int(actual.a);
}

TEST(PixelRowsTest, WholeRowsBlendAndTintExactlyAsOnePixelDoes) {
  // Every kind of pixel, in rows of every length up to past two eight-at-a-time steps, so that
  // each path and each length of tail is taken; the pixels just past a row stay as they were.
  const std::vector<std::uint32_t> kinds = {
      0x00000000, 0xFFFFFFFF, 0x80FF0000, 0x0100FF00, 0xFE0000FF, 0x7F123456,
      0xFF808080, 0x40FFFFFF, 0xC0A0B0C0, 0x10203040, 0xFF000000,
  };
  constexpr std::uint32_t kUnder = 0xFF336699;
  constexpr std::uint32_t kPast = 0x12345678;
  const std::vector<Color32> tints = {
      {255, 255, 255, 255}, {137, 137, 137, 255}, {255, 255, 255, 77}, {10, 200, 90, 180}};
  for (std::size_t count = 1; count <= 2 * 8 + 4 + 3; ++count) {
    std::vector<std::uint32_t> sources;
    for (std::size_t i = 0; i < count; ++i) sources.push_back(kinds[(i + count) % kinds.size()]);
    for (const Color32 tint : tints) {
      SCOPED_TRACE(testing::Message() << count << " pixels, tint alpha " << int(tint.a));
      std::vector<std::uint32_t> blended(count + 1, kUnder);
      std::vector<std::uint32_t> copied(count + 1, 0);
      blended[count] = copied[count] = kPast;
      pixel_rows::BlendRow(blended.data(), sources.data(), static_cast<int>(count), tint);
      pixel_rows::CopyRow(copied.data(), sources.data(), static_cast<int>(count), tint);
      for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blended[i], pixel_rows::Over(kUnder, pixel_rows::Tinted(sources[i], tint)));
        EXPECT_EQ(copied[i], pixel_rows::Tinted(sources[i], tint));
      }
      EXPECT_EQ(blended[count], kPast);
      EXPECT_EQ(copied[count], kPast);
    }
  }
}

TEST(PixelRowsTest, RowSamplesAreTheMixesOfTheirNearestPixels) {
  // Rows of mixed pixels, sampled forwards, backwards (a mirrored picture), enlarged, shrunk and
  // past both edges, in runs long enough for the two-at-a-time path and a tail.
  std::mt19937 random(5);
  std::vector<std::uint32_t> top(13);
  std::vector<std::uint32_t> bottom(13);
  for (std::size_t i = 0; i < top.size(); ++i) {
    top[i] = static_cast<std::uint32_t>(random());
    bottom[i] = static_cast<std::uint32_t>(random());
  }
  struct Case {
    int u;
    int uStep;
    int count;
  };
  for (const Case& c : {Case{0, 1 << 16, 13}, Case{-40000, 21000, 37}, Case{12 << 16, -30000, 27},
                        Case{5000, 170000, 5}, Case{-(3 << 16), 65535, 19}}) {
    for (const std::uint32_t wy : {0u, 1u, 128u, 255u}) {
      SCOPED_TRACE(testing::Message() << c.u << " " << c.uStep << " " << wy);
      std::vector<std::uint32_t> along(static_cast<std::size_t>(c.count));
      std::vector<std::uint32_t> alongBelow(static_cast<std::size_t>(c.count));
      std::vector<std::uint32_t> samples(static_cast<std::size_t>(c.count));
      pixel_rows::RowSamples columns;
      columns.Set(13, c.u, c.uStep, c.count);
      columns.Mix(top.data(), along.data());
      columns.Mix(bottom.data(), alongBelow.data());
      pixel_rows::MixBetween(along.data(), alongBelow.data(), wy, samples.data(), c.count);
      for (int i = 0; i < c.count; ++i) {
        const int at = c.u + i * c.uStep;
        const int x0 = std::clamp(at >> 16, 0, 12);
        const int x1 = std::clamp((at >> 16) + 1, 0, 12);
        const auto wx = static_cast<std::uint32_t>((at >> 8) & 0xFF);
        ASSERT_EQ(along[static_cast<std::size_t>(i)], pixel_rows::Mix(top[x0], top[x1], wx)) << i;
        ASSERT_EQ(samples[static_cast<std::size_t>(i)],
                  pixel_rows::Mix(pixel_rows::Mix(top[x0], top[x1], wx),
                                  pixel_rows::Mix(bottom[x0], bottom[x1], wx), wy))
            << i;
      }
    }
  }
  EXPECT_EQ(pixel_rows::Mix(0xFF000000, 0xFFFFFFFF, 128), 0xFF808080u);
}

TEST(PixelRowsTest, BlendingRoundsToTheNearestValue) {
  struct Case {
    std::uint32_t destination;
    std::uint32_t source;
    std::uint32_t expected;
  };
  for (const Case& c : {
           Case{0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF},  // opaque covers
           Case{0xFF123456, 0x00FFFFFF, 0xFF123456},  // transparent leaves alone
           Case{0xFF000000, 0x80FFFFFF, 0xFF808080},  // 255 * 128 / 255
           Case{0xFFFFFFFF, 0x80000000, 0xFF7F7F7F},  // 255 * 127 / 255
           Case{0x00000000, 0x80FF0000, 0x80800000},  // alpha adds up over nothing
       }) {
    EXPECT_EQ(pixel_rows::Over(c.destination, c.source), c.expected);
  }
  // Channels are multiplied and divided by 255: 200 * 128 / 255 = 100.4 gives 0x64, 200 * 255 /
  // 255 stays 0xC8, and a zero tint gives 0.
  EXPECT_EQ(pixel_rows::Tinted(0xFFC8C8C8, {128, 255, 0, 255}), 0xFF64C800u);
}

TEST(PixelCompositorTest, AnUnchangedFrameIsNotDrawnAgain) {
  Canvas canvas;
  const auto egg = Solid({200, 30, 30, 255}, 4, 4);
  const std::vector<DrawItem> items = {Quad(egg, 8, 8, 8, 8)};
  EXPECT_TRUE(canvas.Draw(items));
  ExpectSame(canvas.At(8, 8), {200, 30, 30, 255});
  EXPECT_FALSE(canvas.Draw(items));
  auto moved = items;
  moved[0].centreX = 20;
  EXPECT_TRUE(canvas.Draw(moved));
  // The egg covered x from 4 to 12 and now covers 16 to 24, so its old place must go back to the
  // clear colour.
  ExpectSame(canvas.At(8, 8), kSky);
  ExpectSame(canvas.At(20, 8), {200, 30, 30, 255});
  // The list is still the same as the last one, but once the target is forgotten the compositor
  // can no longer rely on what the buffer holds and has to draw.
  canvas.compositor.ForgetTarget();
  EXPECT_TRUE(canvas.Draw(moved));
}

TEST(PixelCompositorTest, ASteadyBackdropUnderAMovingEggShowsTheSameAsADrawnOne) {
  const auto backdrop = Solid({90, 90, 90, 255}, 8, 8);
  const auto egg = Solid({250, 250, 0, 128}, 2, 2);
  Canvas layered;
  for (int frame = 0; frame < 6; ++frame) {
    // A new canvas has no earlier frame to build on, so it gives the reference picture for the one
    // that carries its state along.
    Canvas fresh;
    const std::vector<DrawItem> items = {Quad(backdrop, 16, 8, 32, 16),
                                         Quad(backdrop, 4, 8, 8, 16, {255, 0, 0, 255}),
                                         Quad(egg, 10.0f + frame, 8, 4, 4)};
    layered.Draw(items);
    fresh.Draw(items);
    EXPECT_EQ(layered.pixels, fresh.pixels) << "frame " << frame;
  }
}

/// A round picture with a soft rim, as eggs are drawn.
std::shared_ptr<const Image> Egg(Color32 color) {
  auto image = std::make_shared<Image>("egg", 12, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const float distance = std::hypot(static_cast<float>(x) - 5.5f, static_cast<float>(y) - 5.5f);
      Color32 pixel = color;
      pixel.g = static_cast<std::uint8_t>(color.g / 2 + 10 * y);
      pixel.a = static_cast<std::uint8_t>(std::clamp(6 - distance, 0.0f, 1.0f) * 255);
      image->Set(x, y, pixel);
    }
  }
  return image;
}

TEST(PixelCompositorTest, DrawingOnlyWhatChangedShowsWhatAWholeDrawShows) {
  // A backdrop, walls and a crowd of eggs that move, turn, fade, come, go and change places,
  // frame after frame; each frame drawn over the last must equal the frame drawn whole (by a
  // compositor that forgets its target every frame, so that its copies are the same, into
  // pixels spoilt beforehand, so that a pixel left undrawn shows), and every pixel that changed
  // must lie in the rectangles the frame reports. Some eggs are large enough that their opaque
  // middles spare the backdrop under them.
  constexpr int kWidth = 96;
  constexpr int kHeight = 64;
  const auto backdrop = Solid({70, 110, 160, 255}, 8, 8);
  const std::vector<std::shared_ptr<const Image>> eggs = {
      Egg({220, 40, 40, 255}), Egg({40, 90, 220, 255}), Egg({240, 200, 40, 255})};
  std::mt19937 random(11);
  const auto uniform = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<DrawItem> crowd;
  for (int i = 0; i < 14; ++i) {
    const float size = i % 4 == 0 ? 27.6f : 11.3f;
    crowd.push_back(Quad(eggs[i % 3], uniform(0, kWidth), uniform(0, kHeight), size, size));
  }
  Canvas kept(kWidth, kHeight);
  Canvas whole(kWidth, kHeight);
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    for (DrawItem& egg : crowd) {
      switch (random() % 8) {
        case 0:
          egg.centreY += uniform(0.1f, 6);
          break;  // falls
        case 1:
          egg.angle += uniform(-20, 20);
          break;  // turns
        case 2:
          egg.color.a = static_cast<std::uint8_t>(random() % 256);
          break;  // fades
        case 3:
          egg.centreX += uniform(-0.4f, 0.4f);
          break;  // shifts within a pixel or not
        case 4:
          egg.flipX = !egg.flipX;
          break;
        default:
          break;  // stays
      }
    }
    if (random() % 4 == 0)
      std::swap(crowd[random() % crowd.size()], crowd[random() % crowd.size()]);
    if (random() % 5 == 0) crowd.erase(crowd.begin() + static_cast<long>(random() % crowd.size()));
    if (random() % 3 == 0) {
      crowd.insert(crowd.begin() + static_cast<long>(random() % (crowd.size() + 1)),
                   Quad(eggs[random() % 3], uniform(0, kWidth), uniform(0, kHeight), 11.3f, 11.3f));
    }
    std::vector<DrawItem> items = {
        Quad(backdrop, kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight),
        Quad(backdrop, 3, kHeight / 2.0f, 6, kHeight, {160, 120, 80, 255})};
    items.insert(items.end(), crowd.begin(), crowd.end());
    // A plain bar that fades, one that turns, and one that stays opaque.
    DrawItem bar = Quad(nullptr, 50, 40 + static_cast<float>(frame % 7), 30, 3,
                        {255, 255, 255, static_cast<std::uint8_t>(frame * 4 % 256)});
    items.push_back(bar);
    bar.angle = static_cast<float>(frame * 3);
    items.push_back(bar);
    items.insert(items.begin() + 2 + static_cast<long>(random() % 3),
                 Quad(nullptr, 30 + static_cast<float>(frame % 5), 20, 24, 10, {90, 200, 90, 255}));

    const std::vector<std::uint32_t> before = kept.pixels;
    kept.Draw(items);
    whole.compositor.ForgetTarget();
    std::fill(whole.pixels.begin(), whole.pixels.end(), 0xFFFF00FF);
    whole.Draw(items);
    for (std::size_t i = 0; i < kept.pixels.size(); ++i) {
      ASSERT_EQ(kept.pixels[i], whole.pixels[i]) << "pixel " << i % kWidth << "," << i / kWidth;
    }
    std::vector<bool> reported(kept.pixels.size(), false);
    for (const PixelBox& box : kept.compositor.changedRectangles()) {
      for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x)
          reported[static_cast<std::size_t>(y) * kWidth + x] = true;
      }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i] != kept.pixels[i]) {
        ASSERT_TRUE(reported[i]) << "pixel " << i;
      }
    }
  }
}

TEST(PixelCompositorTest, AWallThatMovesRedrawsNeitherWhatIsDrawnAfterItNorAnUnchangedItem) {
  // A wall of many eggs steps down a pixel; a bar drawn after them far below stays, and so does
  // an egg beside the wall that did not move. Neither lies in the rectangles drawn again.
  Canvas canvas(200, 120);
  const auto egg = Egg({40, 200, 40, 255});
  const auto backdrop = Solid({70, 110, 160, 255}, 8, 8);
  std::vector<DrawItem> items = {Quad(backdrop, 100, 60, 200, 120), Quad(backdrop, 3, 60, 6, 120)};
  for (int i = 0; i < 48; ++i) {
    items.push_back(
        Quad(egg, 8.0f + static_cast<float>(i % 12) * 12, 8.0f + (i / 12) * 12, 11, 11));
  }
  items.push_back(Quad(egg, 180, 8, 11, 11));
  items.push_back(Quad(nullptr, 100, 110, 160, 6, {250, 250, 250, 255}));
  // The first steps lay the steady backdrop aside; the last is drawn over it.
  for (int step = 0; step < 3; ++step) {
    for (int i = 2; i < 50; ++i) items[static_cast<std::size_t>(i)].centreY += 1;
    EXPECT_TRUE(canvas.Draw(items));
  }
  for (const PixelBox& box : canvas.compositor.changedRectangles()) {
    EXPECT_FALSE(box.y1 > 106 && box.y0 < 113) << "the bar is drawn again";
    EXPECT_FALSE(box.x1 > 174 && box.x0 < 186 && box.y0 < 14) << "the still egg is drawn again";
  }
}

TEST(PixelCompositorTest, ARimmedTextShowsItsRimUnderItAndFadesAsOnePicture) {
  // The text with its rim, drawn as one item, against its eight rim copies and the text drawn
  // one by one at the rim's whole-pixel moves: the same at full alpha but for rounding. Faded
  // to half, a pixel of rim alone is half rim, half what lies under it, however many copies
  // of the rim overlap there.
  constexpr int kWidth = 200;
  constexpr int kHeight = 80;
  constexpr Color32 kRim{120, 40, 10, 255};
  constexpr Color32 kYellow{255, 236, 120, 255};
  DrawItem text;
  text.kind = DrawItem::Kind::kText;
  text.text = "+90";
  text.fontPixels = 40;
  text.bold = true;
  text.centreX = 100.3f;
  text.centreY = 40.6f;
  text.width = 190;
  text.height = 70;
  text.color = kYellow;
  text.outline = kRim;
  text.outlineWidth = 4;
  std::vector<DrawItem> copies;
  for (const auto& direction : kRimDirections) {
    DrawItem rim = text;
    rim.outlineWidth = 0;
    rim.color = kRim;
    rim.centreX += std::round(direction[0] * text.outlineWidth);
    rim.centreY += std::round(direction[1] * text.outlineWidth);
    copies.push_back(rim);
  }
  DrawItem plain = text;
  plain.outlineWidth = 0;
  copies.push_back(plain);

  Canvas one(kWidth, kHeight);
  Canvas nine(kWidth, kHeight);
  one.Draw({text});
  nine.Draw(copies);
  int rimPixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color32 a = one.At(x, y);
      const Color32 b = nine.At(x, y);
      ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3)
          << x << "," << y;
      rimPixels += b.r == kRim.r && b.g == kRim.g && b.b == kRim.b;
    }
  }
  EXPECT_GT(rimPixels, 100);

  text.color.a = 128;
  Canvas faded(kWidth, kHeight);
  faded.Draw({text});
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color32 whole = nine.At(x, y);
      if (whole.r != kRim.r || whole.g != kRim.g || whole.b != kRim.b) continue;
      const Color32 half = faded.At(x, y);
      ASSERT_NEAR(half.r, (kRim.r + kSky.r) / 2, 2) << x << "," << y;
      ASSERT_NEAR(half.g, (kRim.g + kSky.g) / 2, 2) << x << "," << y;
      ASSERT_NEAR(half.b, (kRim.b + kSky.b) / 2, 2) << x << "," << y;
    }
  }
}

TEST(PixelCompositorTest, ChangesThatMoveNoPixelAreNotDrawn) {
  struct Case {
    const char* name;
    float dx;
    float angle;
    bool drawn;
  };
  for (const Case& c : {Case{"a shift within the same whole pixel", 0.1f, 0, false},
                        Case{"a shift onto the next pixel", 0.6f, 0, true},
                        Case{"a turn within half a degree", 0, 0.2f, false},
                        Case{"a turn past it", 0, 0.3f, true}}) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    const auto egg = Egg({200, 30, 30, 255});
    DrawItem item = Quad(egg, 10.2f, 8, 8, 8);
    item.angle = 30;
    EXPECT_TRUE(canvas.Draw({item}));
    item.centreX += c.dx;
    item.angle += c.angle;
    EXPECT_EQ(canvas.Draw({item}), c.drawn);
  }
}

TEST(PixelCompositorTest, WhatAnOpaqueBarDrawnLaterHidesIsNeitherDrawnNorMarked) {
  // A panel across the top of the screen, drawn over the wall that slides under it.
  const DrawItem bar = Quad(nullptr, 16, 4, 32, 8, {20, 30, 60, 255});
  const auto egg = Egg({200, 30, 30, 255});
  struct Case {
    const char* name;
    float top;            // of the egg, before it moves a pixel down
    int firstChangedRow;  // -1: nothing changes
  };
  for (const Case& c : {Case{"wholly under the bar", 0, -1}, Case{"half under it", 4, 8},
                        Case{"clear of it", 8, 8}}) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    DrawItem item = Quad(egg, 10, c.top + 3, 6, 6);
    EXPECT_TRUE(canvas.Draw({item, bar}));
    item.centreY += 1;
    EXPECT_EQ(canvas.Draw({item, bar}), c.firstChangedRow >= 0);
    for (const PixelBox& box : canvas.compositor.changedRectangles()) {
      EXPECT_GE(box.y0, c.firstChangedRow) << "nothing redrawn under the bar";
    }
    // What shows is what a whole draw shows.
    Canvas whole;
    whole.Draw({item, bar});
    EXPECT_EQ(canvas.pixels, whole.pixels);
  }
}

TEST(PixelCompositorTest, ATurnThatHoldsIsCopiedOnceAndTurnedCopiesKeepToTheirBudget) {
  Canvas canvas(540, 960);
  const auto egg = Egg({40, 200, 40, 255});
  DrawItem item = Quad(egg, 100, 100, 53, 53);
  const auto drawAt = [&](float angle) {
    item.angle = angle;
    canvas.Draw({item});
    return canvas.compositor.cachedPictureCount();
  };
  const std::size_t upright = drawAt(30.1f);  // the picture at its size, turned as drawn
  EXPECT_EQ(drawAt(30.2f), upright + 1) << "the turn holds: copied";
  EXPECT_EQ(drawAt(29.8f), upright + 1) << "within half a degree: the same copy";
  // Drawn from the copy or turned as drawn, the turn looks the same.
  Canvas fresh(540, 960);
  fresh.Draw({item});
  EXPECT_EQ(fresh.pixels, canvas.pixels);
  // A tumbling picture, at a new turn every frame, makes no copies.
  for (const float angle : {40.0f, 47.0f, 54.0f, 61.0f}) EXPECT_EQ(drawAt(angle), upright + 1);
  // A whole circle of turns, each held, twice: the turned copies stay within their budget.
  for (int step = 0; step < 1440; ++step) {
    drawAt(static_cast<float>(step) * 0.5f);
    drawAt(static_cast<float>(step) * 0.5f);
    ASSERT_LE(canvas.compositor.turnedCopyBytes(), canvas.compositor.turnedCopyBudgetBytes());
  }
  EXPECT_GT(canvas.compositor.turnedCopyBytes(), 0u);
}

TEST(PixelCompositorTest, AGrowingTextIsSetOnceAndDrawnScaledUntilItsSizeHolds) {
  Canvas canvas(200, 100);
  DrawItem text;
  text.kind = DrawItem::Kind::kText;
  text.text = "Combo x4";
  text.centreX = 100;
  text.centreY = 50;
  text.width = 190;
  text.height = 90;
  const auto drawAt = [&](float pixels) {
    text.fontPixels = pixels;
    canvas.Draw({text});
  };
  drawAt(20);
  for (int frame = 1; frame <= 20; ++frame) {
    drawAt(20.0f + static_cast<float>(frame));
    ASSERT_EQ(canvas.compositor.cachedTextCount(), 1u) << "set once, at its first size";
  }
  // Resting at 40 pixels: set at that size, drawn as a text set afresh at it.
  drawAt(40);
  drawAt(40);
  Canvas fresh(200, 100);
  fresh.Draw({text});
  EXPECT_EQ(canvas.pixels, fresh.pixels);
  // Two labels of one text at two sizes in one frame are each set at their own.
  Canvas labels(200, 100);
  DrawItem small = text;
  small.fontPixels = 12;
  small.centreY = 20;
  labels.Draw({text, small});
  EXPECT_EQ(labels.compositor.cachedTextCount(), 2u);
}

TEST(PixelCompositorTest, ATintThatChangesEveryFrameUsesOneCopy) {
  Canvas canvas;
  const auto backdrop = Solid({200, 200, 200, 255}, 8, 8);
  for (int frame = 0; frame < 50; ++frame) {
    const auto grey = static_cast<std::uint8_t>(100 + frame);
    canvas.Draw({Quad(backdrop, 16, 8, 32, 16, {grey, grey, grey, 255})});
    // Adding 127 before dividing rounds to the nearest value: for grey 100, 20127 / 255 gives 78,
    // and the exact quotient is 78.4.
    const auto expected = static_cast<std::uint8_t>((200 * grey + 127) / 255);
    ExpectSame(canvas.At(3, 3), {expected, expected, expected, 255});
  }
  // Fifty tints of one picture at one size must not leave fifty copies behind.
  EXPECT_EQ(canvas.compositor.cachedPictureCount(), 1u);
}

TEST(PixelCompositorTest, AGrowingPictureIsNotCopiedAnewEveryFrame) {
  Canvas canvas;
  const auto blast = Solid({250, 120, 20, 255}, 8, 8);
  for (int frame = 0; frame < 50; ++frame) {
    // Goes from 4 to 28.5 pixels in half-pixel steps, so no size comes twice and a copy made for
    // each would be used once.
    const float size = 4 + 0.5f * static_cast<float>(frame);
    canvas.Draw({Quad(blast, 16, 8, size, size)});
    ExpectSame(canvas.At(16, 8), {250, 120, 20, 255});
  }
  EXPECT_LE(canvas.compositor.cachedPictureCount(), 5u);
  // Once it rests at a size (a banner that has popped up), that size is copied, in place of one
  // it no longer shows.
  const auto rest = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      // Something else moves, so each frame is drawn.
      canvas.Draw({Quad(blast, 16, 8, 30.5f, 30.5f),
                   Quad(nullptr, 2.0f + static_cast<float>(frame % 2), 2, 1, 1)});
    }
  };
  const std::size_t whileGrowing = canvas.compositor.cachedPictureBytes();
  rest(3);
  EXPECT_LE(canvas.compositor.cachedPictureCount(), 5u);
  // The count alone could stay the same when one copy replaces another, so the change in bytes
  // shows that the set of copies is a different one.
  EXPECT_NE(canvas.compositor.cachedPictureBytes(), whileGrowing) << "the resting size is held";
  rest(20);
  EXPECT_LE(canvas.compositor.cachedPictureCount(), 5u);
  ExpectSame(canvas.At(16, 8), {250, 120, 20, 255});
}

TEST(PixelCompositorTest, CopiesStayWithinTheBudgetBeforeTheyAreMade) {
  Canvas canvas(540, 960);
  // Each drawn size is a copy of about 4 MB; one frame's ten of them would take several budgets.
  const auto picture = Solid({10, 200, 10, 255}, 4, 4);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    std::vector<DrawItem> items;
    for (int i = 0; i < 10; ++i) {
      // Sizes run from 1000 to 1039 over the four frames without repeating, so no copy from an
      // earlier frame has the right size for a later one.
      const auto size = static_cast<float>(1000 + 10 * frame + i);
      items.push_back(Quad(picture, 270, 480, size, size, {255, 255, 255, 128}));
    }
    canvas.Draw(items);
    EXPECT_LE(canvas.compositor.cachedPictureBytes(), canvas.compositor.copyBudgetBytes());
    EXPECT_GT(canvas.compositor.cachedPictureBytes(), 0u);
    // Each cover leaves about half of what lies below, so after ten the sky's green of 60 adds
    // less than one step. The tolerance of 2 is for rounding in each blend.
    EXPECT_NEAR(canvas.At(270, 480).g, 200, 2);  // ten half-covers over the sky
  }
}

TEST(PixelCompositorTest, ALargeCopyGoesSoonAfterItsLastUseAndASmallOneStays) {
  // An explosion frame of a quarter screen beside a small egg, then a few seconds without them.
  Canvas canvas(540, 960);
  const auto blast = Solid({250, 120, 20, 128}, 8, 8);
  const auto egg = Solid({200, 30, 30, 255}, 4, 4);
  const std::vector<DrawItem> shown{Quad(blast, 270, 480, 270, 480), Quad(egg, 20, 20, 30, 30)};
  canvas.Draw(shown);
  EXPECT_EQ(canvas.compositor.cachedPictureCount(), 2u);
  // These frames equal the one before and are not drawn, so they must not count towards the age of
  // a copy.
  for (int frame = 0; frame < 1000; ++frame) canvas.Draw(shown);
  EXPECT_EQ(canvas.compositor.cachedPictureCount(), 2u) << "a screen left as it is keeps them";
  struct Case {
    int framesLater;
    std::size_t copiesHeld;
  };
  int drawn = 0;
  // Frame counts are running totals since the two pictures were last shown, because drawn is not
  // reset between cases. The large copy must go after the 5th and by the 20th frame, the small one
  // after the 100th and by the 200th.
  for (const Case& c : {Case{5, 2}, Case{20, 1}, Case{100, 1}, Case{200, 0}}) {
    SCOPED_TRACE(c.framesLater);
    for (; drawn < c.framesLater; ++drawn) {
      // The quad shifts by one pixel every other frame so that each frame is really drawn. It has
      // no picture and so adds no copy to the count.
      canvas.Draw({Quad(nullptr, 100.0f + static_cast<float>(drawn % 2), 100, 4, 4)});
    }
    EXPECT_EQ(canvas.compositor.cachedPictureCount(), c.copiesHeld);
  }
}

TEST(PixelCompositorTest, TheCopyBudgetGrowsWithTheScreen) {
  Canvas small;
  Canvas portrait(540, 960);
  Canvas tall(1080, 1920);
  // The compositor learns the screen size from the frame it is given, so even an empty one must be
  // drawn before the budget is read.
  for (Canvas* canvas : {&small, &portrait, &tall}) canvas->Draw({});
  EXPECT_EQ(small.compositor.copyBudgetBytes(), PixelCompositor::kLeastCopyBudgetBytes);
  // Four full screens at 4 bytes per pixel. The tall screen has four times the pixels of this one,
  // hence four times the budget below.
  EXPECT_GT(portrait.compositor.copyBudgetBytes(), 4u * 540 * 960 * 4);
  EXPECT_EQ(tall.compositor.copyBudgetBytes(), 4 * portrait.compositor.copyBudgetBytes());
}

TEST(PixelCompositorTest, APictureFarLargerThanTheScreenIsDrawnWithoutACopyOfItsSize) {
  // Red on the left half, blue on the right, fine enough that the screen, seeing the middle of
  // it, shows both halves at these sizes.
  auto halves = std::make_shared<Image>("halves", 256, 1);
  for (int x = 0; x < 256; ++x) halves->Set(x, 0, x < 128 ? Color32{255, 0, 0, 255} : kBlue);
  struct Case {
    float scale;
    bool halvesShow;
  };
  // At scale 30 the 32-pixel screen sees 256 / 30, about 8.5 columns of the picture, and at 100
  // about 2.5, still with the colour seam in the middle. At a million only the memory limit is
  // checked.
  for (const Case& c : {Case{30, true}, Case{100, true}, Case{1e6f, false}}) {
    SCOPED_TRACE(c.scale);
    Canvas canvas;
    canvas.Draw({Quad(halves, 16, 8, Canvas::kWidth * c.scale, Canvas::kHeight * c.scale)});
    // The picture itself takes 256 * 4 = 1024 bytes, and as much again is allowed. A full copy at
    // scale 30 would be 960 x 480 pixels, about 1.8 MB.
    EXPECT_LE(canvas.compositor.cachedPictureBytes(), 256u * 4 + 1024);
    if (c.halvesShow) {
      ExpectSame(canvas.At(1, 8), {255, 0, 0, 255});
      ExpectSame(canvas.At(Canvas::kWidth - 2, 8), kBlue);
    }
  }
}

TEST(PixelCompositorTest, ABackdropPastTheScreenKeepsOnlyWhatShowsAndBecomesTheLayer) {
  // An opaque backdrop of fine detail, enlarged past every edge of the screen (mirrored, or
  // placed off the middle), with an egg moving over it: the screen shows the backdrop's middle
  // as SDL stretches the whole picture, and frames drawn over the layer show what whole draws
  // show; beside the layer no copy of the backdrop is kept.
  constexpr int kPictureWidth = 21;
  constexpr int kPictureHeight = 15;
  auto backdrop = std::make_shared<Image>("backdrop", kPictureWidth, kPictureHeight);
  std::mt19937 random(11);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const auto channel = [&random] { return static_cast<std::uint8_t>(random()); };
      backdrop->Set(x, y, {channel(), channel(), channel(), 255});
    }
  }
  const auto egg = Egg({240, 40, 40, 255});
  struct Case {
    const char* name;
    float centreX, centreY, width, height;
    bool flipX, flipY;
  };
  for (const Case& c : {
           Case{"centred", 32, 24, 90, 70, false, false},
           Case{"mirrored both ways", 32, 24, 90, 70, true, true},
           Case{"off the middle, mirrored across", 30, 31, 77, 83, true, false},
       }) {
    SCOPED_TRACE(c.name);
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    DrawItem back = Quad(backdrop, c.centreX, c.centreY, c.width, c.height);
    back.flipX = c.flipX;
    back.flipY = c.flipY;
    // The whole picture as SDL stretches it, mirrored, and where its corner lands.
    const int left = static_cast<int>(std::lround(c.centreX - c.width / 2));
    const int top = static_cast<int>(std::lround(c.centreY - c.height / 2));
    const int width = static_cast<int>(std::lround(c.centreX + c.width / 2)) - left;
    const int height = static_cast<int>(std::lround(c.centreY + c.height / 2)) - top;
    std::vector<std::uint32_t> words;
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) words.push_back(Pack(backdrop->At(x, y)));
    }
    std::vector<std::uint32_t> stretched(static_cast<std::size_t>(width) * height);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(words.data(), kPictureWidth, kPictureHeight, 32,
                                           kPictureWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(stretched.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    Canvas layered(kWidth, kHeight);
    layered.Draw({back});
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        int sx = x - left;
        int sy = y - top;
        if (c.flipX) sx = width - 1 - sx;
        if (c.flipY) sy = height - 1 - sy;
        ASSERT_EQ(layered.pixels[static_cast<std::size_t>(y) * kWidth + x],
                  stretched[static_cast<std::size_t>(sy) * width + sx])
            << x << "," << y;
      }
    }
    EXPECT_LE(layered.compositor.cachedPictureBytes(), 4u * kWidth * kHeight + 4096);
    for (int frame = 0; frame < 6; ++frame) {
      const std::vector<DrawItem> items = {back, Quad(backdrop, 8, 8, 6, 6),
                                           Quad(egg, 10.0f + 3 * frame, 20, 12, 12)};
      Canvas fresh(kWidth, kHeight);
      layered.Draw(items);
      fresh.Draw(items);
      ASSERT_EQ(layered.pixels, fresh.pixels) << "frame " << frame;
      // The egg's and the small backdrop's copies, but no screen of backdrop beside the layer.
      if (frame > 0) {
        EXPECT_LT(layered.compositor.cachedPictureBytes(), 4u * kWidth * kHeight / 2);
      }
    }
    // The camera shakes: the backdrop, moved a little every frame, is drawn from one copy.
    std::size_t copiesWhileShaking = 0;
    for (int frame = 0; frame < 8; ++frame) {
      DrawItem shaken = back;
      shaken.centreX += static_cast<float>(frame % 3) - 1;
      shaken.centreY += static_cast<float>(frame % 2) * 2 - 1;
      const std::vector<DrawItem> items = {shaken, Quad(egg, 30, 20, 12, 12)};
      Canvas fresh(kWidth, kHeight);
      layered.Draw(items);
      fresh.Draw(items);
      ASSERT_EQ(layered.pixels, fresh.pixels) << "shaking, frame " << frame;
      if (frame == 1) copiesWhileShaking = layered.compositor.cachedPictureCount();
      if (frame > 1) {
        EXPECT_EQ(layered.compositor.cachedPictureCount(), copiesWhileShaking);
      }
    }
  }
}

TEST(PixelCompositorTest, MirroredAndTurnedPicturesLandWhereTheyShould) {
  auto halves = std::make_shared<Image>("halves", 2, 1);
  halves->Set(0, 0, {255, 0, 0, 255});
  halves->Set(1, 0, {0, 0, 255, 255});
  struct Case {
    float angle;
    bool flipX;
    Color32 left, right, above, below;  // 5 pixels from the centre
  };
  constexpr Color32 kRed{255, 0, 0, 255};
  for (const Case& c :
       {Case{0, false, kRed, kBlue, kSky, kSky}, Case{0, true, kBlue, kRed, kSky, kSky},
        // Clockwise on the screen: the left half turns upward.
        Case{90, false, kSky, kSky, kRed, kBlue}, Case{-90, false, kSky, kSky, kBlue, kRed},
        Case{180, false, kBlue, kRed, kSky, kSky}}) {
    SCOPED_TRACE(c.angle);
    Canvas canvas;
    // The bar spans 9 to 23 across and 7 to 9 down, so points 5 pixels from the centre hit it
    // along its length and miss it across.
    DrawItem item = Quad(halves, 16, 8, 14, 2);
    item.angle = c.angle;
    item.flipX = c.flipX;
    canvas.Draw({item});
    ExpectSame(canvas.At(11, 8), c.left);
    ExpectSame(canvas.At(21, 8), c.right);
    ExpectSame(canvas.At(16, 3), c.above);
    ExpectSame(canvas.At(16, 13), c.below);
  }
}

}  // namespace
}  // namespace nestfall
