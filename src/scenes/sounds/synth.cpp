/*
 * Renders recipes of notes and noise into 16-bit samples. A Mix only records its steps; Finish
 * copies them into a function held by the clip, and Render does the work when that function runs.
 * Render adds the voices to a float buffer in recorded order, then removes offset, fades the edges
 * and scales to the peak. Voices share the sine table and take their loudness from an Envelope of
 * their own.
 */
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

template <Wave wave>
void AddVoice(std::vector<float>& samples, const Note& note) {
  const std::size_t first = ToSample(note.start);
  const std::size_t count = ToSample(note.length);
  const float endFrequency = note.endFrequency > 0 ? note.endFrequency : note.frequency;
  // A constant ratio per sample makes the slide even in pitch rather than in hertz. The start
  // frequency must be above zero; an end frequency of zero means no slide.
  const double glide = std::pow(static_cast<double>(endFrequency) / note.frequency,
                                1.0 / static_cast<double>(std::max<std::size_t>(count, 1)));
  constexpr double kPhasePerHz = 4294967296.0 / kRate;
  constexpr auto kVibratoStep = static_cast<std::uint32_t>(5.5 * kPhasePerHz);
  Envelope envelope(count, note.attack, note.decay, note.release);
  double frequency = note.frequency;
  std::uint32_t phase = 0;
  std::uint32_t vibratoPhase = 0;
  // Samples beyond the end of the mix are dropped.
  for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
    // The frequency must stay below the sample rate, or the step would not fit in 32 bits.
    double step = frequency * kPhasePerHz;
    if (note.vibrato > 0) {
      // Vibrato is a depth in semitones, swinging 5.5 times a second.
      step *= std::exp2(note.vibrato / 12.0f * SineAt(vibratoPhase));
      vibratoPhase += kVibratoStep;
    }
    phase += static_cast<std::uint32_t>(step);
    frequency *= glide;
    samples[first + i] += note.amplitude * WaveAt<wave>(phase) * envelope.Next();
  }
}

// Picks the wave once per note, keeping that choice out of the sample loop.
void AddNote(std::vector<float>& samples, const Note& note) {
  switch (note.wave) {
    case Wave::kSine:
      return AddVoice<Wave::kSine>(samples, note);
    case Wave::kTriangle:
      return AddVoice<Wave::kTriangle>(samples, note);
    case Wave::kSoftSquare:
      return AddVoice<Wave::kSoftSquare>(samples, note);
  }
}

void AddNoise(std::vector<float>& samples, const Noise& noise) {
  const std::size_t first = ToSample(noise.start);
  const std::size_t count = ToSample(noise.length);
  // The share of the distance to the new value covered per sample: a one-pole low-pass, duller for
  // a lower cutoff.
  const float smoothing = 1 - std::exp(-kTwoPi * noise.cutoff / kRate);
  std::uint32_t state = noise.seed * 2654435761u + 1;
  float filtered = 0;
  Envelope envelope(count, noise.attack, noise.decay, 0.01f);
  for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
    // Unsigned overflow is the intended wrap, and the same seed repeats the same noise. The top 24
    // bits are then mapped to -1 up to just under 1.
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1 << 23) - 1;
    filtered += smoothing * (white - filtered);
    samples[first + i] += noise.amplitude * filtered * envelope.Next();
  }
}

}  // namespace

// Equal temperament around A4: 12 gives 880 Hz and -12 gives 220 Hz.
float Pitch(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

Mix::Mix(float seconds) : length_(ToSample(seconds)) {}

void Mix::Add(const Note& note) { steps_.emplace_back(note); }

void Mix::Add(const Noise& noise) { steps_.emplace_back(noise); }

void Mix::Saturate(float drive) { steps_.emplace_back(Saturation{drive}); }

ClipRef Mix::Finish(std::string name, float peak) const {
  // The steps are captured by value because the Mix is usually a local that is gone before the
  // samples are read.
  return std::make_shared<AudioClip>(
      std::move(name), length_,
      [steps = steps_, length = length_, peak] { return Render(steps, length, peak); });
}

AudioClip::Samples Mix::Render(const std::vector<Step>& steps, std::size_t length, float peak) {
  std::vector<float> out(length);
  for (const Step& step : steps) {
    if (const auto* note = std::get_if<Note>(&step)) {
      AddNote(out, *note);
    } else if (const auto* noise = std::get_if<Noise>(&step)) {
      AddNoise(out, *noise);
    } else {
      const float drive = std::get<Saturation>(step).drive;
      // Acts on the whole buffer so far, so voices added later stay unshaped. Dividing by
      // tanh(drive) keeps full scale at 1 and needs a drive other than zero.
      for (float& s : out) s = std::tanh(s * drive) / std::tanh(drive);
    }
  }
  // A gentle high-pass (about 20 Hz) takes out any offset the sweeps and noise leave.
  const float keep = std::exp(-kTwoPi * 20.0f / kRate);
  float previousIn = 0;
  float previousOut = 0;
  for (float& s : out) {
    const float in = s;
    s = keep * (previousOut + in - previousIn);
    previousIn = in;
    previousOut = s;
  }
  // Half the buffer is the limit, so the two ramps cannot overlap in a very short clip. Both ends
  // reach zero, which lets a loop join without a click.
  const std::size_t fade = std::min(ToSample(kEdgeFadeSeconds), out.size() / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= gain;
    out[out.size() - 1 - i] *= gain;
  }
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // Measured after the filter and fade, so the peak is exact: 0.45 puts the loudest sample at
  // 14745. Silence gets scale 0 instead of a division by zero, and a peak above 1 would not fit in
  // 16 bits.
  const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
  AudioClip::Samples samples;
  samples.reserve(out.size());
  for (float s : out) samples.push_back(static_cast<std::int16_t>(std::nearbyint(s * scale)));
  return samples;
}

}  // namespace nestfall::sound
