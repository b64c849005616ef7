#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"

namespace nestfall::testing {

/// A headless engine's options for tests: a fixed seed, and no log lines on standard error.
[[nodiscard]] inline EngineOptions TestEngineOptions() {
  EngineOptions options;
  options.seed = 1234;
  options.logToStderr = false;
  return options;
}

/// A headless engine with no window, sound or scenes, stepping the fixed frame time.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(std::make_unique<Engine>(TestEngineOptions())) {}

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace nestfall::testing
