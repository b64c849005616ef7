#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/preference_store.h"

namespace nestfall {

class Log;
class Random;

/// Integers and texts stored with check entries, so that values altered outside the game, or
/// carried from another device, read as their defaults.
///
/// Writing V under K stores three entries in one transaction: K holds V; K + "_encryption_check"
/// holds the MD5 digest, as 32 lower-case hex digits, of "<kind>_<private key>_<check key>_<V>"
/// (kind "int" or "string", V in decimal for an integer); K + "_used_key" holds the index of the
/// check key, drawn at random for every write. A read gives V only when that digest matches.
/// Nothing is ever written back by a read: a value that fails its check stays as it is until
/// the game writes its key again.
///
/// Several games may write one store. A write may name a merge: inside the write's transaction
/// it meets the value the store holds then (when that passes its check) and stores what the
/// merge makes of the two, so that what another game stored in the meantime is not lost. A write
/// without a merge stores its own value: the last writer wins. A write the store refuses is kept
/// and stored with the next write, or by WriteUnsaved.
class GuardedPreferences {
 public:
  static constexpr std::string_view kCheckSuffix = "_encryption_check";
  static constexpr std::string_view kUsedKeySuffix = "_used_key";

  /// Makes the value to store from the stored one and the one written.
  using IntMerge = int (*)(int stored, int written);
  using TextMerge = std::string (*)(std::string_view stored, std::string_view written);

  /// `store` and `random` are not owned and must outlive this. The private key is the device id
  /// followed by the build's fixed key text.
  GuardedPreferences(PreferenceStore& store, Random& random, std::string privateKey);

  /// Replaces the check keys. Until some are installed, writes are dropped and reads give defaults.
  void SetCheckKeys(std::vector<std::string> checkKeys);
  /// Logs the stored values that fail their checks now: one line naming each, or a single line
  /// when none of them passes, as when the store was written on another device.
  void ReportFailedChecks(Log& log) const;

  /// Each write draws its check key from `random` once, whatever the store holds, so that runs
  /// draw the same numbers on any store.
  void SetInt(std::string_view key, int value, IntMerge merge = nullptr);
  void SetString(std::string_view key, std::string_view value, TextMerge merge = nullptr);
  /// Runs `writes` and stores every value they set in one transaction when they are done, so a
  /// crash keeps all of them or none. Reads inside see the values set so far. Calls nest; the
  /// outermost one stores.
  void WriteTogether(const std::function<void()>& writes);
  /// Stores what earlier writes could not; true when nothing is left unsaved.
  bool WriteUnsaved();
  /// Whether a write of `key` waits to be stored.
  [[nodiscard]] bool HasUnsaved(std::string_view key) const;

  /// Runs `reads` on one state of the store, so that values read together belong together.
  void ReadTogether(const std::function<void()>& reads) const { store_.ReadTogether(reads); }

  [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const;

  /// Every value in the store whose check entries pass, without them: what the game would read.
  [[nodiscard]] std::vector<PreferenceEntry> ReadAll() const;

 private:
  struct PendingWrite {
    std::string key;
    PreferenceValue value;
    IntMerge intMerge = nullptr;
    TextMerge textMerge = nullptr;
    int used = 0;
  };
  using Lookup = std::function<std::optional<PreferenceValue>(std::string_view key)>;

  void Write(PendingWrite write);
  bool Store(std::vector<PendingWrite> writes);
  /// The value under `key` when it passes its check, as `lookup` finds the entries.
  [[nodiscard]] std::optional<PreferenceValue> Checked(const Lookup& lookup,
                                                       std::string_view key) const;
  /// The keys with check entries in the store, and those of them that fail.
  void FailingChecks(std::vector<std::string>& guarded, std::vector<std::string>& failing) const;
  [[nodiscard]] bool Passes(const Lookup& lookup, std::string_view key, std::string_view kind,
                            std::string_view valueText) const;
  [[nodiscard]] std::string Digest(std::string_view kind, std::string_view checkKey,
                                   std::string_view valueText) const;

  PreferenceStore& store_;
  Random& random_;
  std::string privateKey_;
  std::vector<std::string> checkKeys_;
  int togetherDepth_ = 0;
  std::vector<PendingWrite> heldBack_;
  std::vector<PendingWrite> unsaved_;
};

}  // namespace nestfall
