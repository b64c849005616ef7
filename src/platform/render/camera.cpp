/*
 * Converts between screen pixels and world units with one scale, taken from the engine's current
 * screen size, and the world origin at the screen's centre.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace nestfall {

Camera* Camera::Main(World& world) { return world.FindObjectOfType<Camera>(); }

float Camera::PixelsPerUnit(int screenWidth, int screenHeight) const {
  if (orthographicSize <= 0) return 1;
  const float byHeight = screenHeight / (2 * orthographicSize);
  // The smaller scale wins, so both extents fit: half-height 5 and half-width 4 on 600 x 1000
  // pixels give min(100, 75) = 75.
  return minimumHalfWidth > 0 ? std::min(byHeight, screenWidth / (2 * minimumHalfWidth)) : byHeight;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixel) const {
  const Engine& game = engine();
  const float scale = PixelsPerUnit(game.screenWidth(), game.screenHeight());
  return {(pixel.x - game.screenWidth() * 0.5f) / scale,
          (pixel.y - game.screenHeight() * 0.5f) / scale, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Engine& game = engine();
  const float scale = PixelsPerUnit(game.screenWidth(), game.screenHeight());
  return {game.screenWidth() * 0.5f + world.x * scale, game.screenHeight() * 0.5f + world.y * scale,
          world.z};
}

}  // namespace nestfall
