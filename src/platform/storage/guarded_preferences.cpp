/*
 * Stores each value with a digest bound to the private key and a check key, and reads a value only
 * while that digest still matches. A write gets its check key index in Write, waits in heldBack_
 * while WriteTogether runs, and reaches Store, which merges, digests and hands over one batch; a
 * refused batch moves to unsaved_ for the next attempt. Reads look in heldBack_ first and then
 * test the stored entries with Passes. SetCheckKeys has to come before the first write that should
 * count.
 */
#include "platform/storage/guarded_preferences.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/md5.h"
#include "platform/storage/preference_store.h"

namespace nestfall {
namespace {

// The kind is part of the digested text, so the integer 5 and the text "5" have different digests.
// Changing either word would make values already stored fail their checks.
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

// The game only ever writes 32-bit values; anything wider was written by someone else.
bool FitsAnInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

GuardedPreferences::GuardedPreferences(PreferenceStore& store, Random& random,
                                       std::string privateKey)
    : store_(store), random_(random), privateKey_(std::move(privateKey)) {}

void GuardedPreferences::SetCheckKeys(std::vector<std::string> checkKeys) {
  // Stored entries name a check key by its index, so order matters: a value written with index 2
  // passes later only if the same key stands at index 2 again.
  checkKeys_ = std::move(checkKeys);
}

void GuardedPreferences::SetInt(std::string_view key, int value, IntMerge merge) {
  Write({std::string(key), static_cast<std::int64_t>(value), merge, nullptr, 0});
}

void GuardedPreferences::SetString(std::string_view key, std::string_view value, TextMerge merge) {
  Write({std::string(key), std::string(value), nullptr, merge, 0});
}

void GuardedPreferences::Write(PendingWrite write) {
  // Without check keys nothing could be read back; there is no key to draw.
  if (checkKeys_.empty()) return;
  // Drawn before the write is held or stored, so a retry after a refusal keeps its index and takes
  // no further number from random_.
  write.used = random_.Range(0, static_cast<int>(checkKeys_.size()));
  if (togetherDepth_ > 0) {
    heldBack_.push_back(std::move(write));
  } else {
    Store({std::move(write)});
  }
}

void GuardedPreferences::WriteTogether(const std::function<void()>& writes) {
  ++togetherDepth_;
  writes();
  // An inner call leaves its writes to the outermost one. If the outer call sets A and a nested
  // one sets B, the depth goes 1, 2, 1 and then 0, and only at 0 are A and B stored together.
  if (--togetherDepth_ > 0) return;
  std::vector<PendingWrite> held = std::move(heldBack_);
  heldBack_.clear();
  if (!held.empty()) Store(std::move(held));
}

// An empty list is enough for a retry, because Store puts unsaved_ in front of whatever it is
// given.
bool GuardedPreferences::WriteUnsaved() { return unsaved_.empty() || Store({}); }

bool GuardedPreferences::HasUnsaved(std::string_view key) const {
  // Only writes that the store refused are searched; one still held back by WriteTogether does not
  // count.
  return std::any_of(unsaved_.begin(), unsaved_.end(),
                     [key](const PendingWrite& write) { return write.key == key; });
}

bool GuardedPreferences::Store(std::vector<PendingWrite> writes) {
  // What could not be stored before goes first; a later write of the same key replaces it.
  std::vector<PendingWrite> batch;
  // With A=1 and B=2 unsaved and a new B=3, the batch is A=1, B=3. Several writes of one key
  // within the new list all stay, each meeting the result of the one before.
  for (PendingWrite& earlier : unsaved_) {
    const bool replaced = std::any_of(writes.begin(), writes.end(),
                                      [&](const PendingWrite& w) { return w.key == earlier.key; });
    if (!replaced) batch.push_back(std::move(earlier));
  }
  for (PendingWrite& write : writes) batch.push_back(std::move(write));

  const bool written = store_.Update([&](const PreferenceStore& now) {
    std::vector<PreferenceEntry> entries;
    // Later writes of one batch meet what the earlier ones made.
    const Lookup lookup = [&](std::string_view key) -> std::optional<PreferenceValue> {
      // Searched from the back so that the newest entry wins. With a merge that takes the larger
      // value, writing 5 and then 3 over a valid stored 4 makes 5, and then 5 again.
      for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->key == key) return entry->value;
      }
      return now.Get(key);
    };
    for (const PendingWrite& write : batch) {
      // A copy, because the batch must keep the value as written: if the store refuses, the merge
      // runs again later on what is stored by then.
      PreferenceValue value = write.value;
      std::string valueText;
      std::string_view kind;
      if (const auto* integer = std::get_if<std::int64_t>(&write.value)) {
        kind = kIntKind;
        const std::int64_t stored = IntOf(lookup(write.key));
        // A stored value that fails its check has no say in the merge, and the written value is
        // stored alone. A missing one reads as 0 and is treated the same way unless its check
        // entries match 0.
        if (write.intMerge && FitsAnInt(stored) &&
            Passes(lookup, write.key, kIntKind, std::to_string(stored))) {
          value = static_cast<std::int64_t>(
              write.intMerge(static_cast<int>(stored), static_cast<int>(*integer)));
        }
        valueText = std::to_string(std::get<std::int64_t>(value));
      } else {
        kind = kStringKind;
        const std::string stored = TextOf(lookup(write.key));
        if (write.textMerge && Passes(lookup, write.key, kStringKind, stored)) {
          value = write.textMerge(stored, std::get<std::string>(write.value));
        }
        valueText = std::get<std::string>(value);
      }
      // Taken after the merge, since a read digests the value that was finally stored.
      const std::string digest =
          Digest(kind, checkKeys_[static_cast<std::size_t>(write.used)], valueText);
      // The three entries belong to one write; a value beside another write's digest or index
      // would fail its check.
      entries.push_back({write.key, std::move(value)});
      entries.push_back({Joined(write.key, kCheckSuffix), digest});
      entries.push_back({Joined(write.key, kUsedKeySuffix), static_cast<std::int64_t>(write.used)});
    }
    return entries;
  });
  // Everything in unsaved_ was either moved into the batch or replaced, so it can be emptied. On a
  // refusal the whole batch returns, still in order.
  unsaved_.clear();
  if (!written) unsaved_ = std::move(batch);
  return written;
}

