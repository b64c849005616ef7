#include "scenes/art/art_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

struct Extent {
  int left, top, right, bottom;  // of the pixels at least half opaque, inclusive
  [[nodiscard]] int width() const { return right - left + 1; }
  [[nodiscard]] int height() const { return bottom - top + 1; }
};

Extent OpaqueExtent(const Image& image) {
  Extent e{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).a < 128) continue;
      e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x), std::max(e.bottom, y)};
    }
  }
  return e;
}

double TotalAlpha(const Image& image) {
  double sum = 0;
  const std::vector<std::uint8_t>& pixels = image.pixels();
  for (std::size_t i = 3; i < pixels.size(); i += 4) sum += pixels[i];
  return sum;
}

// The brightness of the middle of an egg, where its marking sits, in a grid of `cells` squares
// normalised to zero mean and unit spread: what a player who sees no hue has to go by.
std::vector<double> MarkingPattern(const Image& image, int cells) {
  const int left = image.width / 4;
  const int top = image.height * 5 / 16;
  const int block = image.width / 2 / cells;
  std::vector<double> pattern(static_cast<std::size_t>(cells) * cells, 0);
  for (int y = 0; y < cells * block; ++y) {
    for (int x = 0; x < cells * block; ++x) {
      const Color32 c = image.At(left + x, top + y);
      const double luminance = (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) * c.a / 255.0;
      pattern[static_cast<std::size_t>(y / block) * cells + x / block] += luminance;
    }
  }
  double mean = 0;
  for (double v : pattern) mean += v;
  mean /= static_cast<double>(pattern.size());
  double spread = 0;
  for (double v : pattern) spread += (v - mean) * (v - mean);
  spread = std::sqrt(spread / static_cast<double>(pattern.size()));
  for (double& v : pattern) v = (v - mean) / spread;
  return pattern;
}

TEST(ArtKitTest, EveryPictureIsNamedSizedAndPainted) {
  const ArtKit& kit = ArtKit::Shared();
  std::size_t bytes = 0;
  std::vector<std::string> names;
  for (const Picture& picture : kit.AllPictures()) {
    SCOPED_TRACE(picture->name);
    EXPECT_FALSE(picture->name.empty());
    EXPECT_GT(picture->width, 0);
    EXPECT_GT(picture->height, 0);
    EXPECT_EQ(picture->pixels().size(),
              static_cast<std::size_t>(picture->width) * picture->height * 4);
    EXPECT_GT(TotalAlpha(*picture), 0) << "blank picture";
    bytes += picture->pixels().size();
    names.push_back(picture->name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "names repeat";
  EXPECT_LT(bytes, 12u << 20) << "the kit should stay small in memory";
}

// A run that draws nothing paints nothing, and one frame of an animation paints its own frames
// alone.
TEST(ArtKitTest, PicturesArePaintedOnlyWhenTheirPixelsAreRead) {
  const ArtKit kit = ArtKit::Paint();
  for (const Picture& picture : kit.AllPictures()) {
    EXPECT_FALSE(picture->pixelsMade()) << picture->name;
  }
  static_cast<void>(kit.explosionFrames[2]->pixels());
  static_cast<void>(kit.eggs[0]->pixels());
  EXPECT_TRUE(kit.explosionFrames[2]->pixelsMade());
  EXPECT_FALSE(kit.bombBurstFrames[0]->pixelsMade()) << "another animation was painted too";
  EXPECT_FALSE(kit.logo->pixelsMade()) << "the logo was painted with an egg";
  kit.PaintAhead();
  for (const Picture& picture : kit.AllPictures()) {
    EXPECT_TRUE(picture->pixelsMade()) << picture->name;
  }
}

TEST(ArtKitTest, EveryEggStandsUprightWithinItsCell) {
  const ArtKit& kit = ArtKit::Shared();
  std::vector<Picture> eggs(kit.eggs.begin(), kit.eggs.end());
  eggs.insert(eggs.end(), kit.bombEggs.begin(), kit.bombEggs.end());
  eggs.push_back(kit.multicolourEgg);
  for (const Picture& egg : eggs) {
    SCOPED_TRACE(egg->name);
    const Extent e = OpaqueExtent(*egg);
    EXPECT_GT(e.height(), e.width()) << "an egg is taller than wide";
    EXPECT_LT(e.height(), e.width() * 13 / 10) << "but only slightly";
    EXPECT_GT(e.width(), egg->width * 3 / 4) << "fills its cell";
    EXPECT_GT(e.left, 0);
    EXPECT_GT(e.top, 0);
    EXPECT_LT(e.right, egg->width - 1);
    EXPECT_LT(e.bottom, egg->height - 1);
    EXPECT_EQ(egg->At(egg->width / 2, egg->height / 2).a, 255);
  }
}

TEST(ArtKitTest, EggColoursDifferInMarkingAlone) {
  // The markings must tell the colours apart without hue at the size eggs are seen, about 50
  // pixels: an 8 by 8 grid over the marking is some 3 screen pixels a square. Two eggs with the
  // same marking in different colours come out below 0.08; different markings above 0.19.
  const ArtKit& kit = ArtKit::Shared();
  std::vector<Picture> eggs(kit.eggs.begin(), kit.eggs.end());
  eggs.push_back(kit.multicolourEgg);
  std::vector<std::vector<double>> patterns;
  for (const Picture& egg : eggs) patterns.push_back(MarkingPattern(*egg, 8));
  for (std::size_t a = 0; a < patterns.size(); ++a) {
    for (std::size_t b = a + 1; b < patterns.size(); ++b) {
      double difference = 0;
      for (std::size_t i = 0; i < patterns[a].size(); ++i) {
        difference += std::abs(patterns[a][i] - patterns[b][i]);
      }
      difference /= static_cast<double>(patterns[a].size());
      EXPECT_GT(difference, 0.14) << eggs[a]->name << " and " << eggs[b]->name << " look alike";
    }
  }
}

TEST(ArtKitTest, AnimationsRunDown) {
  const ArtKit& kit = ArtKit::Shared();
  // The countdown ring shrinks at every step.
  ASSERT_EQ(kit.bombCountdown.size(), static_cast<std::size_t>(ArtKit::kCountdownSteps));
  const auto litPixels = [](const Image& image) {
    int lit = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Color32 c = image.At(x, y);
        if (c.a > 200 && std::max({c.r, c.g, c.b}) > 160) ++lit;
      }
    }
    return lit;
  };
  for (std::size_t i = 1; i < kit.bombCountdown.size(); ++i) {
    EXPECT_LT(litPixels(*kit.bombCountdown[i]), litPixels(*kit.bombCountdown[i - 1])) << i;
  }
  // Bursts and blasts fade out: each ends fainter than it starts, in frames of one size.
  std::vector<const ArtKit::Frames*> effects{&kit.multicolourBurstFrames, &kit.bombBurstFrames,
                                             &kit.explosionFrames};
  for (const ArtKit::Frames& frames : kit.burstFrames) effects.push_back(&frames);
  for (const ArtKit::Frames* frames : effects) {
    ASSERT_GE(frames->size(), 3u);
    SCOPED_TRACE(frames->front()->name);
    for (const Picture& frame : *frames) {
      EXPECT_EQ(frame->width, frames->front()->width);
      EXPECT_EQ(frame->height, frames->front()->height);
    }
    EXPECT_LT(TotalAlpha(*frames->back()), TotalAlpha(*frames->front()) / 2);
  }
}

}  // namespace
}  // namespace nestfall
