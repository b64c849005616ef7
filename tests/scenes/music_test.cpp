/*
 * Checks the three music loops of the game as data, without playing them on a device. The clips
 * know their length and form at once, while the samples are made on the first call to samples().
 * The tests therefore look at length and sections first, at loudness and the seam next, and last
 * at streams, which must deliver the same samples in pieces of different sizes.
 */
#include "scenes/sounds/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace nestfall {
namespace {

struct Loop {
  const char* screen;
  ClipRef clip;
  sound::MusicForm form;
};

std::vector<Loop> EveryLoop() {
  return {{"home and map", sound::CalmLoop(), sound::CalmForm()},
          {"endless round", sound::EndlessLoop(), sound::EndlessForm()},
          {"puzzle round", sound::PuzzleLoop(), sound::PuzzleForm()}};
}

TEST(MusicLoopTest, EachScreenLoopsAMinuteOrMoreOfSeveralSections) {
  for (const Loop& loop : EveryLoop()) {
    SCOPED_TRACE(loop.screen);
    ASSERT_TRUE(loop.clip);
    EXPECT_TRUE(loop.clip->streamed());
    EXPECT_GE(loop.clip->seconds(), 60);
    EXPECT_NEAR(loop.clip->seconds(), loop.form.seconds, 0.01f);
    // Repeats fall together in the set: sections A, B, A would count as 2.
    const std::set<std::string_view> different(loop.form.sections.begin(),
                                               loop.form.sections.end());
    EXPECT_GE(different.size(), 2u);
    EXPECT_TRUE(loop.form.tunesFitTheirBars);
    EXPECT_FALSE(loop.clip->samplesMade()) << "nothing is made before it plays";
  }
}

TEST(MusicLoopTest, EachLoopIsCleanAndMeetsItsOwnStart) {
  for (const Loop& loop : EveryLoop()) {
    SCOPED_TRACE(loop.screen);
    const AudioClip::Samples& samples = loop.clip->samples();
    ASSERT_EQ(samples.size(), loop.clip->sampleCount());
    int peak = 0;
    double sum = 0;
    for (const std::int16_t s : samples) {
      // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(int{s}));
      sum += s;
    }
    EXPECT_LT(peak, 32767 * 8 / 10) << "too close to clipping";
    EXPECT_GT(peak, 32767 / 5) << "too quiet";
    EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 50.0) << "DC offset";
    // Where the loop starts over, it is at rest on both sides: no click at the seam.
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_LT(std::abs(samples[i]), peak / 20) << "start, sample " << i;
      EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), peak / 20) << "end, sample " << i;
    }
  }
}

// The card reads a loop in pieces of its own size, across the loop's end: the samples must be
// those of the loop made whole, then the same again from its start.
TEST(MusicLoopTest, AStreamReadInPiecesPlaysTheLoopAndStartsOver) {
  const ClipRef loop = sound::EndlessLoop();
  const AudioClip::Samples& whole = loop->samples();
  const std::unique_ptr<SampleStream> stream = loop->OpenStream(/*loop=*/true);
  ASSERT_TRUE(stream);
  // A loop and a third makes the reading cross the seam once and go on well into the second round.
  const std::size_t wanted = whole.size() + whole.size() / 3;
  std::vector<std::int16_t> heard(wanted);
  constexpr std::size_t kPieces[] = {1, 1024, 4095, 4096, 4097, 777, 100000};
  std::size_t at = 0;
  for (std::size_t i = 0; at < wanted; ++i) {
    // The last piece is shortened so that the reads end exactly at the end of the buffer.
    const std::size_t piece = std::min(kPieces[i % std::size(kPieces)], wanted - at);
    ASSERT_EQ(stream->Read(heard.data() + at, piece), piece) << "a loop always fills its piece";
    at += piece;
  }
  // The value wanted stands for no difference; stopping at the first mismatch gives one index
  // instead of a failure per sample.
  std::size_t firstDifference = wanted;
  for (std::size_t i = 0; i < wanted && firstDifference == wanted; ++i) {
    if (heard[i] != whole[i % whole.size()]) firstDifference = i;
  }
  EXPECT_EQ(firstDifference, wanted) << "of " << whole.size() << " samples a loop";

  const std::unique_ptr<SampleStream> once = loop->OpenStream(/*loop=*/false);
  // Ten samples more than the loop has, so the read must come back short.
  std::vector<std::int16_t> all(whole.size() + 10);
  EXPECT_EQ(once->Read(all.data(), all.size()), whole.size()) << "a stream that does not loop ends";
}

}  // namespace
}  // namespace nestfall
