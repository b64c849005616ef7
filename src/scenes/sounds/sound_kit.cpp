/*
 * Builds the game's sound effects from layered notes and noise bursts, with no recordings. Each
 * builder sizes a Mix in seconds, adds layers that may overlap, then gives Finish the clip's name
 * and level. SoundKit::Synthesise runs the builders and fills a kit, Shared keeps one kit for
 * reuse, and AllClips lists the clips. The layers all end within the length given to their Mix, so
 * a layer that is moved or stretched has to be checked against it.
 */
#include "scenes/sounds/sound_kit.h"

#include <string>

#include "scenes/sounds/synth.h"

namespace nestfall {

namespace {

using sound::Mix;
using sound::Noise;
using sound::Note;
using sound::Pitch;
using sound::Wave;

// Semitones from A4 of the notes the tunes use.
constexpr float kG3 = -14, kC4 = -9, kE4 = -5, kG4 = -2, kC5 = 3, kE5 = 7, kG5 = 10, kC6 = 15,
                kE6 = 19;

// A thud falling from 330 to 180, a fainter triangle tone above it for about the first half, and a
// tick of noise for the contact.
[[nodiscard]] ClipRef EggLand() {
  Mix mix(0.12f);
  mix.Add(Note{.length = 0.11f,
               .frequency = 330,
               .endFrequency = 180,
               .amplitude = 0.6f,
               .attack = 0.002f,
               .decay = 40});
  mix.Add(Note{.length = 0.06f,
               .frequency = 880,
               .endFrequency = 600,
               .amplitude = 0.12f,
               .attack = 0.002f,
               .decay = 70,
               .wave = Wave::kTriangle});
  mix.Add(Noise{.length = 0.03f, .amplitude = 0.25f, .decay = 120, .cutoff = 2500, .seed = 3});
  return mix.Finish("egg_land", 0.45f);
}

// The tones all glide upwards, the opposite of EggLand. The third starts at 0.05 while the first
// two, lasting 0.09 and 0.07, still sound, so the burst has a second pop without a gap.
[[nodiscard]] ClipRef EggBurst() {
  Mix mix(0.18f);
  mix.Add(Note{.length = 0.09f,
               .frequency = 600,
               .endFrequency = 1500,
               .amplitude = 0.6f,
               .attack = 0.001f,
               .decay = 30});
  mix.Add(Note{.length = 0.07f,
               .frequency = 1200,
               .endFrequency = 2600,
               .amplitude = 0.25f,
               .attack = 0.001f,
               .decay = 45});
  mix.Add(Note{.start = 0.05f,
               .length = 0.08f,
               .frequency = 900,
               .endFrequency = 1900,
               .amplitude = 0.3f,
               .attack = 0.001f,
               .decay = 45});
  mix.Add(Noise{.length = 0.04f, .amplitude = 0.35f, .decay = 90, .cutoff = 7000, .seed = 5});
  return mix.Finish("egg_burst", 0.6f);
}

// The long tone and long noise carry the rumble for 1.25 seconds, while the shorter tone and the
// brighter 0.15-second noise make the opening crack.
[[nodiscard]] ClipRef GrenadeBlast() {
  Mix mix(1.3f);
  mix.Add(Note{.length = 1.25f,
               .frequency = 90,
               .endFrequency = 32,
               .amplitude = 0.9f,
               .attack = 0.004f,
               .decay = 3,
               .release = 0.2f});
  mix.Add(Note{.length = 0.5f,
               .frequency = 180,
               .endFrequency = 60,
               .amplitude = 0.3f,
               .attack = 0.004f,
               .decay = 6,
               .release = 0.1f});
  mix.Add(Noise{.length = 1.25f,
                .amplitude = 0.8f,
                .attack = 0.003f,
                .decay = 3.2f,
                .cutoff = 900,
                .seed = 7});
  mix.Add(Noise{.length = 0.15f,
                .amplitude = 0.5f,
                .attack = 0.001f,
                .decay = 25,
                .cutoff = 5000,
                .seed = 11});
  // Comes after the last Add so that it shapes the four layers together, whose amplitudes sum to
  // 2.5, and before Finish sets the level.
  mix.Saturate(1.6f);
  return mix.Finish("grenade_blast", 0.85f);
}

// Three falling notes at 0, 0.3 and 0.6 seconds, each doubled an octave below, lead to a long low
// G at 0.9. Each short note lasts 0.28, leaving 0.02 of space before the next.
[[nodiscard]] ClipRef GameOver() {
  Mix mix(1.8f);
  const float steps[] = {kG4, kE4, kC4};
  for (int i = 0; i < 3; ++i) {
    const float start = 0.3f * static_cast<float>(i);
    mix.Add(Note{.start = start,
                 .length = 0.28f,
                 .frequency = Pitch(steps[i]),
                 .amplitude = 0.5f,
                 .attack = 0.01f,
                 .decay = 2,
                 .release = 0.06f,
                 .wave = Wave::kTriangle});
    mix.Add(Note{.start = start,
                 .length = 0.28f,
                 .frequency = Pitch(steps[i] - 12),
                 .amplitude = 0.2f,
                 .attack = 0.01f,
                 .decay = 2,
                 .release = 0.06f});
  }
  // The end is a factor on the frequency, not a step in semitones: 0.97 sags by about half a
  // semitone.
  mix.Add(Note{.start = 0.9f,
               .length = 0.85f,
               .frequency = Pitch(kG3),
               .endFrequency = Pitch(kG3) * 0.97f,
               .amplitude = 0.55f,
               .attack = 0.02f,
               .decay = 1.5f,
               .release = 0.3f,
               .wave = Wave::kTriangle,
               .vibrato = 0.25f});
  mix.Add(Note{.start = 0.9f,
               .length = 0.85f,
               .frequency = Pitch(kG3 - 12),
               .amplitude = 0.25f,
               .attack = 0.02f,
               .decay = 1.5f,
               .release = 0.3f});
  return mix.Finish("game_over", 0.7f);
}

// Level 1 is a plain rising triad; each level starts two semitones higher, and adds an octave
// layer, a fourth note and a shimmer as it climbs.
[[nodiscard]] ClipRef Combo(int level) {
  // Levels count from 1. Level 1 has its root on C5 (3), level 4 on 3 + 2 * 3 = 9, which is F#5.
  const float root = kC5 + 2.0f * static_cast<float>(level - 1);
  // Runs from 0 at level 1 to 1 at level 7, and scales only the octave layer below.
  const float richness = static_cast<float>(level - 1) / 6.0f;
  const float length = 0.36f + 0.04f * static_cast<float>(level);
  Mix mix(length);
  // Semitones above the root: a major triad, with the octave as a fourth note from level 4.
  std::vector<float> steps{0, 4, 7};
  if (level >= 4) steps.push_back(12);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const float start = 0.06f * static_cast<float>(i);
    // Later notes are shorter, so the arpeggio starts staggered but ends together. At level 4 the
    // length is 0.52; the fourth note starts at 0.18 and lasts 0.34.
    const float noteLength = length - start;
    const float frequency = Pitch(root + steps[i]);
    mix.Add(Note{.start = start,
                 .length = noteLength,
                 .frequency = frequency,
                 .amplitude = 0.45f,
                 .attack = 0.004f,
                 .decay = 9,
                 .release = 0.05f,
                 .wave = Wave::kTriangle});
    // Doubling the frequency gives the octave. Its amplitude grows from 0.075 at level 2 to 0.2 at
    // level 7.
    if (level >= 2) {
      mix.Add(Note{.start = start,
                   .length = noteLength,
                   .frequency = frequency * 2,
                   .amplitude = 0.15f * richness + 0.05f,
                   .attack = 0.004f,
                   .decay = 12,
                   .release = 0.05f});
    }
    if (level >= 5) {
      mix.Add(Note{.start = start,
                   .length = noteLength,
                   .frequency = frequency * 3,
                   .amplitude = 0.08f,
                   .attack = 0.004f,
                   .decay = 16,
                   .release = 0.05f});
    }
  }
  // The name carries the level, and the level figure for Finish rises with it: 0.58 at level 1,
  // 0.64 at level 3.
  return mix.Finish("combo_" + std::to_string(level), 0.55f + 0.03f * static_cast<float>(level));
}

// Everything here is over in 0.035 seconds. The half-millisecond attacks keep the front sharp; a
// slower one would use up much of a sound this short.
[[nodiscard]] ClipRef Click() {
  Mix mix(0.04f);
  mix.Add(Note{.length = 0.035f,
               .frequency = 2200,
               .endFrequency = 1400,
               .amplitude = 0.5f,
               .attack = 0.0005f,
               .decay = 150,
               .release = 0.005f});
  mix.Add(Noise{.length = 0.012f,
                .amplitude = 0.2f,
                .attack = 0.0005f,
                .decay = 300,
                .cutoff = 8000,
                .seed = 13});
  return mix.Finish("click", 0.4f);
}

// A bell-like ring made from four partials on E6. The ratios 2.76 and 5.4 are not whole numbers,
// which gives a struck-metal colour, and the higher a partial is, the quieter it is and the larger
// its decay value.
[[nodiscard]] ClipRef StarHit() {
  Mix mix(0.7f);
  struct Partial {
    float ratio, amplitude, decay;
  };
  for (const Partial p : {Partial{1, 0.5f, 5}, Partial{2, 0.25f, 7}, Partial{2.76f, 0.15f, 9},
                          Partial{5.4f, 0.08f, 14}}) {
    mix.Add(Note{.length = 0.68f,
                 .frequency = Pitch(kE6) * p.ratio,
                 .amplitude = p.amplitude,
                 .attack = 0.002f,
                 .decay = p.decay,
                 .release = 0.1f});
  }
  mix.Add(Note{.length = 0.1f,
               .frequency = 2000,
               .endFrequency = 4000,
               .amplitude = 0.05f,
               .attack = 0.002f,
               .decay = 20});
  return mix.Finish("star_hit", 0.55f);
}

// Three rising notes 0.12 seconds apart lead to C6 at 0.36, the next step of the same count. Each
// lasts 0.18, so neighbours overlap by 0.06 and the run sounds joined.
[[nodiscard]] ClipRef LevelClear() {
  Mix mix(1.5f);
  const float melody[] = {kC5, kE5, kG5};
  for (int i = 0; i < 3; ++i) {
    mix.Add(Note{.start = 0.12f * static_cast<float>(i),
                 .length = 0.18f,
                 .frequency = Pitch(melody[i]),
                 .amplitude = 0.35f,
                 .attack = 0.005f,
                 .decay = 4,
                 .release = 0.04f,
                 .wave = Wave::kSoftSquare});
  }
  mix.Add(Note{.start = 0.36f,
               .length = 1.1f,
               .frequency = Pitch(kC6),
               .amplitude = 0.4f,
               .attack = 0.005f,
               .decay = 2.5f,
               .release = 0.3f,
               .wave = Wave::kSoftSquare,
               .vibrato = 0.1f});
  // The chord shares the held C6's start and length, so they end together at 1.46 of the 1.5
  // seconds.
  for (const float chord : {kC5, kE5, kG5}) {
    mix.Add(Note{.start = 0.36f,
                 .length = 1.1f,
                 .frequency = Pitch(chord),
                 .amplitude = 0.18f,
                 .attack = 0.01f,
                 .decay = 2,
                 .release = 0.3f,
                 .wave = Wave::kTriangle});
  }
  mix.Add(Note{.start = 0.36f,
               .length = 0.8f,
               .frequency = Pitch(kE6 + 12),
               .amplitude = 0.08f,
               .attack = 0.002f,
               .decay = 6,
               .release = 0.2f});
  return mix.Finish("level_clear", 0.65f);
}

// A puff of noise over a tone that rises exactly one octave, 260 to 520. The noise has the slower
// attack, so the tone peaks first.
[[nodiscard]] ClipRef Shoot() {
  Mix mix(0.16f);
  mix.Add(Noise{.length = 0.15f,
                .amplitude = 0.5f,
                .attack = 0.01f,
                .decay = 22,
                .cutoff = 3000,
                .seed = 19});
  mix.Add(Note{.length = 0.12f,
               .frequency = 260,
               .endFrequency = 520,
               .amplitude = 0.35f,
               .attack = 0.004f,
               .decay = 25,
               .wave = Wave::kTriangle});
  return mix.Finish("shoot", 0.4f);
}

[[nodiscard]] ClipRef WallBounce() {
  Mix mix(0.08f);
  mix.Add(Note{.length = 0.07f,
               .frequency = 720,
               .endFrequency = 520,
               .amplitude = 0.5f,
               .attack = 0.001f,
               .decay = 70,
               .wave = Wave::kTriangle});
  mix.Add(Noise{.length = 0.02f, .amplitude = 0.2f, .decay = 200, .cutoff = 6000, .seed = 23});
  return mix.Finish("wall_bounce", 0.35f);
}

// Two tones in turn, E5 on even steps and C5 on odd: E C E C. Steps are 0.22 apart and last 0.2,
// so short gaps keep the pulses separate, and the last ends at 0.86 of 0.9.
[[nodiscard]] ClipRef DangerAlarm() {
  Mix mix(0.9f);
  for (int i = 0; i < 4; ++i) {
    mix.Add(Note{.start = 0.22f * static_cast<float>(i),
                 .length = 0.2f,
                 .frequency = Pitch(i % 2 == 0 ? kE5 : kC5),
                 .amplitude = 0.4f,
                 .attack = 0.005f,
                 .decay = 3,
                 .release = 0.03f,
                 .wave = Wave::kSoftSquare});
  }
  return mix.Finish("danger_alarm", 0.5f);
}

// Four quick notes 0.11 seconds apart climb to a chord at 4 * 0.11 = 0.44, where a fifth note
// would fall. Changing the spacing means moving the chord and the high E that start there.
[[nodiscard]] ClipRef NewBest() {
  Mix mix(1.6f);
  const float fanfare[] = {kG4, kC5, kE5, kG5};
  for (int i = 0; i < 4; ++i) {
    mix.Add(Note{.start = 0.11f * static_cast<float>(i),
                 .length = 0.16f,
                 .frequency = Pitch(fanfare[i]),
                 .amplitude = 0.35f,
                 .attack = 0.004f,
                 .decay = 4,
                 .release = 0.03f,
                 .wave = Wave::kSoftSquare});
  }
  for (const float chord : {kC5, kE5, kG5, kC6}) {
    mix.Add(Note{.start = 0.44f,
                 .length = 1.1f,
                 .frequency = Pitch(chord),
                 .amplitude = 0.2f,
                 .attack = 0.01f,
                 .decay = 2,
                 .release = 0.35f,
                 .wave = Wave::kTriangle,
                 .vibrato = 0.12f});
  }
  mix.Add(Note{.start = 0.44f,
               .length = 0.9f,
               .frequency = Pitch(kE6 + 12),
               .amplitude = 0.07f,
               .attack = 0.002f,
               .decay = 5,
               .release = 0.2f});
  return mix.Finish("new_best", 0.65f);
}

// A whistle that falls away as the eggs drop, and a soft knock as they land below.
[[nodiscard]] ClipRef EggDrop() {
  Mix mix(0.42f);
  mix.Add(Note{.length = 0.26f,
               .frequency = 1100,
               .endFrequency = 330,
               .amplitude = 0.4f,
               .attack = 0.01f,
               .decay = 6,
               .release = 0.05f});
  mix.Add(Note{.length = 0.22f,
               .frequency = 2200,
               .endFrequency = 660,
               .amplitude = 0.1f,
               .attack = 0.01f,
               .decay = 9,
               .release = 0.05f,
               .wave = Wave::kTriangle});
  // The whistle stops at 0.26 and the knock starts at 0.3, so a moment of silence divides the fall
  // from the landing.
  mix.Add(Note{.start = 0.3f,
               .length = 0.1f,
               .frequency = 240,
               .endFrequency = 140,
               .amplitude = 0.5f,
               .attack = 0.002f,
               .decay = 45,
               .wave = Wave::kTriangle});
  mix.Add(Noise{
      .start = 0.3f, .length = 0.03f, .amplitude = 0.2f, .decay = 150, .cutoff = 2500, .seed = 29});
  return mix.Finish("egg_drop", 0.45f);
}

// Each note starts 0.07 later than the one before and is 0.07 shorter, so the three pile up and
// stop together at 0.6. The third starts at 0.14 and lasts 0.46.
[[nodiscard]] ClipRef LevelUnlock() {
  Mix mix(0.75f);
  const float steps[] = {kG5, kC6, kE6};
  for (int i = 0; i < 3; ++i) {
    mix.Add(Note{.start = 0.07f * static_cast<float>(i),
                 .length = 0.6f - 0.07f * static_cast<float>(i),
                 .frequency = Pitch(steps[i]),
                 .amplitude = 0.35f,
                 .attack = 0.003f,
                 .decay = 6,
                 .release = 0.08f});
  }
  mix.Add(Note{.length = 0.1f,
               .frequency = 1500,
               .endFrequency = 3200,
               .amplitude = 0.08f,
               .attack = 0.002f,
               .decay = 18,
               .wave = Wave::kTriangle});
  mix.Add(Noise{.start = 0.02f,
                .length = 0.25f,
                .amplitude = 0.06f,
                .decay = 12,
                .cutoff = 9000,
                .seed = 31});
  return mix.Finish("level_unlock", 0.5f);
}

// Two equal low knocks 0.1 seconds apart, each 0.08 long so that they do not run together. The
// noise seed changes with the knock, 37 then 38.
[[nodiscard]] ClipRef LockedTap() {
  Mix mix(0.22f);
  for (int i = 0; i < 2; ++i) {
    const float start = 0.1f * static_cast<float>(i);
    mix.Add(Note{.start = start,
                 .length = 0.08f,
                 .frequency = 190,
                 .endFrequency = 120,
                 .amplitude = 0.55f,
                 .attack = 0.002f,
                 .decay = 40,
                 .wave = Wave::kTriangle});
    mix.Add(Noise{.start = start,
                  .length = 0.03f,
                  .amplitude = 0.18f,
                  .decay = 120,
                  .cutoff = 1800,
                  .seed = static_cast<std::uint32_t>(37 + i)});
  }
  return mix.Finish("locked_tap", 0.45f);
}

// Two glides of equal length between 520 and 880 cross in opposite directions, the second starting
// 0.02 later.
[[nodiscard]] ClipRef Swap() {
  Mix mix(0.2f);
  mix.Add(Note{.length = 0.16f,
               .frequency = 520,
               .endFrequency = 880,
               .amplitude = 0.35f,
               .attack = 0.005f,
               .decay = 12,
               .release = 0.03f,
               .wave = Wave::kTriangle});
  mix.Add(Note{.start = 0.02f,
               .length = 0.16f,
               .frequency = 880,
               .endFrequency = 520,
               .amplitude = 0.3f,
               .attack = 0.005f,
               .decay = 12,
               .release = 0.03f,
               .wave = Wave::kTriangle});
  mix.Add(Noise{.length = 0.12f,
                .amplitude = 0.12f,
                .attack = 0.01f,
                .decay = 25,
                .cutoff = 5000,
                .seed = 41});
  return mix.Finish("swap", 0.4f);
}

// The pop is over by 0.08 seconds, which is when the first sparkle starts.
[[nodiscard]] ClipRef Confetti() {
  Mix mix(1.1f);
  mix.Add(Noise{.length = 0.06f,
                .amplitude = 0.5f,
                .attack = 0.001f,
                .decay = 70,
                .cutoff = 6000,
                .seed = 43});
  mix.Add(Note{.length = 0.08f,
               .frequency = 300,
               .endFrequency = 120,
               .amplitude = 0.4f,
               .attack = 0.001f,
               .decay = 35});
  // Sparkles: short high pings scattered after the pop.
  const float pings[] = {kE6 + 12, kC6 + 12, kG5 + 12, kE6, kC6 + 12, kG5 + 12, kE6 + 12};
  // The count must match the pings array. Sparkles come every 0.11 seconds and last 0.18, so each
  // overlaps the next; the last starts at 0.08 + 0.66 = 0.74 and ends at 0.92.
  for (int i = 0; i < 7; ++i) {
    mix.Add(Note{.start = 0.08f + 0.11f * static_cast<float>(i),
                 .length = 0.18f,
                 .frequency = Pitch(pings[i]),
                 .amplitude = 0.12f,
                 .attack = 0.002f,
                 .decay = 22,
                 .release = 0.04f});
  }
  return mix.Finish("confetti", 0.5f);
}

}  // namespace

