#include "scenes/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace nestfall::sound {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kEdgeFadeSeconds = 0.004f;

// Phases are 32-bit fixed-point turns, so they wrap by themselves; a sine table read at the top
// bits is far cheaper than the millions of exact sines the voices would need at start-up.
constexpr int kTableBits = 12;
constexpr int kFractionBits = 32 - kTableBits;
constexpr float kTurnsToPhase = 4294967296.0f;

// One entry beyond the full turn lets SineAt read index + 1 at the last step without wrapping.
struct SineTable {
  std::array<float, (1 << kTableBits) + 1> values{};
  SineTable() {
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(1 << kTableBits));
    }
  }
};
// Filled during static initialisation, so no clip may be rendered before that.
const SineTable kSine;

// The top 12 bits pick the entry and the low 20 blend towards the next. A quarter turn, phase
// 0x40000000, gives entry 1024, where the sine is 1.
[[nodiscard]] float SineAt(std::uint32_t phase) {
  const std::uint32_t index = phase >> kFractionBits;
  const float f = static_cast<float>(phase & ((1u << kFractionBits) - 1)) /
                  static_cast<float>(1u << kFractionBits);
  const float a = kSine.values[index];
  return a + (kSine.values[index + 1] - a) * f;
}

template <Wave wave>
[[nodiscard]] float WaveAt(std::uint32_t phase) {
  if constexpr (wave == Wave::kSine) {
    return SineAt(phase);
  } else if constexpr (wave == Wave::kTriangle) {
    // Runs from 1 at phase 0 down to -1 at half a turn and back, so a voice starts at its crest
    // and relies on the attack to avoid a click.
    const float f = static_cast<float>(phase) / kTurnsToPhase;
    return 4 * std::abs(f - 0.5f) - 1;
  } else {
    // The first three odd harmonics of a square wave. The multiplied phases wrap like the phase
    // itself, so they stay aligned.
    return (SineAt(phase) + SineAt(3 * phase) / 3 + SineAt(5 * phase) / 5) * 0.8f;
  }
}

[[nodiscard]] std::size_t ToSample(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
}

// Loudness through a voice, sample by sample: a linear attack, an exponential fall and a linear
// release, each a running product so no sample needs an exp.
class Envelope {
 public:
  // A release as long as the voice or longer is stretched over the whole voice. After one second
  // of decay the level is e to the power of -decay, about 0.05 for a decay of 3.
  Envelope(std::size_t length, float attack, float decay, float release)
      : attackSamples_(ToSample(attack)),
        releaseStart_(length > ToSample(release) ? length - ToSample(release) : 0),
        releaseSamples_(length - releaseStart_),
        fall_(std::exp(-decay / kRate)) {}

  // Call once per sample, and no more than the length given, or the release count would wrap below
  // zero. The fall starts from 1 only after the attack, and the release multiplies whatever level
  // is current.
  [[nodiscard]] float Next() {
    float level = fallen_;
    if (i_ < attackSamples_) {
      level = static_cast<float>(i_) / static_cast<float>(attackSamples_);
    } else {
      fallen_ *= fall_;
    }
    if (i_ >= releaseStart_ && releaseSamples_ > 0) {
      level *= static_cast<float>(releaseStart_ + releaseSamples_ - i_) /
               static_cast<float>(releaseSamples_);
    }
    ++i_;
    return level;
  }

 private:
  std::size_t attackSamples_;
  std::size_t releaseStart_;
  std::size_t releaseSamples_;
  float fall_;
  float fallen_ = 1;
  std::size_t i_ = 0;
};

// One note being laid into the mix, a block of samples at a time: it remembers where it got to,
// so a long mix can be made piece by piece with the same samples as made whole.
class ToneVoice {
 public:
  explicit ToneVoice(const Note& note)
      : note_(note),
        first_(ToSample(note.start)),
        count_(ToSample(note.length)),
        glide_(std::pow(
            static_cast<double>(note.endFrequency > 0 ? note.endFrequency : note.frequency) /
                note.frequency,
            1.0 / static_cast<double>(std::max<std::size_t>(count_, 1)))),
        envelope_(count_, note.attack, note.decay, note.release),
        frequency_(note.frequency) {}

  [[nodiscard]] std::size_t first() const { return first_; }
  [[nodiscard]] bool done() const { return i_ >= count_; }

