/*
 * Owns the SDL window and the video subsystem behind it, and reports its size both in window units
 * and in drawable pixels. Placement and full-screen switching share windowed_, which keeps the
 * last windowed position and size while the window fills the screen.
 */
#include "platform/app/window.h"

#include <SDL.h>

namespace nestfall {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Made before the SDL window so that a failure below still runs the destructor, which balances
  // the successful SDL_InitSubSystem.
  auto window = std::make_unique<Window>(Key{});
  window->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window->window_) {
    error = SDL_GetError();
    return nullptr;  // the destructor stops the video again
  }
  return window;
}

Window::~Window() {
  // The window must be destroyed while the video subsystem is still running.
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::pixelWidth() const {
  int w = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &w, nullptr);
  return w;
}

int Window::pixelHeight() const {
  int h = 0;
  SDL_GetWindowSizeInPixels(window_.get(), nullptr, &h);
  return h;
}

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(window_.get(), &w, nullptr);
  return w;
}

int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(window_.get(), nullptr, &h);
  return h;
}

}  // namespace nestfall

namespace nestfall {

Window::Placement Window::placement() const {
  // In full screen the remembered windowed values stand, because SDL would report the full-screen
  // ones.
  Placement placement = windowed_;
  placement.fullScreen = fullScreen();
  if (!placement.fullScreen) {
    SDL_GetWindowPosition(window_.get(), &placement.x, &placement.y);
    SDL_GetWindowSize(window_.get(), &placement.width, &placement.height);
  }
  return placement;
}

void Window::Place(const Placement& placement) {
  if (placement.width > 0 && placement.height > 0) {
    SDL_SetWindowSize(window_.get(), placement.width, placement.height);
  }
  const SDL_Point corner{placement.x, placement.y};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    // The position is used only if its corner lies on a connected display: with one 1920x1080
    // display at the origin, (2000, 100) leaves the window where it is.
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
      SDL_SetWindowPosition(window_.get(), placement.x, placement.y);
      break;
    }
  }
  // Remembered after the moves, so it holds what SDL reports rather than what was asked for.
  windowed_ = this->placement();
  if (placement.fullScreen && !fullScreen()) ToggleFullScreen();
}

bool Window::fullScreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullScreen() {
  if (fullScreen()) {
    SDL_SetWindowFullscreen(window_.get(), 0);
    return;
  }
  // Must be saved before the switch, while SDL still reports the windowed geometry.
  windowed_ = placement();
  SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The surface borrows the caller's pixels, tightly packed at four bytes each: a 32x32 icon has
// 128-byte rows and needs 4096 bytes.
void Window::SetIcon(int width, int height, const std::uint8_t* rgba) {
  SdlHandle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
  if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
}

}  // namespace nestfall
