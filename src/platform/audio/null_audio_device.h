#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace nestfall {

/// A device that plays nothing and records every play, for tests and headless runs.
class NullAudioDevice : public AudioDevice {
 public:
  struct PlayedSound {
    std::string source;
    std::string clip;
    /// What the player would have heard: the source's volume times the listener volume.
    float volume = 0;
    bool loop = false;
  };

  void Play(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
            float volume) override;
  void Loop(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
            float volume) override;
  void Stop(std::uint64_t voice) override { looping_.erase(voice); }
  void SetListenerVolume(float volume) override { listenerVolume_ = volume; }

  /// The plays so far, oldest first; a long run keeps only the latest kKeptPlays or so.
  [[nodiscard]] const std::vector<PlayedSound>& played() const { return played_; }
  void Clear() { played_.clear(); }
  /// Looping voices started and not stopped since.
  [[nodiscard]] std::size_t loopsSounding() const { return looping_.size(); }

 private:
  void Record(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName, float volume,
              bool loop);

  static constexpr std::size_t kKeptPlays = 10000;
  float listenerVolume_ = 1;
  std::vector<PlayedSound> played_;
  std::set<std::uint64_t> looping_;
};

}  // namespace nestfall
