#pragma once

#include <memory>
#include <string>

#include "platform/render/sdl_handle.h"

namespace nestfall {

/// The game's resizable window. Opening it starts SDL's video; closing it stops it again.
class Window {
 public:
  /// Opens a window of `width` x `height` pixels, or returns nullptr with the reason in `error`.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  struct Key {
    explicit Key() = default;
  };
  /// Use Open.
  explicit Window(Key) {}
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Owned by the window; valid while it lives.
  [[nodiscard]] SDL_Window* handle() const { return window_.get(); }
  /// The drawable size in pixels (larger than the window's size on high-density screens).
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  /// The window's size in screen units, as mouse positions are measured.
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;

 private:
  SdlHandle<SDL_Window> window_;
};

}  // namespace nestfall
