#include "platform/audio/null_audio_device.h"

namespace nestfall {

void NullAudioDevice::Play(const ClipRef& clip, std::uint64_t /*voice*/,
                           std::string_view sourceName, float volume) {
  if (played_.size() >= kKeptPlays) {
    played_.erase(played_.begin(), played_.begin() + kKeptPlays / 2);
  }
  played_.push_back(
      {std::string(sourceName), clip ? clip->name : std::string(), volume * listenerVolume_});
}

}  // namespace nestfall
