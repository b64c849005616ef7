/*
 * Shows the art kit on one screen for judging by eye. BuildGalleryScene sets up the camera and a
 * tinted background, lays the kit's pictures out in a grid from the top, and then adds a small
 * mock-up of the board and cannon below. The sprites are plain pictures placed straight in the
 * world, with no game logic attached. Depth decides what covers what, with smaller z nearer.
 */
#include "scenes/gallery_scene.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/art/art_kit.h"

namespace nestfall {

namespace {

constexpr int kColumns = 10;
constexpr float kCell = 0.7f;
constexpr float kFill = 0.92f;  // of a cell, so neighbouring pictures do not touch
// The height of the middle of the grid's first row, 5.88.
constexpr float kTop = 6.33f - 0.45f;
constexpr float kBoardTop = -3.3f;

// A null picture is allowed: the object is then called "rect" and has only a size and a colour.
GameObject& AddSprite(World& world, const ArtKit::Picture& picture, Vector3 position, Vector2 size,
                      Color32 color = {255, 255, 255, 255}) {
  GameObject& object = world.CreateObject(picture ? picture->name : "rect");
  object.transform().SetPosition(position);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = picture;
  sprite.size = size;
  sprite.color = color;
  return object;
}

// The picture fitted into one cell, keeping its shape.
Vector2 CellSize(const Image& image) {
  // The longer side is scaled to 0.644, so an image of 200 by 100 becomes 0.644 by 0.322. At least
  // one side must be above zero, since the scale divides by the longer one.
  const float longest = static_cast<float>(std::max(image.width, image.height));
  const float scale = kCell * kFill / longest;
  return {static_cast<float>(image.width) * scale, static_cast<float>(image.height) * scale};
}

// A patch of wall as the board packs it, with an armed bomb egg and its countdown, to judge the
// eggs side by side at play size.
void AddBoardSample(World& world, const ArtKit& kit) {
  constexpr float kColumnPitch = 0.7f;
  constexpr float kRowPitch = 0.624f;
  const Vector2 egg{ArtKit::kEggSize.width, ArtKit::kEggSize.height};
  for (int row = 0; row < 2; ++row) {
    // Nine eggs run from -2.8 to 2.8; the eight below are shifted by half a pitch, from -2.45 to
    // 2.45, and sit in the gaps. Neighbours across the rows are then about 0.715 apart, close to
    // the 0.7 within a row.
    const int cells = row % 2 == 0 ? 9 : 8;
    for (int column = 0; column < cells; ++column) {
      const Vector3 at{
          -2.8f + kColumnPitch * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.35f),
          kBoardTop - kRowPitch * static_cast<float>(row), 0};
      // The second row starts three colours further on, so the rows do not repeat each other; the
      // remainder keeps the index within the kit's colours.
      const int colour = (column + row * 3) % ArtKit::kColours;
      if (row == 1 && column == 2) {
        // The glow goes 0.1 behind the egg and the countdown 0.1 in front, as separate sprites on
        // the same spot.
        AddSprite(world, kit.bombGlow, at + Vector3{0, 0, 0.1f},
                  {ArtKit::kBombGlowSize.width, ArtKit::kBombGlowSize.height});
        AddSprite(world, kit.bombEggs[static_cast<std::size_t>(colour)], at, egg);
        AddSprite(world, kit.bombCountdown[ArtKit::kCountdownSteps / 3], at + Vector3{0, 0, -0.1f},
                  egg);
      } else if (row == 0 && column == 6) {
        AddSprite(world, kit.multicolourEgg, at, egg);
      } else {
        AddSprite(world, kit.eggs[static_cast<std::size_t>(colour)], at, egg);
      }
    }
  }
  // The depths stack the cannon: barrel at 0.3, loaded egg at 0.25 before it, base at 0.2 over
  // both. The rope at -0.2 is in front of the eggs here.
  AddSprite(world, kit.rope, {0, -4.32f, -0.2f},
            {ArtKit::kRopeSize.width, ArtKit::kRopeSize.height});
  AddSprite(world, kit.cannonBase, {0, -5.55f, 0.2f},
            {ArtKit::kCannonBaseSize.width, ArtKit::kCannonBaseSize.height});
  AddSprite(world, kit.cannonBarrel, {0, -5.15f, 0.3f},
            {ArtKit::kCannonBarrelSize.width, ArtKit::kCannonBarrelSize.height});
  AddSprite(world, kit.flyingEggs[0], {0, -4.65f, 0.25f}, egg);
  AddSprite(world, kit.previewEggs[2], {-1.7f, -5.7f, 0.1f}, {egg.x * 0.8f, egg.y * 0.8f});
  AddSprite(world, kit.grenadePreview, {1.7f, -5.7f, 0.1f}, {egg.x * 0.8f, egg.y * 0.8f});
}

}  // namespace

void BuildGalleryScene(Engine& engine) {
  World& world = engine.world();
  auto& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
  camera.orthographicSize = Camera::kDefaultOrthographicSize;
  camera.backgroundColor = {40, 46, 60, 255};

  const ArtKit& kit = ArtKit::Shared();
  // At z 5 the background lies behind everything else in the scene, the farthest of which is the
  // barrel at 0.3.
  AddSprite(world, kit.background, {0, 0, 5},
            {ArtKit::kScreenSize.width, ArtKit::kScreenSize.height}, {137, 137, 137, 255});

  const auto pictures = kit.AllPictures();
  // Half of the nine steps between ten columns, so the middles run from -3.15 to 3.15 and the grid
  // is centred.
  const float left = -kCell * (kColumns - 1) / 2;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Whole-number remainder and division come before the cast. Picture 23 lands in column 3, row
    // 2, at x -1.05 and y 4.48. A fourteenth row would be centred at -3.22, on top of the board
    // sample at -3.3, so the grid has room for 130 pictures.
    const auto column = static_cast<float>(i % kColumns);
    const auto row = static_cast<float>(i / kColumns);
    // CellSize reads through the pointer, so no entry of `pictures` may be null, although
    // AddSprite itself would accept one.
    AddSprite(world, pictures[i], {left + column * kCell, kTop - row * kCell, 0},
              CellSize(*pictures[i]));
  }
  AddBoardSample(world, kit);
}

}  // namespace nestfall
