#include "platform/app/sdl_input_source.h"

#include <SDL.h>

#include "platform/app/window.h"
#include "platform/core/engine.h"

namespace nestfall {

SdlInputSource::SdlInputSource(Window& window, std::unique_ptr<InputSource> script)
    : window_(window), script_(std::move(script)) {}

SdlInputSource::~SdlInputSource() = default;

Vector2 SdlInputSource::WindowToPixel(float x, float y) const {
  const float scaleX = window_.width() > 0 ? float(window_.pixelWidth()) / window_.width() : 1;
  const float scaleY = window_.height() > 0 ? float(window_.pixelHeight()) / window_.height() : 1;
  return {x * scaleX, window_.pixelHeight() - y * scaleY};
}

Vector2 SdlInputSource::TouchToPixel(float x, float y) const {
  return {x * window_.pixelWidth(), (1 - y) * window_.pixelHeight()};
}

void SdlInputSource::Poll(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          engine.SetScreenSize(window_.pixelWidth(), window_.pixelHeight());
        }
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
          queue_.BackKey();
        }
        break;
      // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; the finger events count.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
          break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          queue_.MouseDown(WindowToPixel(event.button.x, event.button.y));
        } else {
          queue_.MouseUp(WindowToPixel(event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          queue_.MouseMove(WindowToPixel(event.motion.x, event.motion.y));
        }
        break;
      case SDL_FINGERDOWN:
        queue_.FingerDown(event.tfinger.fingerId, TouchToPixel(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        queue_.FingerMove(event.tfinger.fingerId, TouchToPixel(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERUP:
        queue_.FingerUp(event.tfinger.fingerId, TouchToPixel(event.tfinger.x, event.tfinger.y));
        break;
      default:
        break;
    }
  }
}

void SdlInputSource::Feed(long frame, Input& input, Engine& engine) {
  Poll(engine);
  if (script_) script_->Feed(frame, input, engine);
  queue_.Apply(input);
}

}  // namespace nestfall
