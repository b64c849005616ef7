#include "platform/app/window.h"

#include <SDL.h>

namespace nestfall {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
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
