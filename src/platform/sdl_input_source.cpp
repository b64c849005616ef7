/*
 * Translates SDL's mouse, touch, key and window events into the engine's input, once per Feed.
 * Poll empties SDL's queue: quit and resize act on the engine at once, while pointer events wait
 * in pending_. Feed then runs the optional script and replays the waiting events in order, leaving
 * some for a later frame when they would merge. Positions are in drawable pixels with y counted up
 * from the bottom.
 */
#include "platform/sdl_input_source.h"

#include <SDL.h>

#include "platform/engine.h"
#include "platform/window.h"

namespace nestfall {

SdlInputSource::SdlInputSource(Window& window, std::unique_ptr<InputSource> script)
    : window_(window), script_(std::move(script)) {}

SdlInputSource::~SdlInputSource() = default;

// SDL reports the mouse in window units from the top, which differ from pixels on a high-density
// display. In an 800 by 600 window with 1600 by 1200 pixels, (100, 50) becomes (200, 1100). A
// window of zero size uses a scale of 1 to avoid dividing by zero.
Vector2 SdlInputSource::WindowToPixel(float x, float y) const {
  const float scaleX = window_.width() > 0 ? float(window_.pixelWidth()) / window_.width() : 1;
  const float scaleY = window_.height() > 0 ? float(window_.pixelHeight()) / window_.height() : 1;
  return {x * scaleX, window_.pixelHeight() - y * scaleY};
}

// SDL gives finger positions as fractions of the window, so they scale by the pixel size directly.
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
        // Repeats are ignored, so holding the key counts as one press.
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
          backKeyPending_ = true;
        }
        break;
      // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; the finger events count.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
          break;
        }
        pending_.push_back({event.type == SDL_MOUSEBUTTONDOWN ? PointerKind::kPress
                                                              : PointerKind::kRelease,
                            WindowToPixel(event.button.x, event.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        pending_.push_back({PointerKind::kMove, WindowToPixel(event.motion.x, event.motion.y)});
        break;
      case SDL_FINGERDOWN: {
        const Vector2 at = TouchToPixel(event.tfinger.x, event.tfinger.y);
        fingers_[event.tfinger.fingerId] = at;
        // The first finger down plays the mouse pointer until it lifts. Others only count as
        // touches, and none takes over; the next finger to land becomes the primary one.
        if (!primaryFinger_) {
          primaryFinger_ = event.tfinger.fingerId;
          pending_.push_back({PointerKind::kPress, at});
        }
        break;
      }
      case SDL_FINGERMOTION: {
        const Vector2 at = TouchToPixel(event.tfinger.x, event.tfinger.y);
        fingers_[event.tfinger.fingerId] = at;
        if (primaryFinger_ == event.tfinger.fingerId) pending_.push_back({PointerKind::kMove, at});
        break;
      }
      case SDL_FINGERUP: {
        const Vector2 at = TouchToPixel(event.tfinger.x, event.tfinger.y);
        fingers_.erase(event.tfinger.fingerId);
        if (primaryFinger_ == event.tfinger.fingerId) {
          primaryFinger_.reset();
          pending_.push_back({PointerKind::kRelease, at});
        }
        break;
      }
      default:
        break;
    }
  }
}

void SdlInputSource::Feed(long frame, Input& input, Engine& engine) {
  Poll(engine);
  if (script_) script_->Feed(frame, input, engine);

  while (!pending_.empty()) {
    const PointerEvent event = pending_.front();
    const bool secondPress = event.kind == PointerKind::kPress && input.pointerDown();
    const bool secondRelease = event.kind == PointerKind::kRelease && input.pointerUp();
    // Input can report one press and one release at a time, so a second would be lost. Stopping
    // here, instead of skipping the event, leaves it and all that follow in order for the next
    // Feed.
    if (secondPress || secondRelease) break;
    pending_.pop_front();
    switch (event.kind) {
      case PointerKind::kPress:
        input.PressPointer(event.at);
        break;
      case PointerKind::kMove:
        input.MovePointer(event.at);
        break;
      case PointerKind::kRelease:
        input.ReleasePointer(event.at);
        break;
    }
  }
  if (backKeyPending_) input.PressBackKey();
  // Several back presses within one poll become a single one.
  backKeyPending_ = false;

  if (!fingers_.empty()) {
    // Once the primary finger has lifted, the position comes from the first finger still in the
    // map.
    const Vector2 first = primaryFinger_ ? fingers_[*primaryFinger_] : fingers_.begin()->second;
    input.SetTouches(static_cast<int>(fingers_.size()), first);
  } else if (!script_) {
    input.SetTouches(0, {input.mousePosition().x, input.mousePosition().y});
  }
}

}  // namespace nestfall
