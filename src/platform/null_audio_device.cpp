/*
 * Play makes no sound but records the source, the clip's name (empty without a clip) and the
 * scaled volume.
 */
#include "platform/null_audio_device.h"

namespace nestfall {

void NullAudioDevice::Play(const ClipRef& clip, std::uint64_t /*voice*/,
                           std::string_view sourceName, float volume) {
  played_.push_back(
      {std::string(sourceName), clip ? clip->name : std::string(), volume * listenerVolume_});
}

}  // namespace nestfall
