// The level-star record on any stored text: reading never crashes, the record the game writes
// for what it read reads back to the same stars, and a record written through the guarded store
// reads back equal.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/random.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/memory_preference_store.h"
#include "shell/level_star_record.h"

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
  return 0;
}
