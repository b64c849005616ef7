#pragma once

#include <cstdint>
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

  /// Where the window is and how big, out of full screen, to open the same way next time.
  struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
  };
  [[nodiscard]] Placement placement() const;
  /// Moves and sizes the window as `placement` says; a position off every display is ignored.
  void Place(const Placement& placement);
  /// Between the desktop's full screen and the window.
  void ToggleFullScreen();
  [[nodiscard]] bool fullScreen() const;
  /// The picture in the title bar and the task bar: RGBA pixels, row by row from the top.
  void SetIcon(int width, int height, const std::uint8_t* rgba);

 private:
  SdlHandle<SDL_Window> window_;
  // The window's own place and size, kept while it is in full screen.
  Placement windowed_;
};

}  // namespace nestfall
