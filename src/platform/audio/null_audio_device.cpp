/*
 * Notes each play in a list instead of sounding it, and tracks which voices are looping.
 */
#include "platform/audio/null_audio_device.h"

namespace nestfall {

void NullAudioDevice::Play(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                           float volume) {
  Record(clip, voice, sourceName, volume, false);
}

void NullAudioDevice::Loop(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                           float volume) {
  Record(clip, voice, sourceName, volume, true);
}

void NullAudioDevice::Record(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                             float volume, bool loop) {
  // A voice has one sound at a time, so a plain play on a looping voice ends its loop.
  if (loop) {
    looping_.insert(voice);
  } else {
    looping_.erase(voice);
  }
  // Drops the older half in one go, so the list is not shifted at each play: at 10000 entries 5000
  // go, and the new one makes 5001.
  if (played_.size() >= kKeptPlays) {
    played_.erase(played_.begin(), played_.begin() + kKeptPlays / 2);
  }
  played_.push_back(
      {std::string(sourceName), clip ? clip->name : std::string(), volume * listenerVolume_, loop});
}

}  // namespace nestfall