// Builds the clips again on each call; Shared is what keeps a kit for reuse. A new clip needs a
// line here and a place in AllClips.
SoundKit SoundKit::Synthesise() {
  SoundKit kit;
  kit.eggLand = EggLand();
  kit.eggBurst = EggBurst();
  kit.grenadeBlast = GrenadeBlast();
  kit.gameOver = GameOver();
  for (int level = 1; level <= kComboLevels; ++level) {
    // Slots count from 0 and levels from 1, so level 1 is stored in slot 0.
    kit.combo[static_cast<std::size_t>(level - 1)] = Combo(level);
  }
  kit.click = Click();
  kit.starHit = StarHit();
  kit.levelClear = LevelClear();
  kit.shoot = Shoot();
  kit.wallBounce = WallBounce();
  kit.dangerAlarm = DangerAlarm();
  kit.newBest = NewBest();
  kit.eggDrop = EggDrop();
  kit.levelUnlock = LevelUnlock();
  kit.lockedTap = LockedTap();
  kit.swap = Swap();
  kit.confetti = Confetti();
  return kit;
}

// The static kit is built on the first call only, even when threads call at once, and later calls
// return the same object.
const SoundKit& SoundKit::Shared() {
  static const SoundKit kit = Synthesise();
  return kit;
}

// Returns the clips in the order Synthesise makes them, with the combos by level after the first
// four.
std::vector<ClipRef> SoundKit::AllClips() const {
  std::vector<ClipRef> all{eggLand, eggBurst, grenadeBlast, gameOver};
  all.insert(all.end(), combo.begin(), combo.end());
  for (const ClipRef& clip : {click, starHit, levelClear, shoot, wallBounce, dangerAlarm, newBest,
                              eggDrop, levelUnlock, lockedTap, swap, confetti}) {
    all.push_back(clip);
  }
  return all;
}

}  // namespace nestfall
