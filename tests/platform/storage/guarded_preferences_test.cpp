/*
 * Checks that a preference written through GuardedPreferences is stored as three entries, the
 * value, a digest under `_encryption_check` and the index of the check key under `_used_key`, and
 * that it reads back just when they agree. The fixture works on both sides of this: `guarded`
 * writes and reads as the game does, while `store` lets a test see, plant or spoil the raw entries
 * beneath it. Later tests cover writes that merge with the stored value, writes the store refuses,
 * and the log lines for values that fail their checks.
 */
#include "platform/storage/guarded_preferences.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/memory_preference_store.h"

namespace nestfall {
namespace {

// The digests below were computed outside the game, e.g.
//   printf '%s' 'int_dev-42ABCDEFGHIJKLMNOPQR_key0-aaaaaaaaaaaaaaa_5' | md5sum
constexpr const char* kPrivateKey = "dev-42ABCDEFGHIJKLMNOPQR";
// The order counts: a stored index points into this list, and the digests below follow the same
// order.
const std::vector<std::string> kCheckKeys = {"key0-aaaaaaaaaaaaaaa", "key1-bbbbbbbbbbbbbbb",
                                             "key2-cccccccccccccccc", "key3-ddddddddddddddddd"};

// `isInt` tells which of the two values holds; the other is a filler. digestByKey[i] is the digest
// made with kCheckKeys[i].
struct Expected {
  const char* what;
  bool isInt;
  int intValue;
  const char* textValue;
  std::array<const char*, 4> digestByKey;
};

const Expected kExpected[] = {
    {"integer 5",
     true,
     5,
     "",
     {"43973a493b0ef48335414a0b57247e74", "52a7eed96eb470feed7dd02a7f96907a",
      "5e1750d0f43b06e371eca432263cad67", "465568d5bc35de73482a458cf0ffec1a"}},
    {"negative integer",
     true,
     -17,
     "",
     {"72c7bf4e4ce967fab4464aaf626c920b", "a2413c926a36c27b1da0ba3919cca161",
      "23aea65c68f25b144002b60381db4c24", "4682541810a2d11634a740912be6b6b7"}},
    {"level-star record",
     false,
     0,
     "1:3,2:1,4:2",
     {"a9a71fe218d929d1be1f1f2f5e7563d9", "b9b1cb71965a482b79bddf9559938063",
      "d33d9ac3163e4875173df235ff28ab11", "dd1ad8468f9a0b647afea0027f7be0e7"}},
    {"text with UTF-8",
     false,
     0,
     "\xc3\xa9gg",
     {"7829c550121fe327e0e52398747f11f6", "930a976e2b9c4dafceded72b92ca2acf",
      "dd9bad025842afdea2e8451cbb108782", "56139fe8963e2af9646b26c0bdcfcbce"}},
};

// Members are public because some tests reach them from lambdas through a reference to this class,
// which protected access would not allow from the classes TEST_F derives.
class GuardedPreferencesTest : public ::testing::Test {
 public:
  // Without check keys nothing is written or read, so they are installed before a test starts.
  GuardedPreferencesTest() { guarded.SetCheckKeys(kCheckKeys); }

  // The check key is drawn at random here; a test that needs a certain one uses Plant.
  void Write(const Expected& value) {
    if (value.isInt) {
      guarded.SetInt("k", value.intValue);
    } else {
      guarded.SetString("k", value.textValue);
    }
  }
  // Puts the three entries in place by hand, as the game would have written them.
  void Plant(const Expected& value, int usedKey) {
    if (value.isInt) {
      store.SetInt("k", value.intValue);
    } else {
      store.SetString("k", value.textValue);
    }
    store.SetString("k_encryption_check", value.digestByKey[usedKey]);
    store.SetInt("k_used_key", usedKey);
  }
  // The fallbacks 999 and "default" occur nowhere in kExpected, so a read that fell back cannot
  // pass for the stored value.
  bool ReadsBack(const Expected& value) const {
    return value.isInt ? guarded.GetInt("k", 999) == value.intValue
                       : guarded.GetString("k", "default") == value.textValue;
  }
  bool ReadsDefault(const Expected& value) const {
    return value.isInt ? guarded.GetInt("k", 999) == 999
                       : guarded.GetString("k", "default") == "default";
  }

