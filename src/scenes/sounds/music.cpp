/*
 * Composes the music loops from data. A Piece holds sections of chords and written tunes plus the
 * order they play in; Play walks that order, adds accompaniment bar by bar with the parsed tune on
 * top, and finishes the mix as a streamed clip. FormOf walks the same data without making sound,
 * so that tunes can be checked against their bars. Tunes are timed in beats and become seconds
 * when their notes are added; pitches stay semitones from A4 until Pitch makes them frequencies.
 */
#include "scenes/sounds/music.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "scenes/sounds/synth.h"

namespace nestfall::sound {
namespace {

constexpr int kBeatsPerBar = 4;

/// A chord as semitones from A4: its root in the bass register, then three notes above.
struct Chord {
  float root;
  std::array<float, 3> tones;
};

/// One part of a loop: a chord a bar, with the accompaniment it is played with and, over it, a
/// tune written as "E5:1 G5:0.5 -:0.5" (a note and its length in beats, "-" for a rest; "|"
/// between bars is only for the eye).
struct Section {
  // Must outlive the Piece, as a string literal does: MusicForm keeps a view of these characters
  // after the Piece is gone.
  const char* name;
  std::vector<Chord> bars;
  /// Arpeggio notes a beat (0 for none), how hard the drums hit (0 for none), and a long soft
  /// chord under each bar (0 for none).
  int arpeggioPerBeat;
  float drums;
  float pad;
  const char* tune = "";
};

/// A whole loop: its sections and the order they play in.
struct Piece {
  const char* name;
  float beatsPerMinute;
  Wave bassWave;
  Wave tuneWave;
  float tuneVibrato;
  /// How loud the mix plays: see Mix::FinishStreamed.
  float gain;
  std::vector<Section> sections;
  // Indices into sections, and a section may appear more than once. Each must be in range, because
  // the lookups use unchecked indexing.
  std::vector<int> order;
};

/// A tune's note: when it starts and how long it lasts, in beats from the section's start.
struct TuneNote {
  float beat;
  float beats;
  float pitch;
  // Needed because a rest is stored with pitch 0, which is also the pitch of A4.
  bool rest;
};

/// Semitones from A4 of a note name such as "C5", "F#4" or "Bb3"; nullopt when it is none.
std::optional<float> PitchOf(std::string_view name) {
  // Semitones above the C of the same octave, indexed by letter from A. A and B come out as 9 and
  // 11 because octave numbers change at C, not at A.
  static constexpr std::array<int, 7> kFromC{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kFromC[static_cast<std::size_t>(letter - 'A')];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  // Exactly one octave digit must be left. For "C#" the index has moved to 2, so the length test
  // fails before name[2] could be read.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) {
    return std::nullopt;
  }
  const int octave = name[at] - '0';
  // A sits 9 semitones above C, so taking 9 away puts A4 at 0. C5 gives 12 * 1 + 0 - 9 = 3, and
  // Bb3 gives -12 + 10 - 9 = -11.
  return static_cast<float>(12 * (octave - 4) + semitone - 9);
}

/// The notes of a tune, and whether it was all understood.
struct Tune {
  std::vector<TuneNote> notes;
  float beats = 0;
  bool wellFormed = true;
};

// Reads left to right, placing each note at the total length of those before it, rests included. A
// word that cannot be read clears wellFormed and is dropped without taking up time, so later notes
// move earlier.
Tune ReadTune(std::string_view text) {
  Tune tune;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '|')) ++at;
    const std::size_t end = std::min(text.find_first_of(" |", at), text.size());
    if (end == at) break;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    const std::size_t colon = word.find(':');
    const float beats = colon == std::string_view::npos
                            ? 0
                            : std::strtof(std::string(word.substr(colon + 1)).c_str(), nullptr);
    const std::string_view what = word.substr(0, colon);
    const bool rest = what == "-";
    const std::optional<float> pitch = rest ? 0.0f : PitchOf(what);
    // Written as !(beats > 0) so that a NaN length is refused as well as zero and negative ones.
    if (!pitch || !(beats > 0)) {
      tune.wellFormed = false;
      continue;
    }
    tune.notes.push_back({tune.beats, beats, *pitch, rest});
    tune.beats += beats;
  }
  return tune;
}

