#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/preference_store.h"

namespace nestfall {

class Random;

/// Integers and texts stored with check entries, so that values altered outside the game, or
/// carried from another device, read as their defaults.
///
/// Writing V under K stores three entries in one transaction: K holds V; K + "_encryption_check"
/// holds the MD5 digest, as 32 lower-case hex digits, of "<kind>_<private key>_<check key>_<V>"
/// (kind "int" or "string", V in decimal for an integer); K + "_used_key" holds the index of the
/// check key, drawn at random for every write. A read gives V only when that digest matches.
class GuardedPreferences {
 public:
  static constexpr std::string_view kCheckSuffix = "_encryption_check";
  static constexpr std::string_view kUsedKeySuffix = "_used_key";

  /// `store` and `random` are not owned and must outlive this. The private key is the device id
  /// followed by the build's fixed key text.
  GuardedPreferences(PreferenceStore& store, Random& random, std::string privateKey);

  /// Replaces the check keys. Until some are installed, writes are dropped and reads give defaults.
  void SetCheckKeys(std::vector<std::string> checkKeys);

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  /// Runs `writes` and stores every value they set in one transaction when they are done, so a
  /// crash keeps all of them or none. Reads inside see the values set so far. Calls nest; the
  /// outermost one stores.
  void WriteTogether(const std::function<void()>& writes);

  [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const;

  /// Every value in the store whose check entries pass, without them: what the game would read.
  [[nodiscard]] std::vector<PreferenceEntry> ReadAll() const;

 private:
  void Write(std::string_view key, std::string_view kind, const auto& value,
             std::string_view valueText);
  [[nodiscard]] std::optional<PreferenceValue> Stored(std::string_view key) const;
  [[nodiscard]] bool Passes(std::string_view key, std::string_view kind,
                            std::string_view valueText) const;
  [[nodiscard]] std::string Digest(std::string_view kind, std::string_view checkKey,
                                   std::string_view valueText) const;

  PreferenceStore& store_;
  Random& random_;
  std::string privateKey_;
  std::vector<std::string> checkKeys_;
  int togetherDepth_ = 0;
  std::vector<PreferenceEntry> heldBack_;
};

}  // namespace nestfall
