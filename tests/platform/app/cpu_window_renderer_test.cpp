/*
 * Checks that a renderer which hands over changed rectangles alone still leaves the whole picture
 * on the screen. RectangleScreen supplies the pixels to draw into and keeps a screen of its own
 * that receives just those rectangles. The test renders a run of frames through it and compares
 * that screen each time with the same frame drawn afresh by DrawnWhole. The steps build on one
 * another, as each is judged against the pixels and the screen the step before left, so their
 * order matters.
 */
#include "platform/app/cpu_window_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"

namespace nestfall {
namespace {

// Neither the field's colour nor the square's, so a spot that was never handed over makes the
// comparison fail.
constexpr std::uint32_t kNothingShown = 0xFFFF00FFu;

/// A screen that shows only the rectangles handed to it, as a page's canvas or a window's
/// surface does: what it was not handed keeps what it showed before, or nothing once it lost it.
class RectangleScreen : public CpuWindowRenderer {
 public:
  explicit RectangleScreen(Log& log) : CpuWindowRenderer(log, {}) {}

  std::vector<std::uint32_t> screen;
  long shownPixels = 0;
  bool loseScreen = false;   // the next frame finds the screen empty (a lost context, a resize)
  bool renewPixels = false;  // the next frame is drawn into new pixels

 private:
  // The buffer is kept between frames of one size, so a partial redraw can build on what is there.
  // New pixels get a filler unlike the frame's colours and are reported as fresh, and the screen
  // is emptied with them. The pointer is taken after the assign, which may move the buffer.
  Canvas CanvasFor(int width, int height) override {
    Canvas canvas;
    if (renewPixels || width != width_ || height != height_) {
      pixels_.assign(static_cast<std::size_t>(width) * height, 0x12345678u);
      screen.assign(pixels_.size(), kNothingShown);
      width_ = width;
      height_ = height;
      renewPixels = false;
      canvas.fresh = true;
    }
    canvas.pixels = {pixels_.data(), width, height, width};
    return canvas;
  }
  // The loss is reported once: the flag is cleared here, so the following frame finds an ordinary
  // screen again.
  bool ScreenWantsWhole(bool /*frameChanged*/) override {
    const bool lost = loseScreen;
    if (lost) std::fill(screen.begin(), screen.end(), kNothingShown);
    loseScreen = false;
    return lost;
  }
  // Boxes exclude their right and lower ends: x 2 to 6 and y 3 to 5 copy 4 * 2 = 8 pixels. Rows of
  // the screen are found with the buffer's pitch, which CanvasFor sets equal to the width.
  // Overlapping boxes count twice.
  void Show(const PixelTarget& pixels, std::span<const PixelBox> rectangles) override {
    for (const PixelBox& box : rectangles) {
      for (int y = box.y0; y < box.y1; ++y) {
        std::copy(pixels.Row(y) + box.x0, pixels.Row(y) + box.x1,
                  screen.begin() + static_cast<std::ptrdiff_t>(y) * pixels.pitch + box.x0);
      }
      shownPixels += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
    }
  }

  std::vector<std::uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

/// A square on the field's colour (the screen's clear colour).
DrawList SquareOnField(int width, int height, float squareX) {
  DrawList frame;
  frame.width = width;
  frame.height = height;
  frame.clearColor = {40, 120, 60, 255};
  DrawItem square;
  square.centreX = squareX;
  square.centreY = 16;
  square.width = 10;
  square.height = 10;
  square.color = {230, 200, 20, 255};
  frame.items = {square};
  return frame;
}

/// What the frame shows drawn whole, into pixels of its own.
std::vector<std::uint32_t> DrawnWhole(const DrawList& frame, Log& log) {
  // A new compositor has no earlier frame to build on, which makes its result a fair measure.
  PixelCompositor compositor({}, log);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width) * frame.height, 0);
  compositor.Draw(frame, {pixels.data(), frame.width, frame.height, frame.width});
  return pixels;
}

TEST(CpuWindowRendererTest, TheScreenShowsTheWholeFrameThoughOnlyChangesAreHandedToIt) {
  enum class Shown { kNothing, kPart, kWhole };
  struct Step {
    const char* what;
    int width;
    int height;
    float squareX;
    bool loseScreen;
    bool renewPixels;
    Shown shown;
  };
  const std::vector<Step> steps{
      {"the first frame", 64, 64, 10, false, false, Shown::kWhole},
      {"the same frame again", 64, 64, 10, false, false, Shown::kNothing},
      {"the same frame on a screen that lost what it showed", 64, 64, 10, true, false,
       Shown::kWhole},
      {"the square moved", 64, 64, 40, false, false, Shown::kPart},
      {"the same frame drawn into new pixels", 64, 64, 40, false, true, Shown::kWhole},
      {"the square moved on a screen that lost what it showed", 64, 64, 20, true, false,
       Shown::kWhole},
      {"a smaller screen", 48, 40, 20, false, false, Shown::kWhole},
      {"the square moved back", 48, 40, 12, false, false, Shown::kPart},
  };
  Log log;
  log.SetEchoToStderr(false);
  RectangleScreen renderer(log);
  long presented = 0;
  for (const Step& step : steps) {
    const DrawList frame = SquareOnField(step.width, step.height, step.squareX);
    renderer.loseScreen = step.loseScreen;
    renderer.renewPixels = step.renewPixels;
    renderer.shownPixels = 0;
    renderer.Render(frame);
    const long whole = static_cast<long>(step.width) * step.height;
    switch (step.shown) {
      case Shown::kNothing:
        EXPECT_EQ(renderer.shownPixels, 0) << step.what;
        EXPECT_EQ(renderer.framesPresented(), presented) << step.what;
        break;
      case Shown::kPart:
        EXPECT_GT(renderer.shownPixels, 0) << step.what;
        EXPECT_LT(renderer.shownPixels, whole) << step.what;
        EXPECT_EQ(renderer.framesPresented(), presented + 1) << step.what;
        break;
      case Shown::kWhole:
        // At least the whole, not exactly, since the count may include overlaps.
        EXPECT_GE(renderer.shownPixels, whole) << step.what;
        EXPECT_EQ(renderer.framesPresented(), presented + 1) << step.what;
        break;
    }
    presented = renderer.framesPresented();
    // Compared after a step that showed nothing too, where the old picture still has to be right.
    EXPECT_TRUE(renderer.screen == DrawnWhole(frame, log)) << step.what;
  }
}

}  // namespace
}  // namespace nestfall