// Adds one bar. Both barStart and beat are in seconds, beat being the length of one beat.
void AddAccompaniment(Mix& mix, const Piece& piece, const Section& section, const Chord& chord,
                      float barStart, float beat) {
  const float bar = kBeatsPerBar * beat;
  if (section.pad > 0) {
    for (const float tone : chord.tones) {
      mix.Add(Note{.start = barStart,
                   .length = bar,
                   .frequency = Pitch(tone),
                   .amplitude = section.pad,
                   .attack = 0.25f * bar,
                   .decay = 0.4f,
                   .release = 0.3f * bar,
                   .wave = Wave::kTriangle,
                   .vibrato = 0.08f});
    }
  }
  for (int b = 0; b < kBeatsPerBar; ++b) {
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
                 .wave = piece.bassWave});
    // With arpeggioPerBeat at 0 the loop body never runs, so the division by it below is never
    // reached.
    for (int n = 0; n < section.arpeggioPerBeat; ++n) {
      const float step = beat / static_cast<float>(section.arpeggioPerBeat);
      const auto index = static_cast<std::size_t>(b * section.arpeggioPerBeat + n);
      // The index counts through the whole bar, taking the three tones in stored order and then
      // again an octave up. At 2 notes a beat the bar's 8 notes are tones 0 1 2, then 0 1 2
      // raised, then 0 1; the next bar starts again at 0.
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
    // A falling thump on the beat and a short hiss half a beat later. The hiss seed depends on the
    // beat alone, so each bar repeats the same four.
    if (section.drums > 0) {
      mix.Add(Note{.start = at,
                   .length = 0.16f,
                   .frequency = 130,
                   .endFrequency = 45,
                   .amplitude = 0.7f * section.drums,
                   .attack = 0.002f,
                   .decay = 18,
                   .release = 0.03f});
      mix.Add(Noise{.start = at + 0.5f * beat,
                    .length = 0.06f,
                    .amplitude = 0.18f * section.drums,
                    .attack = 0.001f,
                    .decay = 60,
                    .cutoff = 9000,
                    .seed = static_cast<std::uint32_t>(17 + b)});
    }
  }
}

// Rests need no note, since the start times already count them. Each note sounds for 92% of its
// length, leaving a gap that keeps repeated pitches apart.
void AddTune(Mix& mix, const Piece& piece, const Tune& tune, float sectionStart, float beat) {
  for (const TuneNote& note : tune.notes) {
    if (note.rest) continue;
    mix.Add(Note{.start = sectionStart + note.beat * beat,
                 .length = 0.92f * note.beats * beat,
                 .frequency = Pitch(note.pitch),
                 .amplitude = 0.24f,
                 .attack = 0.01f,
                 .decay = 2.2f,
                 .release = 0.06f,
                 .wave = piece.tuneWave,
                 .vibrato = piece.tuneVibrato});
  }
}

// Adds up bars in playing order, so a repeated section counts each time. Calm() plays 6 sections
// of 4 bars: 24 * 4 = 96 beats, at 84 a minute about 68.6 seconds.
[[nodiscard]] float SecondsOf(const Piece& piece) {
  float bars = 0;
  for (const int section : piece.order) {
    bars += static_cast<float>(piece.sections[static_cast<std::size_t>(section)].bars.size());
  }
  return bars * kBeatsPerBar * 60 / piece.beatsPerMinute;
}

// The start moves on by the bars of each section, not by its tune's length, so a tune that ran
// over would overlap the next section rather than delay it. The mix is sized by SecondsOf, which
// must count the same bars as this loop.
[[nodiscard]] ClipRef Play(const Piece& piece) {
  const float beat = 60 / piece.beatsPerMinute;
  Mix mix(SecondsOf(piece));
  float start = 0;
  for (const int index : piece.order) {
    const Section& section = piece.sections[static_cast<std::size_t>(index)];
    for (std::size_t bar = 0; bar < section.bars.size(); ++bar) {
      AddAccompaniment(mix, piece, section, section.bars[bar],
                       start + kBeatsPerBar * beat * static_cast<float>(bar), beat);
    }
    AddTune(mix, piece, ReadTune(section.tune), start, beat);
    start += kBeatsPerBar * beat * static_cast<float>(section.bars.size());
  }
  return mix.FinishStreamed(piece.name, piece.gain);
}

