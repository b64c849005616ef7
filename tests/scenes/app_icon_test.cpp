/*
 * Compares the icon files in the packaging directory with what the painter produces now, pixel by
 * pixel, and checks how the two icon shapes treat their edges.
 */
#include "scenes/art/app_icon.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/sdl_handle.h"

namespace nestfall {
namespace {

// PNG files in the tree against what the painter makes now: a change to the art that left the
// shipped icons behind shows here (scripts/icons paints them again).
TEST(AppIconTest, TheShippedIconsAreWhatTheGameSArtPaints) {
  for (const art::AppIconFile& file : art::AppIconFiles()) {
    SCOPED_TRACE(file.fileName);
    const auto painted = art::PaintAppIcon(file.size, file.shape);
    const std::filesystem::path path =
        std::filesystem::path(NESTFALL_PACKAGING_DIR) / "icons" / file.fileName;
    SdlHandle<SDL_Surface> loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << path << ": " << IMG_GetError();
    // Brings the file's pixels into the byte order red, green, blue, alpha, whatever format it was
    // loaded in, so that they can be read by index below.
    SdlHandle<SDL_Surface> shipped(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(shipped->w, file.size);
    ASSERT_EQ(shipped->h, file.size);
    int differing = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(shipped->pixels);
    for (int y = 0; y < file.size; ++y) {
      for (int x = 0; x < file.size; ++x) {
        const Color32 want = painted->At(x, y);
        // Rows are stepped by pitch, because a surface may pad them beyond width * 4 bytes.
        const std::uint8_t* got = pixels + y * shipped->pitch + x * 4;
        // Fully clear pixels may keep any colour.
        if (want.a == 0 && got[3] == 0) continue;
        // A channel may be off by up to 2. Larger differences are counted, so an outdated icon
        // gives one failure with a total and not one for each pixel.
        if (std::abs(want.r - got[0]) > 2 || std::abs(want.g - got[1]) > 2 ||
            std::abs(want.b - got[2]) > 2 || std::abs(want.a - got[3]) > 2) {
          ++differing;
        }
      }
    }
    EXPECT_EQ(differing, 0) << "run scripts/icons to paint the shipped icons again";
  }
}

TEST(AppIconTest, AMaskableIconIsOpaqueToItsEdgesAndATileHasClearCorners) {
  const auto maskable = art::PaintAppIcon(64, art::IconShape::kMaskable);
  const auto tile = art::PaintAppIcon(64, art::IconShape::kTile);
  // The four corners and the middle of the top edge, in a picture of 64 by 64 whose last index is
  // 63.
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 0}}) {
    EXPECT_EQ(maskable->At(x, y).a, 255) << x << "," << y;
  }
  EXPECT_EQ(tile->At(0, 0).a, 0);
  EXPECT_EQ(tile->At(32, 32).a, 255);
}

}  // namespace
}  // namespace nestfall
