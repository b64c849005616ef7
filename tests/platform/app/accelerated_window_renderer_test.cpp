#include "platform/app/accelerated_window_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace nestfall {
namespace {

TEST(AcceleratedWindowRendererTest, AFrameTheSameAsTheLastIsNotDrawnAgain) {
  // SDL's software renderer on a picture in memory stands in for the graphics device.
  SdlHandle<SDL_Surface> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(surface);
  Log log;
  log.SetEchoToStderr(false);
  AcceleratedWindowRenderer renderer(std::make_unique<SdlRenderer>(
      SdlHandle<SDL_Renderer>(SDL_CreateSoftwareRenderer(surface.get())), std::filesystem::path(),
      log));
  DrawList frame;
  frame.width = 64;
  frame.height = 48;
  DrawItem bar;
  bar.centreX = 10;
  bar.centreY = 10;
  bar.width = 8;
  bar.height = 4;
  bar.color = {250, 20, 20, 255};
  frame.items.push_back(bar);
  renderer.Render(frame);
  EXPECT_EQ(renderer.framesPresented(), 1);
  const auto pixel = [&](int x, int y) {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  };
  EXPECT_EQ(pixel(10, 10), 0xFFFA1414u);
  // The same frame again, many times: drawn only now and then, to repaint an uncovered window.
  for (int i = 0; i < 10; ++i) renderer.Render(frame);
  EXPECT_LE(renderer.framesPresented(), 2);
  const long shown = renderer.framesPresented();
  frame.items[0].centreX = 30;
  renderer.Render(frame);
  EXPECT_EQ(renderer.framesPresented(), shown + 1);
  EXPECT_EQ(pixel(30, 10), 0xFFFA1414u);
}

}  // namespace
}  // namespace nestfall
