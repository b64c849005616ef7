#pragma once

#include <cstddef>

#include "platform/render/renderer.h"

namespace nestfall {

/// Draws nothing; for tests and headless runs. Counts what it was given.
class NullRenderer : public Renderer {
 public:
  void Render(const DrawList& frame) override {
    ++framesRendered_;
    lastItemCount_ = frame.items.size();
  }
  [[nodiscard]] long framesRendered() const { return framesRendered_; }
  [[nodiscard]] std::size_t lastItemCount() const { return lastItemCount_; }

 private:
  long framesRendered_ = 0;
  std::size_t lastItemCount_ = 0;
};

}  // namespace nestfall