  /// Adds the note's samples that fall before `end` to `block`, which holds the mix from `from`.
  void AddTo(float* block, std::size_t from, std::size_t end) {
    switch (note_.wave) {
      case Wave::kSine:
        return Add<Wave::kSine>(block, from, end);
      case Wave::kTriangle:
        return Add<Wave::kTriangle>(block, from, end);
      case Wave::kSoftSquare:
        return Add<Wave::kSoftSquare>(block, from, end);
    }
  }

 private:
  template <Wave wave>
  void Add(float* block, std::size_t from, std::size_t end) {
    constexpr double kPhasePerHz = 4294967296.0 / kRate;
    constexpr auto kVibratoStep = static_cast<std::uint32_t>(5.5 * kPhasePerHz);
    for (; i_ < count_ && first_ + i_ < end; ++i_) {
      double step = frequency_ * kPhasePerHz;
      if (note_.vibrato > 0) {
        step *= std::exp2(note_.vibrato / 12.0f * SineAt(vibratoPhase_));
        vibratoPhase_ += kVibratoStep;
      }
      phase_ += static_cast<std::uint32_t>(step);
      frequency_ *= glide_;
      block[first_ + i_ - from] += note_.amplitude * WaveAt<wave>(phase_) * envelope_.Next();
    }
  }

  Note note_;
  std::size_t first_;
  std::size_t count_;
  double glide_;
  Envelope envelope_;
  double frequency_;
  std::uint32_t phase_ = 0;
  std::uint32_t vibratoPhase_ = 0;
  std::size_t i_ = 0;
};

class NoiseVoice {
 public:
  explicit NoiseVoice(const Noise& noise)
      : amplitude_(noise.amplitude),
        first_(ToSample(noise.start)),
        count_(ToSample(noise.length)),
        smoothing_(1 - std::exp(-kTwoPi * noise.cutoff / kRate)),
        state_(noise.seed * 2654435761u + 1),
        envelope_(count_, noise.attack, noise.decay, 0.01f) {}

  [[nodiscard]] std::size_t first() const { return first_; }
  [[nodiscard]] bool done() const { return i_ >= count_; }

  void AddTo(float* block, std::size_t from, std::size_t end) {
    for (; i_ < count_ && first_ + i_ < end; ++i_) {
      state_ = state_ * 1664525u + 1013904223u;
      const float white = static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1;
      filtered_ += smoothing_ * (white - filtered_);
      block[first_ + i_ - from] += amplitude_ * filtered_ * envelope_.Next();
    }
  }

 private:
  float amplitude_;
  std::size_t first_;
  std::size_t count_;
  float smoothing_;
  std::uint32_t state_;
  float filtered_ = 0;
  Envelope envelope_;
  std::size_t i_ = 0;
};

// A gentle high-pass (about 20 Hz) that takes out any offset the sweeps and noise leave.
class DcBlock {
 public:
  void Apply(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const float in = samples[i];
      samples[i] = keep_ * (previousOut_ + in - previousIn_);
      previousIn_ = in;
      previousOut_ = samples[i];
    }
  }

 private:
  float keep_ = std::exp(-kTwoPi * 20.0f / kRate);
  float previousIn_ = 0;
  float previousOut_ = 0;
};

}  // namespace

/// Lays a mix's steps into samples block after block, in order: each block gets every voice's
/// share in the order the steps were added (a saturation applies to what came before it), then
/// the high-pass. Starting over puts every voice and the filter back to the start.
class Mix::Renderer {
 public:
  Renderer(std::shared_ptr<const std::vector<Step>> steps, std::size_t length)
      : steps_(std::move(steps)), length_(length) {
    Restart();
  }

  [[nodiscard]] std::size_t position() const { return position_; }
  [[nodiscard]] std::size_t length() const { return length_; }

  void Restart() {
    voices_.clear();
    for (const Step& step : *steps_) {
      if (const auto* note = std::get_if<Note>(&step)) {
        voices_.emplace_back(ToneVoice(*note));
      } else if (const auto* noise = std::get_if<Noise>(&step)) {
        voices_.emplace_back(NoiseVoice(*noise));
      } else {
        voices_.emplace_back(std::get<Saturation>(step));
      }
    }
    dcBlock_ = DcBlock();
    position_ = 0;
  }