  // `guarded` is built on the two members above it and works on them in place, so they have to be
  // declared before it.
  MemoryPreferenceStore store;
  // A fixed seed makes the drawn check keys the same in each run.
  Random random{7};
  GuardedPreferences guarded{store, random, kPrivateKey};
};

TEST_F(GuardedPreferencesTest, WritesTheValueItsDigestAndTheCheckKeyIndex) {
  for (const auto& value : kExpected) {
    std::set<std::int64_t> usedKeys;
    for (int round = 0; round < 40; ++round) {
      Write(value);
      // All rounds write the key "k", so the value, its digest and its index are replaced and the
      // store stays at three entries.
      ASSERT_EQ(store.values().size(), 3u);
      const std::int64_t used = store.GetInt("k_used_key");
      ASSERT_GE(used, 0);
      ASSERT_LT(used, 4);
      usedKeys.insert(used);
      EXPECT_EQ(store.GetString("k_encryption_check"), value.digestByKey[used]) << value.what;
      if (value.isInt) {
        EXPECT_EQ(store.Get("k"), PreferenceValue(std::int64_t{value.intValue}));
      } else {
        EXPECT_EQ(store.Get("k"), PreferenceValue(std::string(value.textValue)));
      }
    }
    // With fair draws, 40 rounds miss a given key with a chance of 0.75 to the power 40, about 1
    // in 100000, and the fixed seed keeps the result from changing between runs.
    EXPECT_EQ(usedKeys.size(), 4u) << "every check key is drawn";
  }
}

TEST_F(GuardedPreferencesTest, ReadsWhatTheGameWroteWithAnyCheckKey) {
  for (const auto& value : kExpected) {
    for (int usedKey = 0; usedKey < 4; ++usedKey) {
      Plant(value, usedKey);
      EXPECT_TRUE(ReadsBack(value)) << value.what << " with check key " << usedKey;
    }
  }
}

TEST_F(GuardedPreferencesTest, FailedChecksReadAsTheDefault) {
  struct Damage {
    const char* what;
    void (*apply)(MemoryPreferenceStore&);
  };
  const Damage damages[] = {
      {"value missing", [](MemoryPreferenceStore& s) { s.Remove("k"); }},
      {"check entry missing", [](MemoryPreferenceStore& s) { s.Remove("k_encryption_check"); }},
      {"check entry altered",
       [](MemoryPreferenceStore& s) {
         s.SetString("k_encryption_check", "00000000000000000000000000000000");
       }},
      {"check entry in upper case",
       [](MemoryPreferenceStore& s) {
         // The digests planted with check key 1 all contain letters, so upper case really changes
         // them, and the comparison must tell the cases apart.
         std::string digest = s.GetString("k_encryption_check");
         for (char& c : digest) c = static_cast<char>(std::toupper(c));
         s.SetString("k_encryption_check", digest);
       }},
      {"index too high", [](MemoryPreferenceStore& s) { s.SetInt("k_used_key", 4); }},
      {"index negative", [](MemoryPreferenceStore& s) { s.SetInt("k_used_key", -1); }},
      {"index of another key", [](MemoryPreferenceStore& s) { s.SetInt("k_used_key", 3); }},
  };
  for (const auto& value : kExpected) {
    for (const auto& damage : damages) {
      // Writes all three entries anew, which undoes the damage before. Index 1 is chosen so that
      // the index 3 set by the last damage is within range and yet wrong.
      Plant(value, 1);
      damage.apply(store);
      EXPECT_TRUE(ReadsDefault(value)) << value.what << ": " << damage.what;
    }
  }
}

TEST_F(GuardedPreferencesTest, AlteredValuesReadAsTheDefault) {
  Plant(kExpected[0], 2);
  // The digest beside it is still the one of 5.
  store.SetInt("k", 6);
  EXPECT_EQ(guarded.GetInt("k", 999), 999);
  // The text prints just as the integer 5 does, so it is the type of the stored value that has to
  // be told apart here.
  store.SetString("k", "5");
  EXPECT_EQ(guarded.GetInt("k", 999), 999) << "a text is not an integer";
  // 2^32 + 5 prints differently from 5, and no 32-bit value was ever written as it.
  store.SetInt("k", (std::int64_t{1} << 32) + 5);
  // Cut down to 32 bits, the stored 4294967301 would be 5 again and would match the digest, so the
  // check has to use the full value.
  EXPECT_EQ(guarded.GetInt("k", 999), 999);

  Plant(kExpected[2], 0);
  store.SetString("k", "1:3,2:1,4:3");
  EXPECT_EQ(guarded.GetString("k", "default"), "default");
  store.SetInt("k", 13);
  EXPECT_EQ(guarded.GetString("k", "default"), "default");
}

TEST_F(GuardedPreferencesTest, MissingCheckIndexMeansCheckKeyZero) {
  for (int usedKey = 0; usedKey < 4; ++usedKey) {
    Plant(kExpected[0], usedKey);
    store.Remove("k_used_key");
    // The digest made with check key 0 matches and gives 5; those of keys 1 to 3 do not match key
    // 0, and the read gives 999.
    EXPECT_EQ(guarded.GetInt("k", 999), usedKey == 0 ? 5 : 999) << "written with " << usedKey;
  }
}

TEST_F(GuardedPreferencesTest, KeysNeverWrittenReadAsTheirDefaults) {
  EXPECT_EQ(guarded.GetInt("never", 1), 1);
  EXPECT_EQ(guarded.GetInt("never", 0), 0);
  EXPECT_EQ(guarded.GetString("never", ""), "");
  EXPECT_TRUE(store.values().empty()) << "reading writes nothing back";
}

TEST_F(GuardedPreferencesTest, AnotherDeviceReadsDefaults) {
  Write(kExpected[0]);
  Write(kExpected[2]);  // same key "k"; the text replaces the integer
  GuardedPreferences elsewhere(store, random, "other-deviceABCDEFGHIJKLMNOPQR");
  elsewhere.SetCheckKeys(kCheckKeys);
  EXPECT_EQ(elsewhere.GetString("k", "default"), "default");
  // The failed read on the other device has left the entries alone, so this one still passes.
  EXPECT_EQ(guarded.GetString("k", "default"), "1:3,2:1,4:2");
}

TEST_F(GuardedPreferencesTest, InstallingKeysReplacesTheOldOnes) {
  guarded.SetCheckKeys({"a", "b", "c", "d"});
  Plant(kExpected[0], 0);
  EXPECT_EQ(guarded.GetInt("k", 999), 999);
  guarded.SetCheckKeys(kCheckKeys);
  // The entries were not touched in between: the result follows the keys installed at the time of
  // the read.
  EXPECT_EQ(guarded.GetInt("k", 999), 5);
}

TEST_F(GuardedPreferencesTest, WithoutCheckKeysNothingIsWrittenOrRead) {
  GuardedPreferences bare(store, random, kPrivateKey);
  bare.SetInt("k", 5);
  EXPECT_TRUE(store.values().empty());
  Plant(kExpected[0], 0);
  // The planted entries would pass with kCheckKeys, so it is the lack of keys that gives the
  // default.
  EXPECT_EQ(bare.GetInt("k", 999), 999);
}

// Merges take the stored value first and the written one second. Higher gives the same result
// either way round, so Joined is there to show the order, as in "theirs+mine".
int Higher(int stored, int written) { return std::max(stored, written); }
std::string Joined(std::string_view stored, std::string_view written) {
  return std::string(stored) + "+" + std::string(written);
}

// A write that names a merge meets what the store holds under its key when it passes its
// check; anything else is written over as it would be without one.
TEST_F(GuardedPreferencesTest, AMergedWriteMeetsTheStoredValueOnlyWhenItPassesItsCheck) {
  struct Case {
    const char* what;
    // Prepares the store before the merged writes of 3 and "mine"; the two fields below are what
    // must read back after them.
    void (*before)(GuardedPreferencesTest& test);
    int intStored;
    const char* textStored;
  };
  const Case cases[] = {
      {"nothing stored", [](GuardedPreferencesTest&) {}, 3, "mine"},
      {"another game stored more",
       [](GuardedPreferencesTest& t) {
         t.guarded.SetInt("i", 9);
         t.guarded.SetString("t", "theirs");
       },
       9, "theirs+mine"},
      {"another game stored less", [](GuardedPreferencesTest& t) { t.guarded.SetInt("i", 2); }, 3,
       "mine"},
      {"a stored value that fails its check",
       [](GuardedPreferencesTest& t) {
         t.guarded.SetInt("i", 9);
         t.guarded.SetString("t", "theirs");
         // Changes the value beneath its digest, which still belongs to 9. Were the value merged
         // unchecked, Higher(10, 3) would give 10; the check fails, so the written 3 stands alone.
         t.store.SetInt("i", 10);
         t.store.SetString("t", "altered");
       },
       3, "mine"},
      {"written on another device",
       [](GuardedPreferencesTest& t) {
         GuardedPreferences elsewhere(t.store, t.random, "other-deviceABCDEFGHIJKLMNOPQR");
         elsewhere.SetCheckKeys(kCheckKeys);
         elsewhere.SetInt("i", 9);
         elsewhere.SetString("t", "theirs");
       },
       3, "mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the value, digest and index of both keys, so that no case meets what the one before
    // it stored.
    for (const auto& key :
         {"i", "i_encryption_check", "i_used_key", "t", "t_encryption_check", "t_used_key"}) {
      store.Remove(key);
    }
    c.before(*this);
    guarded.SetInt("i", 3, Higher);
    guarded.SetString("t", "mine", Joined);
    EXPECT_EQ(guarded.GetInt("i", 0), c.intStored);
    EXPECT_EQ(guarded.GetString("t", ""), c.textStored);
  }
}

TEST_F(GuardedPreferencesTest, WritesStoredTogetherMeetTheValuesTheyFindOneByOne) {
  guarded.SetInt("i", 8);
  // The writes of `i` meet the stored 8 in turn: Higher(8, 5) is 8, and Higher(8, 6) is 8 again.
  // `j` has nothing stored to meet and takes the written 1.
  guarded.WriteTogether([&] {
    guarded.SetInt("i", 5, Higher);
    guarded.SetInt("j", 1, Higher);
    guarded.SetInt("i", 6, Higher);
  });
  EXPECT_EQ(guarded.GetInt("i", 0), 8);
  EXPECT_EQ(guarded.GetInt("j", 0), 1);
}

TEST_F(GuardedPreferencesTest, EveryWriteDrawsOneCheckKeyWhatEverTheStoreHolds) {
  // Two generators with the same seed stay in step as long as both are drawn from equally often.
  // One writer meets an empty store at first, the other a stored 50, so the equal draws at the end
  // show that merging costs no extra ones.
  Random alone(11);
  Random merged(11);
  MemoryPreferenceStore empty;
  GuardedPreferences first(empty, alone, kPrivateKey);
  GuardedPreferences second(store, merged, kPrivateKey);
  first.SetCheckKeys(kCheckKeys);
  second.SetCheckKeys(kCheckKeys);
  // Written through the fixture's own generator, so that `merged` is not moved on by it.
  guarded.SetInt("i", 50);
  for (int value = 0; value < 10; ++value) {
    first.SetInt("i", value, Higher);
    second.SetInt("i", value, Higher);
  }
  EXPECT_EQ(alone.Range(0, 1000000), merged.Range(0, 1000000));
  EXPECT_EQ(second.GetInt("i", 0), 50);
}

// A store that refuses writes while `refusing` is set.
class RefusingStore : public MemoryPreferenceStore {
 public:
  // A refused change does not reach the base class, so the store keeps what it had and the caller
  // gets false.
  bool Update(const Change& change) override {
    return !refusing && MemoryPreferenceStore::Update(change);
  }
  bool refusing = true;
};

TEST_F(GuardedPreferencesTest, AWriteTheStoreRefusedIsStoredLater) {
  RefusingStore refusing;
  GuardedPreferences writer(refusing, random, kPrivateKey);
  writer.SetCheckKeys(kCheckKeys);
  writer.WriteTogether([&] {
    writer.SetInt("level", 4, Higher);
    writer.SetString("stars", "1:3,2:2,3:1");
  });
  writer.SetInt("sound", 0);
  EXPECT_TRUE(refusing.values().empty());
  EXPECT_TRUE(writer.HasUnsaved("level"));
  // Trying again while the store still refuses reports false, and the writes go on waiting.
  EXPECT_FALSE(writer.WriteUnsaved());

  refusing.refusing = false;
  // A write that gets through takes the waiting ones with it: `level` and `stars` are stored now,
  // without a call to WriteUnsaved.
  writer.SetInt("sound", 1);
  EXPECT_FALSE(writer.HasUnsaved("level"));
  EXPECT_EQ(writer.GetInt("level", 0), 4);
  EXPECT_EQ(writer.GetString("stars", ""), "1:3,2:2,3:1");
  EXPECT_EQ(writer.GetInt("sound", 9), 1) << "the later write of a key replaces the earlier";
  // True here means that nothing is left waiting.
  EXPECT_TRUE(writer.WriteUnsaved());
}

TEST_F(GuardedPreferencesTest, ValuesThatFailTheirChecksAreNamedOnceAndLeftAsTheyAre) {
  struct Case {
    const char* what;
    void (*damage)(GuardedPreferencesTest& test);
    // The exact lines expected, in order; an empty list means that the log must stay empty.
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"every check passes", [](GuardedPreferencesTest&) {}, {}},
      {"one value changed outside the game",
       [](GuardedPreferencesTest& t) { t.store.SetInt("best_score", 99999); },
       {"Storage: the stored value of \"best_score\" fails its check (changed outside the game, "
        "or damaged); it reads as its default and stays stored as it is until the game writes it "
        "again"}},
      {"a value gone, its check entries left",
       [](GuardedPreferencesTest& t) { t.store.Remove("list_level_star"); },
       {"Storage: the stored value of \"list_level_star\" fails its check (changed outside the "
        "game, or damaged); it reads as its default and stays stored as it is until the game "
        "writes it again"}},
      {"written on another device",
       [](GuardedPreferencesTest& t) {
         // Assigning an empty store clears the object `guarded` works on in place, so that the
         // other device's three values are all it holds.
         t.store = MemoryPreferenceStore();
         GuardedPreferences elsewhere(t.store, t.random, "other-deviceABCDEFGHIJKLMNOPQR");
         elsewhere.SetCheckKeys(kCheckKeys);
         elsewhere.SetInt("best_score", 18650);
         elsewhere.SetInt("level_cleared", 26);
         elsewhere.SetString("list_level_star", "1:3");
       },
       {"Storage: none of the 3 stored values passes this device's checks (best_score, "
        "level_cleared, list_level_star): they were written on another device, or changed "
        "outside the game; they read as their defaults and stay stored as they are until the "
        "game writes each again"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store = MemoryPreferenceStore();
    guarded.SetInt("best_score", 1234);
    guarded.SetInt("level_cleared", 5);
    guarded.SetString("list_level_star", "1:3,2:2,3:1,4:3");
    store.SetInt("window_width", 540);  // a plain setting beside them, never checked
    c.damage(*this);
    // Taken after the damage, so that the comparison at the end covers the report and the read
    // below it.
    const auto before = store.values();
    Log log;
    log.SetEchoToStderr(false);
    guarded.ReportFailedChecks(log);
    EXPECT_EQ(log.lines(), c.logged);
    // `level_cleared` still passes in the cases that spoil another key and reads as 5. When none
    // of the values passes, the stored 26 is another device's and the read gives its default, 1.
    EXPECT_EQ(guarded.GetInt("level_cleared", 1),
              c.logged.size() == 1 && c.logged[0].find("none of") != std::string::npos ? 1 : 5);
    EXPECT_TRUE(store.values() == before) << "reading and reporting write nothing";
  }
}

}  // namespace
}  // namespace nestfall
