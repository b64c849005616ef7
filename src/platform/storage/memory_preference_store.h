/*
 * Keeps preferences in a sorted map behind the PreferenceStore interface, with updates that report
 * success each time.
 */
#pragma once

#include <map>

#include "platform/storage/preference_store.h"

namespace nestfall {

/// A preference store that lives only as long as the object; for tests.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  [[nodiscard]] std::optional<PreferenceValue> Get(std::string_view key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  bool Update(const Change& change) override {
    // The change returns its full list before the first entry is stored, so it reads the old state
    // throughout; of two entries with one key, the later stays.
    for (auto& entry : change(*this)) values_.insert_or_assign(entry.key, std::move(entry.value));
    return true;
  }

  [[nodiscard]] std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
  }
  void Remove(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  }
  [[nodiscard]] const std::map<std::string, PreferenceValue, std::less<>>& values() const {
    return values_;
  }

 private:
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace nestfall
