/*
 * Checks a stretch that computes just a window of the result against SDL's own linear stretch of
 * the whole picture. The first test fills a picture with repeatable noise, lets SDL stretch it
 * entirely, has smooth_stretch::Stretch produce the window, and compares the two pixel by pixel.
 * The second hands over sizes and windows that have to be refused, and checks that a refusal
 * returns false and writes nothing to the output.
 */
#include "platform/render/smooth_stretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace nestfall {
namespace {

/// The whole picture stretched by SDL itself, as the copies of pictures are made.
std::vector<std::uint32_t> StretchedBySdl(std::vector<std::uint32_t>& picture, int pictureWidth,
                                          int pictureHeight, int width, int height) {
  // Widened to size_t before the multiplication, so the product isn't computed in int.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  // Both surfaces borrow the vectors' memory instead of copying it, so SDL writes straight into
  // out. The pitch is in bytes, hence four times the width.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
      picture.data(), pictureWidth, pictureHeight, 32, pictureWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
  // Null rectangles mean the whole of each surface. EXPECT is used because an ASSERT can't return
  // from a function that has a result.
  EXPECT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
  // Frees the surface headers alone; the pixels still belong to the vectors, so out can be
  // returned afterwards.
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return out;
}

/// A picture of one size stretched to another, and the window of it asked for.
struct Case {
  const char* name;
  int pictureWidth, pictureHeight, width, height;
  // Given in pixels of the stretched size, with x1 and y1 just past the end: {6, 253, 1086, 2173}
  // is 1080 by 1920 pixels of a 1092 by 2426 stretch.
  PixelBox window;
};

TEST(SmoothStretchTest, AWindowHasThePixelsOfSdlsWholeStretch) {
  for (const Case& c : {
           Case{"a backdrop past every edge", 216, 480, 1092, 2426, {6, 253, 1086, 2173}},
           Case{"enlarged whole", 31, 17, 100, 61, {0, 0, 100, 61}},
           Case{"shrunk", 128, 128, 45, 51, {0, 0, 45, 51}},
           Case{"shrunk, one column and one row", 97, 80, 30, 26, {29, 0, 30, 26}},
           Case{"one size across, another down", 40, 40, 40, 97, {3, 90, 37, 97}},
           Case{"the edges repeated", 2, 3, 19, 23, {0, 0, 19, 23}},
           Case{"a picture one row high", 16, 1, 50, 9, {10, 2, 49, 9}},
           Case{"the first pixels only", 300, 200, 1500, 1000, {0, 0, 7, 5}},
       }) {
    SCOPED_TRACE(c.name);
    // A fixed seed, started again for each case, gives the same picture on every run.
    std::mt19937 random(7);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.pictureWidth) * c.pictureHeight);
    for (std::uint32_t& word : picture) word = static_cast<std::uint32_t>(random());
    // Runs of fully opaque and fully clear pixels, as pictures have them.
    for (std::size_t i = 0; i < picture.size(); i += 5) picture[i] |= 0xFF000000u;
    // Runs after the opaque pass and wins where both meet: index 30 is a multiple of 5 and also 2
    // + 4 * 7, so it ends up clear.
    for (std::size_t i = 2; i < picture.size(); i += 7) picture[i] = 0;
    const std::vector<std::uint32_t> whole =
        StretchedBySdl(picture, c.pictureWidth, c.pictureHeight, c.width, c.height);
    const int columns = c.window.x1 - c.window.x0;
    // Holds the window's rows one after another with no padding, so its row length is columns and
    // not the stretched width.
    std::vector<std::uint32_t> window(static_cast<std::size_t>(columns) *
                                      (c.window.y1 - c.window.y0));
    ASSERT_TRUE(smooth_stretch::Stretch(picture.data(), c.pictureWidth, c.pictureHeight, c.width,
                                        c.height, c.window, window.data()));
    for (int y = c.window.y0; y < c.window.y1; ++y) {
      for (int x = c.window.x0; x < c.window.x1; ++x) {
        // The window counts from its own corner and the whole from the picture's: in the first
        // case pixel (6, 253) is window[0] and whole[253 * 1092 + 6]. ASSERT stops at the first
        // difference, where EXPECT could print two million.
        ASSERT_EQ(window[static_cast<std::size_t>(y - c.window.y0) * columns + (x - c.window.x0)],
                  whole[static_cast<std::size_t>(y) * c.width + x])
            << x << "," << y;
      }
    }
  }
}

TEST(SmoothStretchTest, WhatItCannotPromiseIsLeftToSdl) {
  const std::vector<std::uint32_t> picture(64, 0xFF102030u);
  // A marker value fills the buffer so that a stray write shows. It has room for the largest
  // window below, 21 by 20, even if a case were wrongly carried out.
  std::vector<std::uint32_t> out(4096, 0xDEADBEEFu);
  // The last case asks for a window of just 10 by 2, so it is the full width of 40000 that has to
  // cause the refusal.
  for (const Case& c : {
           Case{"a picture one column wide", 1, 8, 20, 20, {0, 0, 20, 20}},
           Case{"no size", 8, 8, 0, 10, {0, 0, 0, 10}},
           Case{"an empty window", 8, 8, 20, 20, {5, 5, 5, 9}},
           Case{"a window past the size", 8, 8, 20, 20, {0, 0, 21, 20}},
           Case{"a window before the size", 8, 8, 20, 20, {-1, 0, 10, 20}},
           Case{"a size too large", 8, 8, 40000, 2, {0, 0, 10, 2}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(smooth_stretch::Stretch(picture.data(), c.pictureWidth, c.pictureHeight, c.width,
                                         c.height, c.window, out.data()));
  }
  // The cases share one buffer, so this single pass after the loop covers them all.
  for (const std::uint32_t word : out) ASSERT_EQ(word, 0xDEADBEEFu);
}

}  // namespace
}  // namespace nestfall