[[nodiscard]] MusicForm FormOf(const Piece& piece) {
  MusicForm form;
  for (const int index : piece.order) {
    const Section& section = piece.sections[static_cast<std::size_t>(index)];
    form.sections.emplace_back(section.name);
    const Tune tune = ReadTune(section.tune);
    const float barBeats = kBeatsPerBar * static_cast<float>(section.bars.size());
    // An exact float comparison works because the tunes use whole and half beats, which add up
    // without rounding. A section with no tune notes passes. The song in Calm() ends on a one-beat
    // rest; without it the count would be 15 against 16.
    if (!tune.wellFormed || (!tune.notes.empty() && tune.beats != barBeats)) {
      form.tunesFitTheirBars = false;
    }
  }
  form.seconds = SecondsOf(piece);
  return form;
}

// Semitones from A4 of the chords' roots.
constexpr float kD2 = -31, kE2 = -29, kF2 = -28, kG2 = -26, kA2 = -24, kC3 = -21, kD3 = -19;
// And of the chord tones.
constexpr float kA3 = -12, kB3 = -10, kC4 = -9, kD4 = -7, kE4 = -5, kF4 = -4, kGs4 = -1, kG4 = -2,
                kA4 = 0, kB4 = 2;

// Tones stand in the order the arpeggio plays them, so chords with the same notes can differ: this
// one climbs E4 G4 C5, kCLow climbs C4 E4 G4.
constexpr Chord kC{kC3, {kE4, kG4, kC4 + 12}};
constexpr Chord kCLow{kC3, {kC4, kE4, kG4}};
constexpr Chord kAm{kA2, {kA3, kC4, kE4}};
constexpr Chord kF{kF2, {kF4, kA4, kC4}};
constexpr Chord kFHigh{kF2, {kF4, kA4, kC4 + 12}};
constexpr Chord kG{kG2, {kG4, kB3, kD4}};
constexpr Chord kGHigh{kG2, {kB3, kD4, kG4}};
constexpr Chord kEm{kE2, {kE4, kG4, kB4}};
constexpr Chord kE{kE2, {kE4, kGs4, kB4}};
constexpr Chord kDm{kD3, {kD4, kF4, kA4}};
constexpr Chord kDmLow{kD2, {kD4, kF4, kA4}};

// The theme opens, returns and closes the loop. The bridge's 3 arpeggio notes a beat give 12 a
// bar, exactly two rounds of the six-note pattern.
Piece Calm() {
  return Piece{
      .name = "music_calm",
      .beatsPerMinute = 84,
      .bassWave = Wave::kSine,
      .tuneWave = Wave::kSine,
      .tuneVibrato = 0.12f,
      .gain = 0.41f,
      .sections = {{.name = "theme",
                    .bars = {kC, kAm, kF, kG},
                    .arpeggioPerBeat = 2,
                    .drums = 0,
                    .pad = 0.12f},
                   {.name = "song",
                    .bars = {kF, kG, kC, kAm},
                    .arpeggioPerBeat = 2,
                    .drums = 0,
                    .pad = 0.08f,
                    .tune = "A4:1 C5:1 F5:1.5 E5:0.5 | D5:2 B4:1 G4:1 | C5:1 E5:1 G5:1.5 E5:0.5 | "
                            "A4:3 -:1"},
                   {.name = "bridge",
                    .bars = {kDm, kG, kEm, kAm},
                    .arpeggioPerBeat = 3,
                    .drums = 0,
                    .pad = 0.1f,
                    .tune = "F5:1 E5:1 D5:2 | D5:1 C5:1 B4:2 | B4:1 A4:1 G4:1 B4:1 | A4:4"}},
      .order = {0, 1, 0, 2, 1, 0}};
}

