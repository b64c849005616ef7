#pragma once

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace nestfall {

class Engine;

/// The render step: gathers the camera's view of the sprites and the UI over it into a draw list
/// and hands it to a renderer.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

  /// Adds a render system drawing with `renderer` to `engine`, which owns both.
  static RenderSystem& Install(Engine& engine, std::unique_ptr<Renderer> renderer);

  /// What the screen shows now: sprites seen by the main camera far to near (greater z first,
  /// equal z in creation order), then every canvas's UI.
  [[nodiscard]] static DrawList Collect(Engine& engine);
  /// The same, into `frame`, whose buffers are kept: what it held before is replaced.
  static void Collect(Engine& engine, DrawList& frame);

  [[nodiscard]] Renderer& renderer() const { return *renderer_; }
  /// Draws with `renderer` from the next frame on (a window whose drawing device was lost and
  /// came back needs a new one); the old renderer is destroyed.
  void SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

  void OnRender(Engine& engine) override;

 private:
  std::unique_ptr<Renderer> renderer_;
  /// The frame being drawn, kept so that its list allocates nothing once the round is under way.
  DrawList frame_;
};

}  // namespace nestfall
