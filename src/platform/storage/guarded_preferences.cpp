/*
 * Keeps each preference beside a digest of it and hands the value back only when a digest
 * recomputed from the private key and the current check keys agrees. Both setters go through
 * Write, which sends its entries to the store at once or, inside WriteTogether, queues them in
 * heldBack_. The getters look in that queue before the store, then let Passes choose between the
 * value and the caller's default. SetCheckKeys has to come first, since an empty key list drops
 * writes and fails reads.
 */
#include "platform/storage/guarded_preferences.h"

#include <array>
#include <cstdint>
#include <limits>

#include "platform/core/random.h"
#include "platform/storage/md5.h"
#include "platform/storage/preference_store.h"

namespace nestfall {
namespace {

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kStringKind = "string";

std::string Joined(std::string_view key, std::string_view suffix) {
  std::string joined(key);
  joined += suffix;
  return joined;
}

// What the store reads as for a missing value or one of the other kind.
std::int64_t IntOf(const std::optional<PreferenceValue>& value) {
  const auto* integer = value ? std::get_if<std::int64_t>(&*value) : nullptr;
  return integer ? *integer : 0;
}

std::string TextOf(std::optional<PreferenceValue> value) {
  auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::move(*text) : std::string();
}

}  // namespace

GuardedPreferences::GuardedPreferences(PreferenceStore& store, Random& random,
                                       std::string privateKey)
    : store_(store), random_(random), privateKey_(std::move(privateKey)) {}

void GuardedPreferences::SetCheckKeys(std::vector<std::string> checkKeys) {
  checkKeys_ = std::move(checkKeys);
}

void GuardedPreferences::SetInt(std::string_view key, int value) {
  // The digest covers the decimal text, which GetInt must rebuild exactly from the stored integer:
  // -7 gives "-7" on both sides.
  Write(key, kIntKind, static_cast<std::int64_t>(value), std::to_string(value));
}

void GuardedPreferences::SetString(std::string_view key, std::string_view value) {
  Write(key, kStringKind, std::string(value), value);
}

void GuardedPreferences::Write(std::string_view key, std::string_view kind, const auto& value,
                               std::string_view valueText) {
  // Without check keys nothing could be read back; there is no key to draw.
  if (checkKeys_.empty()) return;
  const int used = random_.Range(0, static_cast<int>(checkKeys_.size()));
  const std::array<PreferenceEntry, 3> entries{{
      {std::string(key), value},
      {Joined(key, kCheckSuffix), Digest(kind, checkKeys_[used], valueText)},
      {Joined(key, kUsedKeySuffix), static_cast<std::int64_t>(used)},
  }};
  if (togetherDepth_ > 0) {
    // Setting a key again appends rather than replaces, so the order of the queue tells which
    // value is newest.
    heldBack_.insert(heldBack_.end(), entries.begin(), entries.end());
  } else {
    store_.Write(entries);
  }
}

void GuardedPreferences::WriteTogether(const std::function<void()>& writes) {
  ++togetherDepth_;
  writes();
  // A nested call brings the depth from 2 to 1 and leaves its entries queued for the outer call.
  if (--togetherDepth_ > 0) return;
  std::vector<PreferenceEntry> entries = std::move(heldBack_);
  // A moved-from vector has unspecified contents, so it is cleared before it is used again.
  heldBack_.clear();
  if (!entries.empty()) store_.Write(entries);
}

std::optional<PreferenceValue> GuardedPreferences::Stored(std::string_view key) const {
  // The search runs backwards so the newest value wins: after setting "a" to 1 and then 2, it
  // meets the 2 first.
  for (auto entry = heldBack_.rbegin(); entry != heldBack_.rend(); ++entry) {
    if (entry->key == key) return entry->value;
  }
  return store_.Get(key);
}

int GuardedPreferences::GetInt(std::string_view key, int defaultValue) const {
  const std::int64_t value = IntOf(Stored(key));
  // The game only ever writes 32-bit values; anything wider was written by someone else.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return Passes(key, kIntKind, std::to_string(value)) ? static_cast<int>(value) : defaultValue;
}

std::string GuardedPreferences::GetString(std::string_view key,
                                          std::string_view defaultValue) const {
  std::string value = TextOf(Stored(key));
  return Passes(key, kStringKind, value) ? value : std::string(defaultValue);
}

std::vector<PreferenceEntry> GuardedPreferences::ReadAll() const {
  std::vector<PreferenceEntry> entries;
  for (const std::string& key : store_.Keys()) {
    // This also leaves out the companion entries, which have no check entry of their own.
    if (!store_.Get(Joined(key, kCheckSuffix))) continue;
    const auto value = store_.Get(key);
    if (!value) continue;
    if (const auto* integer = std::get_if<std::int64_t>(&*value)) {
      if (*integer >= std::numeric_limits<int>::min() &&
          *integer <= std::numeric_limits<int>::max() &&
          Passes(key, kIntKind, std::to_string(*integer))) {
        entries.push_back({key, *value});
      }
    } else if (Passes(key, kStringKind, std::get<std::string>(*value))) {
      entries.push_back({key, *value});
    }
  }
  return entries;
}

bool GuardedPreferences::Passes(std::string_view key, std::string_view kind,
                                std::string_view valueText) const {
  const std::int64_t used = IntOf(Stored(Joined(key, kUsedKeySuffix)));
  // An index may outlive the key list it was drawn from. With three keys, 0 to 2 go on and 3 is
  // refused before the lookup.
  if (used < 0 || used >= static_cast<std::int64_t>(checkKeys_.size())) return false;
  return TextOf(Stored(Joined(key, kCheckSuffix))) ==
         Digest(kind, checkKeys_[static_cast<std::size_t>(used)], valueText);
}

std::string GuardedPreferences::Digest(std::string_view kind, std::string_view checkKey,
                                       std::string_view valueText) const {
  std::string input;
  input.reserve(kind.size() + privateKey_.size() + checkKey.size() + valueText.size() + 3);
  // The kind keeps the integer 5 and the text "5" from sharing a digest. Changing the order or
  // separators would make values already stored read as their defaults.
  input.append(kind).append("_").append(privateKey_).append("_").append(checkKey).append("_");
  input.append(valueText);
  return Md5Hex(input);
}

}  // namespace nestfall
