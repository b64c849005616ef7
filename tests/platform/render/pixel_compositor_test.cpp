/*
 * Checks the blending of pixel rows and the compositor that draws a list of quads into a caller's
 * buffer. The row functions are compared with their one-pixel counterparts, then whole frames go
 * through a small canvas whose pixels are read back. The compositor remembers the previous frame
 * and holds scaled copies of pictures between frames, so most of its tests reuse one canvas and
 * look at both the pixels and the count or bytes of copies held. A frame equal to the last one is
 * not drawn, so tests that need real frames must change something each time.
 */
#include "platform/render/pixel_compositor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/pixel_rows.h"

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
  // Every kind of pixel, in rows long enough for the eight- and four-at-a-time paths and a tail.
  const std::vector<std::uint32_t> kinds = {
      0x00000000, 0xFFFFFFFF, 0x80FF0000, 0x0100FF00, 0xFE0000FF, 0x7F123456,
      0xFF808080, 0x40FFFFFF, 0xC0A0B0C0, 0x10203040, 0xFF000000,
  };
  std::vector<std::uint32_t> sources;
  // Makes 23 pixels: two runs of eight, one of four and a tail of three. The list of 11 kinds
  // repeats out of step with the runs, so a kind meets a different position when it comes round
  // again.
  for (std::size_t i = 0; i < 2 * 8 + 4 + 3; ++i) sources.push_back(kinds[i % kinds.size()]);
  // White leaves pixels as they are. The others scale colour alone, alpha alone, and every channel
  // by a different amount, which would show channels being swapped.
  const std::vector<Color32> tints = {
      {255, 255, 255, 255}, {137, 137, 137, 255}, {255, 255, 255, 77}, {10, 200, 90, 180}};
  for (const Color32 tint : tints) {
    std::vector<std::uint32_t> blended(sources.size(), 0xFF336699);
    std::vector<std::uint32_t> copied(sources.size(), 0);
    pixel_rows::BlendRow(blended.data(), sources.data(), static_cast<int>(sources.size()), tint);
    pixel_rows::CopyRow(copied.data(), sources.data(), static_cast<int>(sources.size()), tint);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      SCOPED_TRACE(i);
      // The one-pixel functions are the reference here; their own arithmetic is pinned by fixed
      // values in the next test.
      EXPECT_EQ(blended[i], pixel_rows::Over(0xFF336699, pixel_rows::Tinted(sources[i], tint)));
      EXPECT_EQ(copied[i], pixel_rows::Tinted(sources[i], tint));
    }
  }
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
