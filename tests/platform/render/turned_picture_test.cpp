/*
 * Checks that drawing a placed picture through a clip gives the same pixels as drawing it whole.
 * Each placement is drawn once over a plain background, then again row by row inside several clips
 * on a fresh background, and the two results are compared across the target.
 */
#include "platform/render/turned_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace nestfall {
namespace {

TEST(TurnedPictureTest, APixelIsTheSameWhateverTheClip) {
  // A picture of mixed pixels drawn whole, and again one clipped piece at a time (single rows,
  // single columns, odd blocks): each piece must match the whole draw where it lies.
  std::mt19937 random(3);
  std::vector<std::uint32_t> picture(17 * 9);
  // Setting this bit keeps the top byte at 0x40 or more, so no pixel of the picture is fully
  // clear.
  for (std::uint32_t& word : picture) word = static_cast<std::uint32_t>(random()) | 0x40000000u;
  const turned_picture::Pixels source{picture.data(), 17, 9};
  constexpr int kWidth = 80;
  constexpr int kHeight = 60;
  struct Case {
    const char* name;
    turned_picture::Placement placement;
    Color32 tint;
  };
  for (const Case& c : {
           Case{"enlarged", {40.3f, 30.7f, 61.2f, 33.9f, 0, false, false}, {}},
           Case{"shrunk and mirrored", {20.5f, 15, 9.4f, 5.1f, 0, true, true}, {}},
           Case{"tinted, past the edge", {70, 50, 50, 40, 0, false, false}, {200, 90, 255, 128}},
           Case{"turned", {40, 30, 40, 21, 33.5f, false, true}, {}},
       }) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> whole(kWidth * kHeight, 0xFF204060u);
    const PixelTarget wholeTarget{whole.data(), kWidth, kHeight, kWidth};
    turned_picture::Draw(source, c.placement, c.tint, wholeTarget, wholeTarget.Whole());
    // Boxes end just before x1 and y1: these are row 31, column 37 and a block of 42 by 37 pixels.
    for (const PixelBox& piece :
         {PixelBox{0, 31, kWidth, 32}, PixelBox{37, 0, 38, kHeight}, PixelBox{11, 7, 53, 44}}) {
      std::vector<std::uint32_t> clipped(kWidth * kHeight, 0xFF204060u);
      const PixelTarget target{clipped.data(), kWidth, kHeight, kWidth};
      for (int y = piece.y0; y < piece.y1; ++y) {
        // One call per row makes each row start a draw of its own, so a value carried down from
        // the row above, or rounded from the clip's top, would show as a difference.
        turned_picture::Draw(source, c.placement, c.tint, target, {piece.x0, y, piece.x1, y + 1});
      }
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const bool inside = x >= piece.x0 && x < piece.x1 && y >= piece.y0 && y < piece.y1;
          // Outside the piece the background has to be intact, which also catches a draw that
          // writes past its clip.
          ASSERT_EQ(clipped[y * kWidth + x], inside ? whole[y * kWidth + x] : 0xFF204060u)
              << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace nestfall
