#include "platform/audio/sdl_mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/core/log.h"

namespace nestfall {
namespace {

// The mixer works in the clips' own format (every sound is mono), so a clip plays from its own
// samples with no converted copy; SDL turns the mix into what the card takes.
constexpr int kFrequency = AudioClip::kSampleRate;
constexpr int kOutputChannels = 1;
// At 44100 frames a second, one buffer holds about 23 ms of sound.
constexpr int kBufferFrames = 1024;
/// Channel groups: short sounds may take over each other's channels, a loop's channel is kept.
constexpr int kShortSounds = 0;
constexpr int kLoops = 1;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.3 (38.4) becomes 38.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlMixerAudioDevice::Chunk {
  ClipRef clip;              // keeps the clip, and so the cache key, alive
  std::vector<Uint8> bytes;  // a converted copy, for a clip in another format
  Mix_Chunk* chunk = nullptr;

  // Runs before the members are destroyed, so the chunk goes while its samples still exist. A
  // chunk made by Mix_QuickLoad_RAW does not own its samples, and freeing it leaves them alone.
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

/// The streamed clip now playing, shared with the sound card's thread, which reads it in
/// ReadStream; the main thread only swaps it under the lock.
struct SdlMixerAudioDevice::Streaming {
  std::mutex lock;
  std::unique_ptr<SampleStream> stream;
  std::uint64_t voice = 0;
  float volume = 1;
  float listenerVolume = 1;
};

void SdlMixerAudioDevice::ReadStream(void* shared, std::uint8_t* bytes, int length) {
  auto& streaming = *static_cast<Streaming*>(shared);
  const std::lock_guard<std::mutex> hold(streaming.lock);
  if (!streaming.stream || length <= 0) return;  // the buffer comes silent
  auto* samples = reinterpret_cast<std::int16_t*>(bytes);
  const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  const std::size_t read = streaming.stream->Read(samples, count);
  const float gain = streaming.volume * streaming.listenerVolume;
  if (gain < 1) {
    for (std::size_t i = 0; i < read; ++i) {
      samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain));
    }
  }
  if (read < count) {
    std::fill(samples + read, samples + count, std::int16_t{0});
    streaming.stream.reset();
    streaming.voice = 0;
  }
}

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Line(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
    return nullptr;
  }
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                          /*allowed_changes=*/0) != 0) {
    log.Line(std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
    // No device object exists yet whose destructor would undo the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_GroupChannels(0, kChannels - 1, kShortSounds);
  return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(log));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(Log& log)
    : log_(log),
      channelVoices_(static_cast<std::size_t>(kChannels), 0),
      streaming_(std::make_unique<Streaming>()) {
  Mix_HookMusic(&SdlMixerAudioDevice::ReadStream, streaming_.get());
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlMixerAudioDevice::Chunk* SdlMixerAudioDevice::ChunkFor(const ClipRef& clip) {
  auto found = chunks_.find(clip.get());
  // A failed conversion is cached as well, as an entry without a chunk, so it is neither tried nor
  // logged again.
  if (found != chunks_.end()) return found->second->chunk ? found->second.get() : nullptr;

  auto converted = std::make_unique<Chunk>();
  converted->clip = clip;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  SDL_AudioCVT cvt;
  // Mix_QuerySpec returns 0 when no device is open. SDL_BuildAudioCVT returns a negative number
  // when it knows no conversion between the two formats.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 ||
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format,
                        static_cast<Uint8>(channels), frequency) < 0) {
    log_.Line("sound \"" + clip->name + "\" cannot be converted for the audio device (" +
              SDL_GetError() + ")");
  } else if (cvt.needed == 0) {
    // The mixer only reads a chunk's samples; the clip, kept with it, outlives the chunk.
    const AudioClip::Samples& samples = clip->samples();
    converted->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                          static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  } else {
    const auto sourceBytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
    cvt.len = sourceBytes;
    // SDL converts in place, so the buffer needs room for the largest intermediate step, `len`
    // times `len_mult`; `len_cvt` then gives the real size. For example, 1000 samples take 2000
    // bytes, and at twice the rate the result takes about 4000.
    converted->bytes.resize(static_cast<std::size_t>(sourceBytes) * cvt.len_mult);
    std::memcpy(converted->bytes.data(), clip->samples().data(),
                static_cast<std::size_t>(sourceBytes));
    cvt.buf = converted->bytes.data();
    if (SDL_ConvertAudio(&cvt) == 0) {
      converted->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
      converted->bytes.shrink_to_fit();
      // Taken only after the resizing, which may move the bytes; the chunk keeps a bare pointer to
      // them.
      converted->chunk =
          Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
    }
    if (!converted->chunk) {
      log_.Line("sound \"" + clip->name + "\" cannot be converted for the audio device (" +
                SDL_GetError() + ")");
    }
  }
  const Chunk* result = converted->chunk ? converted.get() : nullptr;
  // The key is the clip's address, which cannot be reused while the entry holds the clip. `result`
  // stays valid, as moving the unique_ptr does not move the Chunk.
  chunks_.emplace(clip.get(), std::move(converted));
  return result;
}

