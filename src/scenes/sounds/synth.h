#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace nestfall::sound {

enum class Wave {
  kSine,
  kTriangle,
  kSoftSquare,  // the first odd harmonics only: hollow but never harsh
};

/// One voice laid into a mix. Times are seconds from the start of the clip.
struct Note {
  float start = 0;
  float length = 0.2f;
  float frequency = 440;
  /// The frequency at the end of the note, swept exponentially; 0 keeps it steady.
  float endFrequency = 0;
  float amplitude = 0.5f;
  float attack = 0.005f;
  /// Exponential fall of loudness per second after the attack; 0 holds it.
  float decay = 0;
  /// Fade at the end of the note, seconds.
  float release = 0.02f;
  Wave wave = Wave::kSine;
  /// Vibrato depth in semitones, at 5.5 Hz.
  float vibrato = 0;
};

/// A burst of noise, darkened by a one-pole low-pass at `cutoff` Hz.
struct Noise {
  float start = 0;
  float length = 0.1f;
  float amplitude = 0.3f;
  float attack = 0.002f;
  float decay = 20;
  float cutoff = 4000;
  std::uint32_t seed = 1;
};

/// A mix of voices in floats at the clip rate, turned into a clip by Finish.
class Mix {
 public:
  explicit Mix(float seconds);

  void Add(const Note& note);
  void Add(const Noise& noise);
  /// Rounds off peaks softly, for a fuller boom.
  void Saturate(float drive);

  /// The clip: DC removed, ends faded so it starts and stops at rest, and scaled so its peak is
  /// `peak` of full scale.
  [[nodiscard]] ClipRef Finish(std::string name, float peak) const;

 private:
  template <Wave wave>
  void AddVoice(const Note& note);

  std::vector<float> samples_;
};

/// Equal-tempered frequency `semitones` above (or below) A4 = 440 Hz.
[[nodiscard]] float Pitch(float semitones);

}  // namespace nestfall::sound
