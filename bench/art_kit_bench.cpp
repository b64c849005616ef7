#include <benchmark/benchmark.h>

#include <cstddef>

#include "scenes/art/art_kit.h"
#include "scenes/sounds/music.h"
#include "scenes/sounds/sound_kit.h"

namespace {

// The pictures and sounds are made at start-up; together they should stay well under the
// 150 ms a player would notice before the first frame.
void BM_PaintArtKit(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const nestfall::ArtKit kit = nestfall::ArtKit::Paint();
    bytes = 0;
    for (const auto& picture : kit.AllPictures()) bytes += picture->rgba.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pictures_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PaintArtKit)->Unit(benchmark::kMillisecond);

void BM_SynthesiseSoundKit(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const nestfall::SoundKit kit = nestfall::SoundKit::Synthesise();
    bytes = 0;
    for (const auto& clip : {kit.eggLand, kit.eggBurst, kit.grenadeBlast, kit.gameOver, kit.click,
                             kit.starHit, kit.levelClear}) {
      bytes += clip->samples.size() * sizeof(clip->samples[0]);
    }
    for (const auto& clip : kit.combo) bytes += clip->samples.size() * sizeof(clip->samples[0]);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["clips_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SynthesiseSoundKit)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(nestfall::sound::CalmLoop());
    benchmark::DoNotOptimize(nestfall::sound::EndlessLoop());
    benchmark::DoNotOptimize(nestfall::sound::PuzzleLoop());
  }
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

// What the first frame waits for: the music is made on its own thread meanwhile.
void BM_StartUpKits(benchmark::State& state) {
  for (auto _ : state) {
    const nestfall::ArtKit art = nestfall::ArtKit::Paint();
    const nestfall::SoundKit sounds = nestfall::SoundKit::Synthesise();
    benchmark::DoNotOptimize(art.eggs[0]);
    benchmark::DoNotOptimize(sounds.click);
  }
}
BENCHMARK(BM_StartUpKits)->Unit(benchmark::kMillisecond);

}  // namespace
