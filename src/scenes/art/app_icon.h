#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/image.h"

namespace nestfall::art {

/// How an app icon meets the edge of its square.
enum class IconShape {
  kTile,      // a rounded tile with a little room around it (desktop menus, the browser's tab)
  kMaskable,  // sky to every edge, the emblem inside the circle a phone may cut it to
};

/// The game's icon: the emblem's red, blue and yellow eggs in their nest, on the home screen's
/// sky, painted for a square of `size` pixels.
[[nodiscard]] std::shared_ptr<const Image> PaintAppIcon(int size, IconShape shape);

/// One icon file that the desktop package or the web app ships.
struct AppIconFile {
  int size;
  IconShape shape;
  std::string fileName;  // "nestfall-48.png", "nestfall-maskable-512.png"
};

/// Every icon file, made by packaging/make_icons.cpp into packaging/icons/.
[[nodiscard]] std::vector<AppIconFile> AppIconFiles();

}  // namespace nestfall::art
