#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace nestfall {

/// A sound device opened on a worker thread, so that a slow sound system (ALSA waiting for a
/// card that is not there) does not hold up the first frame. Sounds asked for before it is
/// open are not heard, but loops (music) start once it is, and the listener volume is handed
/// on. Without a device it stays silent for good.
class OpeningAudioDevice : public AudioDevice {
 public:
  /// Calls `open` on a worker thread with a log of its own, whose lines join `log` once open.
  OpeningAudioDevice(std::function<std::unique_ptr<AudioDevice>(Log&)> open, Log& log);
  ~OpeningAudioDevice() override;

  void Play(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
            float volume) override;
  void Loop(const ClipRef& clip, std::uint64_t voice, std::string_view sourceName,
            float volume) override;
  void Stop(std::uint64_t voice) override;
  void SetListenerVolume(float volume) override;
  /// Takes the device up once it has opened, so music that waited for it starts even when no
  /// other sound is asked for (a quiet home screen).
  void Poll() override;

  /// Waits for the opening to end; true when a device opened.
  bool WaitUntilOpen();

 private:
  /// The device once the opening has ended (nullptr while it goes on or when it failed).
  AudioDevice* Ready();

  Log& log_;
  Log openingLog_;
  std::future<std::unique_ptr<AudioDevice>> opening_;
  std::unique_ptr<AudioDevice> device_;
  bool ended_ = false;
  float listenerVolume_ = 1;
  struct PendingLoop {
    ClipRef clip;
    std::uint64_t voice;
    std::string sourceName;
    float volume;
  };
  std::vector<PendingLoop> pendingLoops_;
};

}  // namespace nestfall
