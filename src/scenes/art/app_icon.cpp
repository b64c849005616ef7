#include "scenes/art/app_icon.h"

#include <string>
#include <vector>

#include "scenes/art/egg_art.h"
#include "scenes/art/painter.h"
#include "scenes/art/ui_art.h"

namespace nestfall::art {
namespace {

// The room around a tile, and its corners, as parts of the icon's size.
constexpr float kTileMargin = 1.0f / 16;
constexpr float kTileCornerRadius = 0.2f;
// The emblem's width as a part of the icon: a maskable icon keeps it inside the middle 80%
// circle that a phone may cut the icon to.
constexpr float kEmblemOnTile = 0.78f;
constexpr float kEmblemOnMaskable = 0.64f;

// The emblem's eggs, as on the home screen's logo.
constexpr int kEmblemColours[] = {1, 2, 0};

}  // namespace

std::shared_ptr<const Image> PaintAppIcon(int size, IconShape shape) {
  const float s = static_cast<float>(size);
  Painter icon(size, size);
  const float margin = shape == IconShape::kTile ? kTileMargin * s : 0;
  const float radius = shape == IconShape::kTile ? kTileCornerRadius * s : 0;
  icon.Fill(RoundedBox{margin, margin, s - margin, s - margin, radius},
            Linear{0,
                   margin,
                   0,
                   s - margin,
                   {{0.0f, Hex(0x2C7BE5)}, {0.6f, Hex(0x48A8F0)}, {1.0f, Hex(0x9ADDF7)}}});
  icon.Fill(Circle{0.8f * s, 0.18f * s, 0.45f * s},
            Radial{0.8f * s, 0.18f * s, 0.45f * s, {Hex(0xFFE9A8, 0.6f), Hex(0xFFE9A8, 0)}},
            Blend::kAtop);

  // The logo's proportions: three eggs side by side fill its width, the nest its lower part.
  const float emblemShare = shape == IconShape::kTile ? kEmblemOnTile : kEmblemOnMaskable;
  const int emblemWidth = static_cast<int>(emblemShare * s);
  const int emblemHeight = emblemWidth * 2 / 3;
  const int eggSize = emblemWidth / 3;
  std::vector<Painter> eggs;
  for (const int colour : kEmblemColours) {
    Painter egg(eggSize, eggSize);
    PaintEgg(egg, EggPalettes()[static_cast<std::size_t>(colour)]);
    eggs.push_back(std::move(egg));
  }
  const Painter emblem = LogoPainting(emblemWidth, emblemHeight, eggs);
  icon.Draw(emblem, (size - emblemWidth) / 2, (size - emblemHeight) / 2 + size / 40);
  return icon.Finish(shape == IconShape::kTile ? "app_icon" : "app_icon_maskable");
}

std::vector<AppIconFile> AppIconFiles() {
  std::vector<AppIconFile> files;
  // The desktop's icon theme sizes, and the browser's tab (32) and home-screen (192) sizes.
  for (const int size : {32, 48, 64, 128, 192, 256, 512}) {
    files.push_back({size, IconShape::kTile, "nestfall-" + std::to_string(size) + ".png"});
  }
  for (const int size : {192, 512}) {
    files.push_back(
        {size, IconShape::kMaskable, "nestfall-maskable-" + std::to_string(size) + ".png"});
  }
  return files;
}

}  // namespace nestfall::art
