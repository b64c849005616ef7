/*
 * Drives the engine through a Window opened on SDL's dummy driver. The input tests give the engine
 * an SdlInputSource, push events into SDL's queue, step one frame and then read engine().input().
 * The rendering test hands a WindowRenderer to the RenderSystem as well and counts the frames
 * presented. Renderer and input source are both built on the window, so it has to outlive the
 * engine that holds them.
 */
#include "platform/app/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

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
    // Has to come before Window::Open, since SDL chooses its driver when video starts. The final 1
    // replaces a value already in the environment.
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
  // Taken before the move into Install, which leaves `renderer` null; the object itself stays
  // where it is, so the reference goes on working.
  const WindowRenderer& shown = *renderer;
  engine().SetScreenSize(window_->pixelWidth(), window_->pixelHeight());
  engine().SetInputSource(std::make_unique<SdlInputSource>(*window_));
  RenderSystem::Install(engine(), std::move(renderer));
  GameObject& egg = world().CreateObject("Egg");
  egg.AddComponent<SpriteRenderer>();

  for (int frame = 0; frame < 3; ++frame) {
    // The egg stands at 0, then 0.1, then 0.2, so each frame differs from the one before and all
    // three have to be presented.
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

TEST_F(WindowTest, TheBackKeyActsWhenItIsLetGo) {
  engine().SetInputSource(std::make_unique<SdlInputSource>(*window_));
  auto key = [](Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    return event;
  };
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool backKey;
  };
  // The cases share one input source and run in order, so a key's state carries over from frame to
  // frame. The release in the third frame counts because of the press in the first; the release in
  // the fourth finds no press left. Reordering them changes what is expected.
  const std::vector<Case> frames{
      {"Escape goes down", {key(SDL_KEYDOWN, SDLK_ESCAPE)}, false},
      {"Escape is held (the key repeats)", {key(SDL_KEYDOWN, SDLK_ESCAPE, true)}, false},
      {"Escape is let go", {key(SDL_KEYUP, SDLK_ESCAPE)}, true},
      {"a release without its press", {key(SDL_KEYUP, SDLK_ESCAPE)}, false},
      {"the phone's back button, down and up in one frame",
       {key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK)},
       true},
      {"another key", {key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYUP, SDLK_q)}, false},
  };
  for (const Case& frame : frames) {
    // The event is copied because SDL_PushEvent takes a pointer to non-const. It returns 1 when
    // the event was queued, 0 when a filter dropped it and a negative number on failure.
    for (SDL_Event event : frame.events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    StepFrames(1);
    EXPECT_EQ(engine().input().backKeyDown(), frame.backKey) << frame.what;
  }
}

TEST_F(WindowTest, TabAndTheRightMouseButtonAreTheSwapControl) {
  engine().SetInputSource(std::make_unique<SdlInputSource>(*window_));
  SDL_Event tab{};
  tab.type = SDL_KEYDOWN;
  tab.key.type = SDL_KEYDOWN;
  tab.key.state = SDL_PRESSED;
  tab.key.keysym.sym = SDLK_TAB;
  ASSERT_EQ(SDL_PushEvent(&tab), 1) << SDL_GetError();
  StepFrames(1);
  EXPECT_TRUE(engine().input().wentDown(Control::kSwap)) << "Tab";
  tab.type = tab.key.type = SDL_KEYUP;
  tab.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&tab), 1);
  // The release gets a frame of its own, so the swap control is up again and the mouse button
  // below can count as a new press.
  StepFrames(1);

  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  right.button.state = SDL_PRESSED;
  right.button.x = 100;
  right.button.y = 100;
  ASSERT_EQ(SDL_PushEvent(&right), 1);
  StepFrames(1);
  EXPECT_TRUE(engine().input().wentDown(Control::kSwap)) << "the right mouse button";
  EXPECT_FALSE(engine().input().pointerDown()) << "which is no press of the pointer";
}

}  // namespace
}  // namespace nestfall