int SdlMixerAudioDevice::FreeChannel() const {
  for (int channel = 0; channel < kChannels; ++channel) {
    // A channel counts as free once its sound has ended, whichever group it was last in.
    if (!Mix_Playing(channel)) return channel;
  }
  // Every channel busy: the oldest sound gives way to the new one.
  return Mix_GroupOldest(kShortSounds);
}

void SdlMixerAudioDevice::Play(const ClipRef& clip, std::uint64_t voice,
                               std::string_view /*sourceName*/, float volume) {
  Start(clip, voice, volume, false);
}

void SdlMixerAudioDevice::Loop(const ClipRef& clip, std::uint64_t voice,
                               std::string_view /*sourceName*/, float volume) {
  Start(clip, voice, volume, true);
}

void SdlMixerAudioDevice::StartStream(const ClipRef& clip, std::uint64_t voice, float volume,
                                      bool loop) {
  std::unique_ptr<SampleStream> stream = clip->OpenStream(loop);
  {
    const std::lock_guard<std::mutex> hold(streaming_->lock);
    std::swap(streaming_->stream, stream);
    streaming_->voice = voice;
    streaming_->volume = volume;
  }
  // The stream it took over from ends here, off the sound card's thread.
}

void SdlMixerAudioDevice::Start(const ClipRef& clip, std::uint64_t voice, float volume, bool loop) {
  if (!clip) return;
  if (clip->streamed()) {
    Stop(voice);
    StartStream(clip, voice, volume, loop);
    return;
  }
  const Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  Stop(voice);
  const int channel = FreeChannel();
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixerVolume(volume));
  Mix_GroupChannel(channel, loop ? kLoops : kShortSounds);
  if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) return;
  channelVoices_[static_cast<std::size_t>(channel)] = voice;
}

void SdlMixerAudioDevice::Stop(std::uint64_t voice) {
  if (voice == 0) return;
  std::unique_ptr<SampleStream> stopped;
  {
    const std::lock_guard<std::mutex> hold(streaming_->lock);
    if (streaming_->voice == voice) {
      std::swap(streaming_->stream, stopped);
      streaming_->voice = 0;
    }
  }
  for (int channel = 0; channel < kChannels; ++channel) {
    auto& playing = channelVoices_[static_cast<std::size_t>(channel)];
    if (playing != voice) continue;
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    playing = 0;
  }
}

void SdlMixerAudioDevice::SetListenerVolume(float volume) {
  Mix_MasterVolume(MixerVolume(volume));
  // The mixer's master volume leaves the streamed clip alone.
  const std::lock_guard<std::mutex> hold(streaming_->lock);
  streaming_->listenerVolume = volume;
}

}  // namespace nestfall
