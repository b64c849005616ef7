#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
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

/// A mix of voices in floats at the clip rate, turned into a clip by Finish or FinishStreamed.
/// The voices are only noted as they are added; they are laid into samples when the clip's
/// samples are first read, or block by block as its stream is read.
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
  /// A streamed clip (for long music): made a block at a time as it is played, scaled so that a
  /// mix value of 1 is `gain` of full scale (louder parts are clipped), with the same few
  /// milliseconds of fade at its ends as Finish gives. Its stream starts over at its end when
  /// looped.
  [[nodiscard]] ClipRef FinishStreamed(std::string name, float gain) const;

 private:
  struct Saturation {
    float drive;
  };
  using Step = std::variant<Note, Noise, Saturation>;
  class Renderer;
  class Stream;

  [[nodiscard]] static AudioClip::Samples Render(std::shared_ptr<const std::vector<Step>> steps,
                                                 std::size_t length, float peak);

  std::size_t length_;
  std::vector<Step> steps_;
};

/// Equal-tempered frequency `semitones` above (or below) A4 = 440 Hz.
[[nodiscard]] float Pitch(float semitones);

}  // namespace nestfall::sound
