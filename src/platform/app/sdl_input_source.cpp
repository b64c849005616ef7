/*
 * Turns SDL events into game input once a frame. Feed drains the event queue through Poll, which
 * collects pointer, touch, key and pad events in a shared queue and typed text in its own buffer,
 * while quitting, resizing and full screen take effect at once. Feed then plays the script, if
 * there is one, and applies the collected input after it, unless a replay is still running, in
 * which case that input is thrown away.
 */
#include "platform/app/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/app/window.h"
#include "platform/core/engine.h"

namespace nestfall {

SdlInputSource::SdlInputSource(Window& window, std::unique_ptr<InputSource> script, bool scriptOnly)
    : window_(window), script_(std::move(script)), scriptOnly_(scriptOnly) {
  // Pads already plugged in arrive as "device added" events once the subsystem is up.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) padsStarted_ = true;
}

SdlInputSource::~SdlInputSource() {
  // The pads go before the subsystem they belong to; left to the member's own destruction, they
  // would be released only after SDL_QuitSubSystem.
  pads_.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Scales window units to pixels and flips y, since SDL counts down from the top and the game up
// from the bottom. With a 540x960 window of 1080x1920 pixels, (100, 100) becomes (200, 1720). A
// side of zero length scales by 1 instead of dividing by zero.
Vector2 SdlInputSource::WindowToPixel(float x, float y) const {
  const float scaleX = window_.width() > 0 ? float(window_.pixelWidth()) / window_.width() : 1;
  const float scaleY = window_.height() > 0 ? float(window_.pixelHeight()) / window_.height() : 1;
  return {x * scaleX, window_.pixelHeight() - y * scaleY};
}

// SDL gives touches as fractions of the window, so no density scale is needed: on 1080x1920
// pixels, (0.25, 0.25) becomes (270, 1440).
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
          // The size is asked of the window because the event itself carries window units, not
          // pixels.
          engine.SetScreenSize(window_.pixelWidth(), window_.pixelHeight());
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          queue_.FocusLost();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Counted before OnKey, which drops repeats, so holding Backspace goes on erasing.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) ++erased_;
        OnKey(event.key);
        break;
      case SDL_TEXTINPUT:
        typed_ += event.text.text;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added pad `which` is a device index, for a removed one an instance id; the two
        // are not interchangeable.
        OpenPad(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(event.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        OnPadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        OnPadAxis(event.caxis.axis, event.caxis.value);
        break;
      // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; the finger events count.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        if (event.button.button == SDL_BUTTON_RIGHT) {
          QueueControl(Control::kSwap, event.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        if (event.button.button != SDL_BUTTON_LEFT) break;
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

std::optional<Control> SdlInputSource::ControlForKey(int key) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      return Control::kLeft;
    case SDLK_RIGHT:
    case SDLK_d:
      return Control::kRight;
    case SDLK_UP:
      return Control::kUp;
    case SDLK_DOWN:
      return Control::kDown;
    case SDLK_SPACE:
      return Control::kFire;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Control::kConfirm;
    case SDLK_TAB:
      return Control::kSwap;
    default:
      return std::nullopt;
  }
}

void SdlInputSource::OnKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Keycode sym = key.keysym.sym;
  // Full screen switches on the first press only, and returns early so that the Enter of Alt+Enter
  // does not also press kConfirm.
  if (down && !key.repeat) {
    const bool altEnter = sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F11 || altEnter) {
      window_.ToggleFullScreen();
      return;
    }
  }
  // A held key is one press until its release, however often the system repeats it.
  if (key.repeat) return;
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
    BackKey(down, backKeyHeld_);
    return;
  }
  if (const auto control = ControlForKey(sym)) QueueControl(*control, down);
}

// `held` is separate for the keyboard and the pad, so letting go of one does not complete a press
// of the other.
void SdlInputSource::BackKey(bool down, bool& held) {
  // The back key acts when it is let go, as on every platform; a release whose press this
  // window never saw (the key went down in another window) does nothing.
  if (down) {
    held = true;
  } else if (held) {
    held = false;
    queue_.BackKey();
  }
}

