/*
 * Checks the synthesised sound effects by their samples: length, loudness, quiet edges, when the
 * samples are made, and the pitch of the combo sounds. EveryClip pairs named clips with the bounds
 * on their length, and FundamentalHz measures a pitch from the samples alone. Each test calls
 * Synthesise for its own kit.
 */
#include "scenes/sounds/sound_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace nestfall {
namespace {

struct Expected {
  const char* label;
  ClipRef clip;
  float minSeconds;
  float maxSeconds;
};

std::vector<Expected> EveryClip(const SoundKit& kit) {
  std::vector<Expected> all{
      {"egg land", kit.eggLand, 0.03f, 0.3f},
      {"burst", kit.eggBurst, 0.05f, 0.4f},
      {"grenade", kit.grenadeBlast, 0.5f, 2.0f},
      {"game over", kit.gameOver, 0.8f, 2.5f},
      {"click", kit.click, 0.01f, 0.1f},
      {"star hit", kit.starHit, 0.2f, 1.2f},
      {"level clear", kit.levelClear, 0.6f, 2.5f},
      {"egg drop", kit.eggDrop, 0.2f, 0.6f},
      {"level unlock", kit.levelUnlock, 0.3f, 1.0f},
      {"locked tap", kit.lockedTap, 0.1f, 0.4f},
      {"swap", kit.swap, 0.1f, 0.4f},
      {"confetti", kit.confetti, 0.5f, 1.5f},
  };
  for (int i = 0; i < SoundKit::kComboLevels; ++i) {
    all.push_back({"combo", kit.combo[static_cast<std::size_t>(i)], 0.2f, 1.0f});
  }
  return all;
}

// The period of the strongest pitch in a short window, found by autocorrelation; the first lag
// that comes close to the best one avoids taking an octave below.
float FundamentalHz(const AudioClip& clip, std::size_t from, std::size_t length) {
  const auto& s = clip.samples();
  // At 44100 Hz the lags run from 17 to 441 samples, which covers pitches from about 2594 down to
  // 100 Hz.
  const int minLag = clip.sampleRate / 2500;
  const int maxLag = clip.sampleRate / 100;
  std::vector<double> correlation(static_cast<std::size_t>(maxLag) + 1, 0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag; ++lag) {
    double sum = 0;
    // Reads up to from + length + maxLag samples, which the clip must have: 441 + 1024 + 441 =
    // 1906 for the combo test, about 0.04 seconds. The sum is a double because such products soon
    // overflow an int.
    for (std::size_t i = from; i < from + length; ++i) {
      sum += static_cast<double>(s[i]) * s[i + static_cast<std::size_t>(lag)];
    }
    correlation[static_cast<std::size_t>(lag)] = sum;
    best = std::max(best, sum);
  }
  // Both ends are left out so that each lag has a neighbour on either side to compare with. A 441
  // Hz tone peaks at lags 100, 200 and 300; the first within a tenth of the best is 100, and 44100
  // / 100 gives 441 Hz.
  for (int lag = minLag + 1; lag < maxLag; ++lag) {
    const double c = correlation[static_cast<std::size_t>(lag)];
    if (c > 0.9 * best && c >= correlation[static_cast<std::size_t>(lag) - 1] &&
        c >= correlation[static_cast<std::size_t>(lag) + 1]) {
      return static_cast<float>(clip.sampleRate) / static_cast<float>(lag);
    }
  }
  // No peak found, as in silence, where best stays 0. The combo test then fails, since 0 is never
  // greater than the pitch before it.
  return 0;
}

TEST(SoundKitTest, EveryClipIsCleanShortAndStartsAndEndsAtRest) {
  const SoundKit kit = SoundKit::Synthesise();
  for (const Expected& expected : EveryClip(kit)) {
    SCOPED_TRACE(expected.label);
    ASSERT_TRUE(expected.clip);
    const AudioClip& clip = *expected.clip;
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_GE(clip.seconds(), expected.minSeconds);
    EXPECT_LE(clip.seconds(), expected.maxSeconds);

    int peak = 0;
    double sum = 0;
    for (const std::int16_t s : clip.samples()) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sum += s;
    }
    EXPECT_LT(peak, 32767 * 9 / 10) << "too close to clipping";
    EXPECT_GT(peak, 32767 / 5) << "too quiet";
    EXPECT_LT(std::abs(sum / static_cast<double>(clip.samples().size())), 100.0) << "DC offset";
    // No click at either end: the clip fades in from silence and out to it.
    const std::size_t edge = 8;
    for (std::size_t i = 0; i < edge; ++i) {
      EXPECT_LT(std::abs(clip.samples()[i]), peak / 10) << "start, sample " << i;
      EXPECT_LT(std::abs(clip.samples()[clip.samples().size() - 1 - i]), peak / 10)
          << "end, sample " << i;
    }
  }
}

// A run without a sound device only needs each clip's name and length; the samples come later,
// and a copy of a clip made before them must read the same samples as the clip itself.
TEST(SoundKitTest, ClipsKnowTheirLengthBeforeTheirSamplesAreMade) {
  const SoundKit kit = SoundKit::Synthesise();
  const std::vector<ClipRef> clips = kit.AllClips();
  ASSERT_EQ(clips.size(), 16u + SoundKit::kComboLevels);
  for (const ClipRef& clip : clips) {
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->samplesMade()) << clip->name;
    EXPECT_GT(clip->seconds(), 0) << clip->name;
    // The copy is asked for samples first; that the clip then counts as made shows that the two
    // share one set.
    const AudioClip copy = *clip;
    const AudioClip::Samples& copied = copy.samples();
    EXPECT_TRUE(clip->samplesMade()) << clip->name;
    EXPECT_EQ(copied.size(), clip->sampleCount()) << clip->name;
    EXPECT_EQ(&copied, &clip->samples()) << clip->name << ": made twice";
  }
}

TEST(SoundKitTest, ComboSoundsRiseInPitchWithTheLevel) {
  const SoundKit kit = SoundKit::Synthesise();
  float previous = 0;
  for (int level = 1; level <= SoundKit::kComboLevels; ++level) {
    const AudioClip& clip = *kit.combo[static_cast<std::size_t>(level - 1)];
    const float pitch = FundamentalHz(clip, 441, 1024);
    // A semitone is a rise of about 5.9 percent, so each level has to climb by nearly that much or
    // more.
    EXPECT_GT(pitch, previous * 1.05f) << "combo " << level;
    previous = pitch;
  }
}

}  // namespace
}  // namespace nestfall