  /// The next `count` samples of the mix (fewer at its end), before scaling.
  std::size_t Next(float* out, std::size_t count) {
    count = std::min(count, length_ - position_);
    std::fill(out, out + count, 0.0f);
    const std::size_t end = position_ + count;
    for (auto& voice : voices_) {
      if (auto* tone = std::get_if<ToneVoice>(&voice)) {
        if (!tone->done() && tone->first() < end) tone->AddTo(out, position_, end);
      } else if (auto* noise = std::get_if<NoiseVoice>(&voice)) {
        if (!noise->done() && noise->first() < end) noise->AddTo(out, position_, end);
      } else {
        const float drive = std::get<Saturation>(voice).drive;
        for (std::size_t i = 0; i < count; ++i)
          out[i] = std::tanh(out[i] * drive) / std::tanh(drive);
      }
    }
    dcBlock_.Apply(out, count);
    position_ = end;
    return count;
  }

 private:
  std::shared_ptr<const std::vector<Step>> steps_;
  std::size_t length_;
  std::vector<std::variant<ToneVoice, NoiseVoice, Saturation>> voices_;
  DcBlock dcBlock_;
  std::size_t position_ = 0;
};

namespace {

/// The gain for a sample at `index` of a sound `length` long: a few milliseconds of fade at
/// either end, so it starts and stops at rest.
[[nodiscard]] float EdgeFade(std::size_t index, std::size_t length) {
  const std::size_t fade = std::min(ToSample(kEdgeFadeSeconds), length / 2);
  if (index < fade) return static_cast<float>(index) / static_cast<float>(fade);
  const std::size_t fromEnd = length - 1 - index;
  if (fromEnd < fade) return static_cast<float>(fromEnd) / static_cast<float>(fade);
  return 1;
}

[[nodiscard]] std::int16_t ToSample16(float value) {
  return static_cast<std::int16_t>(std::nearbyint(std::clamp(value, -32767.0f, 32767.0f)));
}

}  // namespace

/// A streamed mix: made a block at a time as it is read, so a long loop never sits in memory
/// whole.
class Mix::Stream : public SampleStream {
 public:
  Stream(Renderer renderer, float scale, bool loop)
      : renderer_(std::move(renderer)), scale_(scale), loop_(loop) {}

  std::size_t Read(std::int16_t* out, std::size_t count) override {
    std::size_t written = 0;
    while (written < count) {
      if (next_ == filled_) {
        if (renderer_.position() == renderer_.length()) {
          if (!loop_ || renderer_.length() == 0) break;
          renderer_.Restart();
        }
        start_ = renderer_.position();
        filled_ = renderer_.Next(block_.data(), block_.size());
        next_ = 0;
      }
      for (; next_ < filled_ && written < count; ++next_, ++written) {
        out[written] =
            ToSample16(block_[next_] * EdgeFade(start_ + next_, renderer_.length()) * scale_);
      }
    }
    return written;
  }

 private:
  /// About a tenth of a second: small enough to make inside the sound card's callback.
  static constexpr std::size_t kBlock = 4096;

  Renderer renderer_;
  float scale_;
  bool loop_;
  std::array<float, kBlock> block_{};
  std::size_t start_ = 0;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

// Equal temperament around A4: 12 gives 880 Hz and -12 gives 220 Hz.
float Pitch(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

Mix::Mix(float seconds) : length_(ToSample(seconds)) {}

void Mix::Add(const Note& note) { steps_.emplace_back(note); }

void Mix::Add(const Noise& noise) { steps_.emplace_back(noise); }

void Mix::Saturate(float drive) { steps_.emplace_back(Saturation{drive}); }

ClipRef Mix::Finish(std::string name, float peak) const {
  return std::make_shared<AudioClip>(
      std::move(name), length_,
      [steps = std::make_shared<const std::vector<Step>>(steps_), length = length_, peak] {
        return Render(steps, length, peak);
      });
}

ClipRef Mix::FinishStreamed(std::string name, float gain) const {
  const float scale = gain * 32767.0f;
  return std::make_shared<AudioClip>(
      std::move(name), length_,
      [steps = std::make_shared<const std::vector<Step>>(steps_), length = length_,
       scale](bool loop) -> std::unique_ptr<SampleStream> {
        return std::make_unique<Stream>(Renderer(steps, length), scale, loop);
      });
}

AudioClip::Samples Mix::Render(std::shared_ptr<const std::vector<Step>> steps, std::size_t length,
                               float peak) {
  std::vector<float> out(length);
  Renderer(std::move(steps), length).Next(out.data(), length);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= EdgeFade(i, out.size());
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
  AudioClip::Samples samples;
  samples.reserve(out.size());
  for (float s : out) samples.push_back(static_cast<std::int16_t>(std::nearbyint(s * scale)));
  return samples;
}

}  // namespace nestfall::sound