void SdlInputSource::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.emplace_back(pad);
}

// Pads are matched by instance id, which stays the same while a pad is connected; an id that
// matches no open pad removes nothing.
void SdlInputSource::ClosePad(int instanceId) {
  std::erase_if(pads_, [instanceId](const SdlHandle<SDL_GameController>& pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == instanceId;
  });
}

// Every path that reaches the end has set `control`: B goes to BackKey and unknown buttons return
// early.
void SdlInputSource::OnPadButton(int button, bool down) {
  std::optional<Control> control;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      control = Control::kFire;
      break;
    case SDL_CONTROLLER_BUTTON_B:
      BackKey(down, padBackHeld_);
      return;
    case SDL_CONTROLLER_BUTTON_START:
      control = Control::kPause;
      break;
    case SDL_CONTROLLER_BUTTON_X:
      control = Control::kSwap;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      control = Control::kLeft;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      control = Control::kRight;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      control = Control::kUp;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      control = Control::kDown;
      break;
    default:
      return;
  }
  QueueControl(*control, down);
}

void SdlInputSource::QueueControl(Control control, bool down) {
  if (down) {
    queue_.ControlDown(control);
  } else {
    queue_.ControlUp(control);
  }
}

void SdlInputSource::OnPadAxis(int axis, int value) {
  // The stick counts as the cross: pushed past the outer mark it presses, back inside the inner
  // one it lets go, so a stick resting near a mark does not flicker.
  constexpr int kPressAt = 16000;
  constexpr int kLetGoAt = 8000;
  // Between the marks nothing changes: going right, 17000 presses, 12000 keeps the press and 7000
  // lets go.
  auto follow = [&](StickHalf& half, bool pushed, bool inside, Control control) {
    if (!half.pressed && pushed) {
      half.pressed = true;
      queue_.ControlDown(control);
    } else if (half.pressed && inside) {
      half.pressed = false;
      queue_.ControlUp(control);
    }
  };
  // Both halves see each value, so a jump from -20000 to 20000 lets go of left and presses right
  // in one event.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    // The arguments read as value < -kPressAt and value > -kLetGoAt, the mirror of the right half.
    follow(stickLeft_, value<-kPressAt, value> - kLetGoAt, Control::kLeft);
    follow(stickRight_, value > kPressAt, value < kLetGoAt, Control::kRight);
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // The pad's y grows downward.
    follow(stickUp_, value<-kPressAt, value> - kLetGoAt, Control::kUp);
    follow(stickDown_, value > kPressAt, value < kLetGoAt, Control::kDown);
  }
}

void SdlInputSource::Feed(long frame, Input& input, Engine& engine) {
  // Taken before Poll, which may change the screen size, so that a replay can have its size put
  // back.
  const int screenWidth = engine.screenWidth();
  const int screenHeight = engine.screenHeight();
  Poll(engine);
  // Only queued input is held back by a replay; closing the window and switching full screen have
  // already happened inside Poll.
  const bool replaying = scriptOnly_ && script_ && !script_->finished();
  if (replaying) {
    // A replay plays alone: what the player does meanwhile is dropped, and the game keeps the
    // screen size the replay gives it.
    queue_ = PointerEventQueue();
    engine.SetScreenSize(screenWidth, screenHeight);
  } else if (scriptOnly_ && script_) {
    // Clearing the flag makes the handover, and its log line, happen once; the player's input from
    // this very frame already counts.
    scriptOnly_ = false;
    engine.log().Line("replay: played to its end at frame " + std::to_string(frame) +
                      "; the game is the player's again");
  }
  // The script goes first, so on frames where both count the player's events are applied on top of
  // it.
  if (script_) script_->Feed(frame, input, engine);
  if (!replaying) {
    queue_.Apply(input);
    input.Type(typed_);
    for (; erased_ > 0; --erased_) input.Erase();
  }
  // Cleared during a replay too, or everything typed meanwhile would arrive in one burst when it
  // ends.
  typed_.clear();
  erased_ = 0;
}

}  // namespace nestfall
