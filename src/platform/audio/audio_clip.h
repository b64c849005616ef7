#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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
      : name(std::move(name)), count_(sampleCount), later_(std::make_shared<Later>()) {
    later_->make = std::move(make);
  }

  [[nodiscard]] std::size_t sampleCount() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] float seconds() const {
    return sampleRate > 0 ? static_cast<float>(count_) / sampleRate : 0;
  }
  /// Whether the samples exist yet (reading them makes them).
  [[nodiscard]] bool samplesMade() const {
    return !later_ || later_->made.load(std::memory_order_acquire);
  }
  [[nodiscard]] const Samples& samples() const {
    if (!later_) return samples_;
    std::call_once(later_->once, [this] {
      later_->samples = later_->make();
      later_->samples.resize(count_);
      later_->make = nullptr;
      later_->made.store(true, std::memory_order_release);
    });
    return later_->samples;
  }

 private:
  // Shared, so a copy of a clip whose samples are not made yet makes (and sees) the same ones.
  struct Later {
    std::once_flag once;
    std::function<Samples()> make;
    Samples samples;
    std::atomic<bool> made{false};
  };
  std::size_t count_ = 0;
  Samples samples_;
  std::shared_ptr<Later> later_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nestfall