int GuardedPreferences::GetInt(std::string_view key, int defaultValue) const {
  // The newest held write answers, with the value as it was set: no merge has run yet and there is
  // no digest to test.
  const auto held = std::find_if(heldBack_.rbegin(), heldBack_.rend(),
                                 [key](const PendingWrite& write) { return write.key == key; });
  if (held != heldBack_.rend()) return static_cast<int>(IntOf(held->value));
  const Lookup lookup = [this](std::string_view name) { return store_.Get(name); };
  int result = defaultValue;
  // The value and its check entries of one write, never of two.
  store_.ReadTogether([&] {
    // A missing key reads as 0 here, yet gives defaultValue unless its check entries match 0.
    const std::int64_t value = IntOf(lookup(key));
    if (FitsAnInt(value) && Passes(lookup, key, kIntKind, std::to_string(value))) {
      result = static_cast<int>(value);
    }
  });
  return result;
}

std::string GuardedPreferences::GetString(std::string_view key,
                                          std::string_view defaultValue) const {
  const auto held = std::find_if(heldBack_.rbegin(), heldBack_.rend(),
                                 [key](const PendingWrite& write) { return write.key == key; });
  if (held != heldBack_.rend()) return TextOf(held->value);
  const Lookup lookup = [this](std::string_view name) { return store_.Get(name); };
  std::string result(defaultValue);
  store_.ReadTogether([&] {
    // An integer under this key reads as empty text, so it too gives the default unless the check
    // entries match empty text.
    std::string value = TextOf(lookup(key));
    if (Passes(lookup, key, kStringKind, value)) result = std::move(value);
  });
  return result;
}

std::optional<PreferenceValue> GuardedPreferences::Checked(const Lookup& lookup,
                                                           std::string_view key) const {
  const std::optional<PreferenceValue> value = lookup(key);
  if (!value) {
    // A value gone with its check entries left: it read as 0 or the empty text when written so.
    if (Passes(lookup, key, kIntKind, "0")) return std::int64_t{0};
    if (Passes(lookup, key, kStringKind, "")) return std::string();
    return std::nullopt;
  }
  if (const auto* integer = std::get_if<std::int64_t>(&*value)) {
    if (FitsAnInt(*integer) && Passes(lookup, key, kIntKind, std::to_string(*integer))) {
      return value;
    }
    return std::nullopt;
  }
  return Passes(lookup, key, kStringKind, std::get<std::string>(*value)) ? value : std::nullopt;
}

