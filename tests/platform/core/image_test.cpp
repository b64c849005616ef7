/*
 * Checks that an Image built with a painting function runs it late, once, and shares the result
 * with its copies. It also checks that a painting which does not fit the declared name and size is
 * dropped.
 */
#include "platform/core/image.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace nestfall {
namespace {

// Fills colour and alpha bytes alike, so any channel of any pixel reads back as the value.
Image Painted(const std::string& name, int width, int height, std::uint8_t value) {
  Image image(name, width, height);
  std::fill(image.rgba.begin(), image.rgba.end(), value);
  return image;
}

TEST(ImageTest, APictureIsPaintedOnceWhenFirstReadFromAnyThread) {
  std::atomic<int> paintings{0};
  const Image picture("dot", 4, 2, [&paintings] {
    ++paintings;
    return Painted("dot", 4, 2, 7);
  });
  EXPECT_FALSE(picture.pixelsMade());
  EXPECT_EQ(paintings, 0) << "made without reading its pixels";
  // Copied before anything is painted, so the two must share the pending painting and not just
  // finished pixels.
  const Image copy = picture;
  std::array<std::thread, 4> readers;
  for (std::size_t i = 0; i < readers.size(); ++i) {
    // Two threads read the original and two the copy, so they compete for the first painting
    // through both objects.
    const Image& reading = i % 2 == 0 ? picture : copy;
    readers[i] = std::thread([&reading] { EXPECT_EQ(reading.At(3, 1).a, 7); });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(paintings, 1);
  EXPECT_TRUE(picture.pixelsMade());
  EXPECT_EQ(&picture.pixels(), &copy.pixels()) << "a copy painted its own pixels";
  EXPECT_EQ(picture.pixels().size(), 4u * 2 * 4);
}

// A painting that does not match the picture it was made for must not be read past its end.
TEST(ImageTest, APaintingOfAnotherNameOrSizeLeavesNoPixels) {
  struct Case {
    const char* label;
    Image painted;
  };
  // Each painting differs from the declared "dot", 4 by 2, in just one respect.
  const Case cases[] = {{"narrower", Painted("dot", 3, 2, 7)},
                        {"taller", Painted("dot", 4, 3, 7)},
                        {"renamed", Painted("spot", 4, 2, 7)}};
  for (const Case& c : cases) {
    const Image picture("dot", 4, 2, [&c] { return c.painted; });
    EXPECT_TRUE(picture.pixels().empty()) << c.label;
    // A rejected painting still counts as made, though it leaves no pixels.
    EXPECT_TRUE(picture.pixelsMade()) << c.label;
  }
}

}  // namespace
}  // namespace nestfall
