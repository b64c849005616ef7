/*
 * Turns short chord tables into looping music clips. A loop function fills in a groove and hands
 * it to Play, which sizes a mix at sixteen beats and has AddBar write one bar after another into
 * it. Times are in seconds, and pitches stay in semitones until Pitch turns them into hertz. The
 * voices of a bar end within that bar, so nothing is cut off at the loop point. SharedMusic keeps
 * one set of the clips for the whole run.
 */
#include "scenes/sounds/music.h"

#include <array>
#include <string>

#include "scenes/sounds/synth.h"

namespace nestfall::sound {
namespace {

/// A chord as semitones from A4: its root in the bass register, then three notes above.
struct Chord {
  float root;
  // Order matters to the arpeggio, which plays the tones as listed; the pad sounds them together.
  std::array<float, 3> tones;
};

/// How one loop is played: four bars of four beats, one chord a bar.
struct Groove {
  const char* name;
  float beatsPerMinute;
  std::array<Chord, 4> bars;
  /// Arpeggio notes a beat (0 for none), and how hard the drums hit (0 for none).
  int arpeggioPerBeat;
  // Scales the amplitude of both the low thump and the noise tick.
  float drums;
  /// A long soft chord under each bar.
  float pad;
  Wave bassWave;
  // The loudest sample of the finished clip as a fraction of full scale, so the note amplitudes
  // only set the balance between voices.
  float peak;
};

void AddBar(Mix& mix, const Groove& groove, const Chord& chord, float barStart, float beat) {
  const float bar = 4 * beat;
  if (groove.pad > 0) {
    // Attack and release follow the bar length: the chord swells over the first quarter and fades
    // over the last 0.3, which softens the change to the next chord.
    for (const float tone : chord.tones) {
      mix.Add(Note{.start = barStart,
                   .length = bar,
                   .frequency = Pitch(tone),
                   .amplitude = groove.pad,
                   .attack = 0.25f * bar,
                   .decay = 0.4f,
                   .release = 0.3f * bar,
                   .wave = Wave::kTriangle,
                   .vibrato = 0.08f});
    }
  }
  for (int b = 0; b < 4; ++b) {
    const float at = barStart + beat * static_cast<float>(b);
    // The bass keeps to the root with a fifth on the third beat.
    const float bassNote = chord.root + (b == 2 ? 7.0f : 0.0f);
    mix.Add(Note{.start = at,
                 .length = 0.9f * beat,
                 .frequency = Pitch(bassNote),
                 .amplitude = 0.45f,
                 .attack = 0.006f,
                 .decay = 3,
                 .release = 0.05f,
                 .wave = groove.bassWave});
    for (int n = 0; n < groove.arpeggioPerBeat; ++n) {
      const float step = beat / static_cast<float>(groove.arpeggioPerBeat);
      // Counts through the bar, not the beat, so the pattern runs on across beats. Notes 0 to 2
      // are the chord as written, 3 to 5 the same an octave up, and note 6 starts again. At two
      // notes a beat the bar stops after note 7, partway through the second round.
      const std::size_t index = static_cast<std::size_t>(b * groove.arpeggioPerBeat + n);
      const float tone = chord.tones[index % chord.tones.size()] + (index % 6 >= 3 ? 12.0f : 0.0f);
      mix.Add(Note{.start = at + step * static_cast<float>(n),
                   .length = 0.9f * step,
                   .frequency = Pitch(tone),
                   .amplitude = 0.16f,
                   .attack = 0.004f,
                   .decay = 7,
                   .release = 0.03f,
                   .wave = Wave::kTriangle});
    }
    // A falling tone lands on the beat and a short hiss halfway to the next. The seed depends only
    // on the beat, so the four hisses differ within a bar but repeat in the next one.
    if (groove.drums > 0) {
      mix.Add(Note{.start = at,
                   .length = 0.16f,
                   .frequency = 130,
                   .endFrequency = 45,
                   .amplitude = 0.7f * groove.drums,
                   .attack = 0.002f,
                   .decay = 18,
                   .release = 0.03f});
      mix.Add(Noise{.start = at + 0.5f * beat,
                    .length = 0.06f,
                    .amplitude = 0.18f * groove.drums,
                    .attack = 0.001f,
                    .decay = 60,
                    .cutoff = 9000,
                    .seed = static_cast<std::uint32_t>(17 + b)});
    }
  }
}

[[nodiscard]] ClipRef Play(const Groove& groove) {
  // At 126 beats a minute a beat lasts about 0.476 s and the whole loop about 7.6 s.
  const float beat = 60 / groove.beatsPerMinute;
  Mix mix(16 * beat);
  for (std::size_t bar = 0; bar < groove.bars.size(); ++bar) {
    AddBar(mix, groove, groove.bars[bar], 4 * beat * static_cast<float>(bar), beat);
  }
  return mix.Finish(groove.name, groove.peak);
}

// Semitones from A4.
constexpr float kF2 = -28, kG2 = -26, kA2 = -24, kC3 = -21;
constexpr float kA3 = -12, kB3 = -10, kC4 = -9, kD4 = -7, kE4 = -5, kF4 = -4, kG4 = -2, kA4 = 0;

}  // namespace

// Without drums, the pad and two arpeggio notes a beat carry the movement. kC4 + 12 lifts the top
// of the first chord to C5, three semitones above A4.
ClipRef CalmLoop() {
  return Play(Groove{.name = "music_calm",
                     .beatsPerMinute = 84,
                     .bars = {{{kC3, {kE4, kG4, kC4 + 12}},
                               {kA2, {kA3, kC4, kE4}},
                               {kF2, {kF4, kA4, kC4}},
                               {kG2, {kG4, kB3, kD4}}}},
                     .arpeggioPerBeat = 2,
                     .drums = 0,
                     .pad = 0.12f,
                     .bassWave = Wave::kSine,
                     .peak = 0.35f});
}

ClipRef EndlessLoop() {
  return Play(Groove{.name = "music_endless",
                     .beatsPerMinute = 126,
                     .bars = {{{kA2, {kA3, kC4, kE4}},
                               {kF2, {kF4, kA4, kC4}},
                               {kC3, {kC4, kE4, kG4}},
                               {kG2, {kG4, kB3, kD4}}}},
                     .arpeggioPerBeat = 4,
                     .drums = 1,
                     .pad = 0,
                     .bassWave = Wave::kSoftSquare,
                     .peak = 0.4f});
}

ClipRef PuzzleLoop() {
  return Play(Groove{.name = "music_puzzle",
                     .beatsPerMinute = 108,
                     .bars = {{{kC3, {kC4, kE4, kG4}},
                               {kG2, {kB3, kD4, kG4}},
                               {kA2, {kA3, kC4, kE4}},
                               {kF2, {kF4, kA4, kC4 + 12}}}},
                     .arpeggioPerBeat = 3,
                     .drums = 0.6f,
                     .pad = 0.05f,
                     .bassWave = Wave::kTriangle,
                     .peak = 0.38f});
}

const MusicLoops& SharedMusic() {
  static const MusicLoops loops{
      .calm = CalmLoop(), .endless = EndlessLoop(), .puzzle = PuzzleLoop()};
  return loops;
}

}  // namespace nestfall::sound
