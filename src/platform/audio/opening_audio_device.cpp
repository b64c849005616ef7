/*
 * Opens the real device on a worker thread and forwards calls to it once it is there. Each call
 * goes through Ready, which takes over the result on the caller's thread without waiting. Until
 * then the volume and the loops are kept here, to be handed on together.
 */
#include "platform/audio/opening_audio_device.h"

#include <chrono>

namespace nestfall {

OpeningAudioDevice::OpeningAudioDevice(std::function<std::unique_ptr<AudioDevice>(Log&)> open,
                                       Log& log)
    : log_(log) {
  // The worker's lines stay off stderr here, since Ready passes them on to `log_`.
  openingLog_.SetEchoToStderr(false);
  opening_ =
      std::async(std::launch::async, [this, open = std::move(open)] { return open(openingLog_); });
}

OpeningAudioDevice::~OpeningAudioDevice() {
  // The device goes on this thread, after the worker is done with it.
  WaitUntilOpen();
}

bool OpeningAudioDevice::WaitUntilOpen() {
  // Taking the result in Ready leaves the future invalid, so a later call does not wait again.
  if (!ended_ && opening_.valid()) opening_.wait();
  return Ready() != nullptr;
}

AudioDevice* OpeningAudioDevice::Ready() {
  // A wait of zero seconds only asks whether the worker has finished. Its log is read after that
  // point, so the two threads do not use it at the same time.
  if (!ended_ && opening_.valid() &&
      opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    device_ = opening_.get();
    ended_ = true;
    for (const std::string& line : openingLog_.lines()) log_.Line(line);
    if (device_) {
      // The volume goes first, so that the waiting loops start at the right loudness.
      device_->SetListenerVolume(listenerVolume_);
      for (const PendingLoop& loop : pendingLoops_) {
        device_->Loop(loop.clip, loop.voice, loop.sourceName, loop.volume);
      }
    }
    pendingLoops_.clear();
  }
  return device_.get();
}

void OpeningAudioDevice::Play(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                              float volume) {
  if (AudioDevice* device = Ready()) device->Play(clip, voice, sourceName, volume);
}

void OpeningAudioDevice::Loop(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
                              float volume) {
  if (AudioDevice* device = Ready()) {
    device->Loop(clip, voice, sourceName, volume);
  } else if (!ended_) {
    // One entry per voice: asking again replaces the clip and volume that were waiting.
    std::erase_if(pendingLoops_, [voice](const PendingLoop& loop) { return loop.voice == voice; });
    pendingLoops_.push_back({clip, voice, std::string(sourceName), volume});
  }
}

void OpeningAudioDevice::Stop(std::uint64_t voice) {
  if (AudioDevice* device = Ready()) {
    device->Stop(voice);
  } else {
    std::erase_if(pendingLoops_, [voice](const PendingLoop& loop) { return loop.voice == voice; });
  }
}

void OpeningAudioDevice::Poll() { static_cast<void>(Ready()); }

void OpeningAudioDevice::SetListenerVolume(float volume) {
  // Stored before Ready is called, because that call may take the device up and hand this value
  // on.
  listenerVolume_ = volume;
  if (AudioDevice* device = Ready()) device->SetListenerVolume(volume);
}

}  // namespace nestfall
