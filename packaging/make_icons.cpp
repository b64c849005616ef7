// Paints the game's icons into the folder named by its one argument: nestfall-SIZE.png for every
// size the desktop and the browser ask for, and nestfall-maskable-SIZE.png for phones' home
// screens. scripts/icons keeps packaging/icons/ up to date with it.
#include <filesystem>
#include <iostream>

#include "platform/render/png_file.h"
#include "scenes/art/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nestfall_make_icons FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const nestfall::art::AppIconFile& icon : nestfall::art::AppIconFiles()) {
    const auto picture = nestfall::art::PaintAppIcon(icon.size, icon.shape);
    std::string why;
    if (!nestfall::SavePng(*picture, folder / icon.fileName, why)) {
      std::cerr << "nestfall_make_icons: " << (folder / icon.fileName).string() << ": " << why
                << '\n';
      return 1;
    }
  }
  return 0;
}