std::vector<PreferenceEntry> GuardedPreferences::ReadAll() const {
  std::vector<PreferenceEntry> entries;
  const Lookup lookup = [this](std::string_view name) { return store_.Get(name); };
  store_.ReadTogether([&] {
    for (const std::string& key : store_.Keys()) {
      // Keys() lists the check entries as well. "score_encryption_check" is passed over when it
      // has no check entry of its own.
      if (!store_.Get(Joined(key, kCheckSuffix)) || !store_.Get(key)) continue;
      if (auto value = Checked(lookup, key)) entries.push_back({key, std::move(*value)});
    }
  });
  return entries;
}

void GuardedPreferences::ReportFailedChecks(Log& log) const {
  std::vector<std::string> guarded;
  std::vector<std::string> failing;
  store_.ReadTogether([&] { FailingChecks(guarded, failing); });
  if (failing.empty()) return;
  // The failing keys are taken from the guarded ones, so equal sizes mean that none passed. A
  // single guarded key that fails is reported this way too.
  if (failing.size() == guarded.size()) {
    std::string keys;
    for (const std::string& key : failing) keys += (keys.empty() ? "" : ", ") + key;
    log.Line("Storage: none of the " + std::to_string(failing.size()) +
             " stored values passes this device's checks (" + keys +
             "): they were written on another device, or changed outside the game; they read "
             "as their defaults and stay stored as they are until the game writes each again");
    return;
  }
  for (const std::string& key : failing) {
    log.Line("Storage: the stored value of \"" + key +
             "\" fails its check (changed outside the game, or damaged); it reads as its default "
             "and stays stored as it is until the game writes it again");
  }
}

void GuardedPreferences::FailingChecks(std::vector<std::string>& guarded,
                                       std::vector<std::string>& failing) const {
  // A guarded key is known by its check entries, whatever became of its value.
  for (const std::string& key : store_.Keys()) {
    // Either suffix alone marks a key as guarded. "score_encryption_check" and "score_used_key"
    // both lead to "score", which is listed once.
    for (const std::string_view suffix : {kCheckSuffix, kUsedKeySuffix}) {
      if (key.size() > suffix.size() && key.ends_with(suffix)) {
        std::string base = key.substr(0, key.size() - suffix.size());
        if (std::find(guarded.begin(), guarded.end(), base) == guarded.end()) {
          guarded.push_back(std::move(base));
        }
      }
    }
  }
  const Lookup lookup = [this](std::string_view name) { return store_.Get(name); };
  for (const std::string& key : guarded) {
    if (!Checked(lookup, key)) failing.push_back(key);
  }
}

bool GuardedPreferences::Passes(const Lookup& lookup, std::string_view key, std::string_view kind,
                                std::string_view valueText) const {
  // A missing index reads as 0 and selects the first check key, but a missing digest reads as
  // empty text, which no 32-digit digest equals. The range test also fails everything while no
  // check keys are installed.
  const std::int64_t used = IntOf(lookup(Joined(key, kUsedKeySuffix)));
  if (used < 0 || used >= static_cast<std::int64_t>(checkKeys_.size())) return false;
  return TextOf(lookup(Joined(key, kCheckSuffix))) ==
         Digest(kind, checkKeys_[static_cast<std::size_t>(used)], valueText);
}

std::string GuardedPreferences::Digest(std::string_view kind, std::string_view checkKey,
                                       std::string_view valueText) const {
  std::string input;
  // The 3 is for the underscores: "int", "p", "c" and "5" make "int_p_c_5", nine characters.
  // Stored digests depend on this exact layout.
  input.reserve(kind.size() + privateKey_.size() + checkKey.size() + valueText.size() + 3);
  input.append(kind).append("_").append(privateKey_).append("_").append(checkKey).append("_");
  input.append(valueText);
  return Md5Hex(input);
}

}  // namespace nestfall
