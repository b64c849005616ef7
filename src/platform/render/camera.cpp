#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace nestfall {

Camera* Camera::Main(World& world) { return world.FindObjectOfType<Camera>(); }

float Camera::PixelsPerUnit(int screenHeight) const {
  return orthographicSize > 0 ? screenHeight / (2 * orthographicSize) : 1;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixel) const {
  const Engine& game = engine();
  const float scale = PixelsPerUnit(game.screenHeight());
  return {(pixel.x - game.screenWidth() * 0.5f) / scale,
          (pixel.y - game.screenHeight() * 0.5f) / scale, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Engine& game = engine();
  const float scale = PixelsPerUnit(game.screenHeight());
  return {game.screenWidth() * 0.5f + world.x * scale, game.screenHeight() * 0.5f + world.y * scale,
          world.z};
}

}  // namespace nestfall
