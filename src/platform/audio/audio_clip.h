#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/made_when_read.h"

namespace nestfall {

/// Samples read a piece at a time, for a sound too long to hold in memory whole (music). Read on
/// one thread at a time (the sound card's, while it plays).
class SampleStream {
 public:
  virtual ~SampleStream() = default;
  /// Writes the next samples to `out`, up to `count`, and returns how many: fewer only at the end
  /// of a stream that does not loop.
  virtual std::size_t Read(std::int16_t* out, std::size_t count) = 0;
};

/// A sound: mono 16-bit signed samples.
///
/// A clip may be made before its samples: it knows its name and length at once, and its samples
/// are made the first time they are read (from any thread, once). Headless runs only note which
/// clip played, so they never pay for the synthesis.
///
/// A streamed clip is never held whole: a device that can plays it from a new stream each time.
/// Reading its samples reads one stream to its end (for devices that cannot stream, and tests).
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

  /// A streamed clip; `open(loop)` must give a stream of exactly `sampleCount` samples, which
  /// starts over at its end when `loop` is set.
  using StreamOpener = std::function<std::unique_ptr<SampleStream>(bool loop)>;
  AudioClip(std::string name, std::size_t sampleCount, StreamOpener open)
      : name(std::move(name)), count_(sampleCount), open_(open), later_([open, sampleCount] {
          Samples samples(sampleCount);
          const std::size_t read = open(false)->Read(samples.data(), sampleCount);
          samples.resize(read);
          samples.resize(sampleCount);
          return samples;
        }) {}

  [[nodiscard]] bool streamed() const { return static_cast<bool>(open_); }
  /// A new stream of a streamed clip, from its start; nullptr for a clip in memory.
  [[nodiscard]] std::unique_ptr<SampleStream> OpenStream(bool loop) const {
    return open_ ? open_(loop) : nullptr;
  }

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
  StreamOpener open_;
  Samples samples_;
  MadeWhenRead<Samples> later_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nestfall