// At 4 arpeggio notes a beat a bar has 16, so the six-note pattern is cut off after 4 notes of its
// third round.
Piece Endless() {
  return Piece{
      .name = "music_endless",
      .beatsPerMinute = 126,
      .bassWave = Wave::kSoftSquare,
      .tuneWave = Wave::kSoftSquare,
      .tuneVibrato = 0,
      .gain = 0.32f,
      .sections = {{.name = "drive",
                    .bars = {kAm, kF, kCLow, kG},
                    .arpeggioPerBeat = 4,
                    .drums = 1,
                    .pad = 0},
                   {.name = "riff",
                    .bars = {kAm, kF, kCLow, kG},
                    .arpeggioPerBeat = 2,
                    .drums = 1,
                    .pad = 0,
                    .tune =
                        "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:1 E5:1 | F5:0.5 E5:0.5 C5:1 A4:1 C5:1 | "
                        "E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1 | D5:1 B4:1 G4:1 B4:1"},
                   {.name = "climb",
                    .bars = {kF, kG, kAm, kE},
                    .arpeggioPerBeat = 4,
                    .drums = 1,
                    .pad = 0.05f,
                    .tune =
                        "A5:1 G5:1 F5:1 E5:1 | D5:1 E5:1 G5:2 | A5:2 E5:1 C5:1 | B4:1 D5:1 E5:2"},
                   {.name = "break",
                    .bars = {kDmLow, kAm, kF, kE},
                    .arpeggioPerBeat = 2,
                    .drums = 0,
                    .pad = 0.1f}},
      .order = {0, 1, 0, 2, 3, 1, 2, 0}};
}

// The second section thins the arpeggio to one note a beat: three chord tones, then the first an
// octave up.
Piece Puzzle() {
  return Piece{
      .name = "music_puzzle",
      .beatsPerMinute = 108,
      .bassWave = Wave::kTriangle,
      .tuneWave = Wave::kTriangle,
      .tuneVibrato = 0.05f,
      .gain = 0.32f,
      .sections = {{.name = "hop",
                    .bars = {kCLow, kGHigh, kAm, kFHigh},
                    .arpeggioPerBeat = 3,
                    .drums = 0.6f,
                    .pad = 0.05f},
                   {.name = "tune",
                    .bars = {kCLow, kGHigh, kAm, kFHigh},
                    .arpeggioPerBeat = 1,
                    .drums = 0.6f,
                    .pad = 0.05f,
                    .tune =
                        "E5:0.5 G5:0.5 E5:0.5 C5:0.5 D5:1 E5:1 | D5:0.5 B4:0.5 G4:1 B4:1 D5:1 | "
                        "C5:0.5 E5:0.5 A5:1 G5:1 E5:1 | F5:1 E5:0.5 D5:0.5 C5:2"},
                   {.name = "skip",
                    .bars = {kF, kG, kEm, kAm},
                    .arpeggioPerBeat = 2,
                    .drums = 0.4f,
                    .pad = 0.07f,
                    .tune = "A5:1 F5:1 C5:1 F5:1 | G5:1.5 F5:0.5 E5:1 D5:1 | E5:1 B4:1 G4:1 B4:1 | "
                            "C5:1 E5:1 A5:2"}},
      .order = {0, 1, 0, 2, 1, 2, 0, 1}};
}

}  // namespace

ClipRef CalmLoop() { return Play(Calm()); }
ClipRef EndlessLoop() { return Play(Endless()); }
ClipRef PuzzleLoop() { return Play(Puzzle()); }

MusicForm CalmForm() { return FormOf(Calm()); }
MusicForm EndlessForm() { return FormOf(Endless()); }
MusicForm PuzzleForm() { return FormOf(Puzzle()); }

const MusicLoops& SharedMusic() {
  static const MusicLoops loops{
      .calm = CalmLoop(), .endless = EndlessLoop(), .puzzle = PuzzleLoop()};
  return loops;
}

}  // namespace nestfall::sound
