// The level-star record on any stored text: reading never crashes, the record the game writes
// for what it read reads back to the same stars, a record written through the guarded store
// reads back equal, and two records merged (the text split in two) keep every level of both
// with its better count, the stored record's levels first.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/random.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/memory_preference_store.h"
#include "shell/level_star_record.h"
#include "shell/progress_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nestfall;
  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  const ReadLevelStars read = ReadLevelStarRecord(stored);

  const std::string written = WriteLevelStarRecord(read.stars);
  const ReadLevelStars reread = ReadLevelStarRecord(written);
  FUZZ_CHECK(reread.wellFormed);
  FUZZ_CHECK(reread.stars == read.stars);
  FUZZ_CHECK(WriteLevelStarRecord(reread.stars) == written);

  MemoryPreferenceStore store;
  Random random(static_cast<std::uint32_t>(size));
  GuardedPreferences guarded(store, random, "fuzz-device-id-fixedkeytext.18chars");
  guarded.SetCheckKeys({"aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb", "ccccccccccccccccccccc",
                        "dddddddddddddddddddddd"});
  guarded.SetString("list_level_star", stored);
  FUZZ_CHECK(guarded.GetString("list_level_star", "default") == stored);
  guarded.WriteTogether([&] { guarded.SetString("list_level_star", written); });
  FUZZ_CHECK(guarded.GetString("list_level_star", "default") == written);

  const std::string_view first = stored.substr(0, size / 2);
  const std::string_view second = stored.substr(size / 2);
  const LevelStars storedStars = ReadLevelStarRecord(first).stars;
  const LevelStars ourStars = ReadLevelStarRecord(second).stars;
  const LevelStars merged = ReadLevelStarRecord(MergedLevelStarRecord(first, second)).stars;
  const auto countOf = [](const LevelStars& stars, int level) -> std::optional<int> {
    for (const auto& [known, count] : stars) {
      if (known == level) return count;
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const auto [level, count] = merged[i];
    const auto a = countOf(storedStars, level);
    const auto b = countOf(ourStars, level);
    FUZZ_CHECK(a || b);
    FUZZ_CHECK(count == (a && b ? std::max(*a, *b) : a ? *a : *b));
    if (i < storedStars.size()) FUZZ_CHECK(storedStars[i].first == level);
  }
  for (const auto& [level, count] : ourStars) FUZZ_CHECK(countOf(merged, level).has_value());
  FUZZ_CHECK(merged.size() >= storedStars.size());
  // Merging what is already stored changes nothing.
  FUZZ_CHECK(MergedLevelStarRecord(written, written) == written);
  guarded.SetString("list_level_star", second, MergedLevelStarRecord);
  FUZZ_CHECK(guarded.GetString("list_level_star", "") == MergedLevelStarRecord(written, second));
  return 0;
}
