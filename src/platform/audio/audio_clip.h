#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/made_when_read.h"

namespace nestfall {

/// A sound in memory: mono 16-bit signed samples.
///
/// A clip may be made before its samples: it knows its name and length at once, and its samples
/// are made the first time they are read (from any thread, once). Headless runs only note which
/// clip played, so they never pay for the synthesis.
struct AudioClip {
  static constexpr int kSampleRate = 44100;
  using Samples = std::vector<std::int16_t>;

  std::string name;
  int sampleRate = kSampleRate;

  AudioClip() = default;
  AudioClip(std::string name, Samples samples)
      : name(std::move(name)), count_(samples.size()), samples_(std::move(samples)) {}
  /// `make` must return exactly `sampleCount` samples.
  AudioClip(std::string name, std::size_t sampleCount, std::function<Samples()> make)
      : name(std::move(name)), count_(sampleCount), later_([make = std::move(make), sampleCount] {
          Samples samples = make();
          samples.resize(sampleCount);
          return samples;
        }) {}

  [[nodiscard]] std::size_t sampleCount() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] float seconds() const {
    return sampleRate > 0 ? static_cast<float>(count_) / sampleRate : 0;
  }
  /// Whether the samples exist yet (reading them makes them).
  [[nodiscard]] bool samplesMade() const { return !later_ || later_.made(); }
  [[nodiscard]] const Samples& samples() const { return later_ ? later_.Get() : samples_; }

 private:
  std::size_t count_ = 0;
  Samples samples_;
  MadeWhenRead<Samples> later_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nestfall
