#pragma once

#include <cstdint>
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
  /// Writes every entry, in order, or none of them; false when nothing could be written.
  virtual bool Write(std::span<const PreferenceEntry> entries) = 0;
  /// Every key that holds a value, in byte order.
  [[nodiscard]] virtual std::vector<std::string> Keys() const = 0;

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
