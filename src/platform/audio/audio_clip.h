#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nestfall {

/// A sound in memory: mono 16-bit signed samples.
struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  std::vector<std::int16_t> samples;

  [[nodiscard]] float seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0;
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nestfall
