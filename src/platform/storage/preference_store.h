#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nestfall {

/// A stored preference: an integer or a text.
using PreferenceValue = std::variant<std::int64_t, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;
};

/// The persistent store of integers and texts by key. Values persist on their own; there is no
/// flush. Used on the main thread only.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  /// The value under `key`, or nothing when the key is missing or holds neither kind.
  [[nodiscard]] virtual std::optional<PreferenceValue> Get(std::string_view key) const = 0;
  /// What a write stores, made from the store as it stands at that moment.
  using Change = std::function<std::vector<PreferenceEntry>(const PreferenceStore& now)>;

  /// Runs `change` on the store as it stands and writes every entry it gives, in order, or none
  /// of them, in one step that no other process writes into: what `change` reads is what it
  /// writes over. False when nothing could be written.
  virtual bool Update(const Change& change) = 0;
  /// Writes every entry, in order, or none of them; false when nothing could be written.
  bool Write(std::span<const PreferenceEntry> entries) {
    return Update([entries](const PreferenceStore&) {
      return std::vector<PreferenceEntry>(entries.begin(), entries.end());
    });
  }
  /// Every key that holds a value, in byte order.
  [[nodiscard]] virtual std::vector<std::string> Keys() const = 0;
  /// Runs `reads` on one state of the store: no other process's write lands between them.
  /// Calls nest.
  virtual void ReadTogether(const std::function<void()>& reads) const { reads(); }

  /// The integer under `key`; 0 when it is missing or a text.
  [[nodiscard]] std::int64_t GetInt(std::string_view key) const {
    const auto value = Get(key);
    const auto* integer = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    return integer ? *integer : 0;
  }
  /// The text under `key`; empty when it is missing or an integer.
  [[nodiscard]] std::string GetString(std::string_view key) const {
    auto value = Get(key);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string();
  }
  bool SetInt(std::string key, std::int64_t value) {
    const PreferenceEntry entry{std::move(key), value};
    return Write({&entry, 1});
  }
  bool SetString(std::string key, std::string value) {
    const PreferenceEntry entry{std::move(key), std::move(value)};
    return Write({&entry, 1});
  }
};

}  // namespace nestfall
