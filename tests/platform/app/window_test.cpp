#include "platform/app/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine_fixture.h"
#include "platform/app/sdl_input_source.h"
#include "platform/app/window_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace nestfall {
namespace {

/// A window on SDL's dummy video driver: everything but a real display.
class WindowTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window_ = Window::Open("Nestfall", 360, 640, error);
    ASSERT_TRUE(window_) << error;
  }
  void TearDown() override {
    engine_.reset();  // the renderer and input source go before the window
    window_.reset();
  }

  std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, FramesArePresentedAndTheLoopRunsOnWindowInput) {
  EXPECT_EQ(window_->pixelWidth(), 360);
  EXPECT_EQ(window_->pixelHeight(), 640);
  std::string error;
  auto renderer = WindowRenderer::Create(*window_, engine().log(), {}, error);
  ASSERT_TRUE(renderer) << error;
  const WindowRenderer& shown = *renderer;
  engine().SetScreenSize(window_->pixelWidth(), window_->pixelHeight());
  engine().SetInputSource(std::make_unique<SdlInputSource>(*window_));
  RenderSystem::Install(engine(), std::move(renderer));
  GameObject& egg = world().CreateObject("Egg");
  egg.AddComponent<SpriteRenderer>();

  for (int frame = 0; frame < 3; ++frame) {
    egg.transform().SetPosition({0.1f * static_cast<float>(frame), 0, 0});
    StepFrames(1);
  }
  EXPECT_EQ(shown.framesPresented(), 3);
  // A screen where nothing changes is not drawn again (at most an occasional repaint).
  StepFrames(10);
  EXPECT_LE(shown.framesPresented(), 4);
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_FALSE(engine().input().pointerHeld());
}

}  // namespace
}  // namespace nestfall
