#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"

namespace nestfall::testing {

/// How often the audio source on the object named `source` has played, silent plays included.
[[nodiscard]] inline int PlaysOf(const AudioSystem& audio, const std::string& source) {
  const auto found = audio.playCounts().find(source);
  return found == audio.playCounts().end() ? 0 : found->second;
}

/// The volume a player heard at each play of the source on the object named `source`, 0 while
/// the sound was off.
[[nodiscard]] inline std::vector<float> VolumesHeard(const NullAudioDevice& device,
                                                     std::string_view source) {
  std::vector<float> volumes;
  for (const auto& sound : device.played()) {
    if (sound.source == source) volumes.push_back(sound.volume);
  }
  return volumes;
}

}  // namespace nestfall::testing
