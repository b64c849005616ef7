#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nestfall {

class Behaviour;

/// The methods of one script class that may be called by name after a delay. Each class fills
/// its table once, in one place.
class InvokeTable {
 public:
  InvokeTable() = default;

  template <class Script>
  static InvokeTable Of(
      std::initializer_list<std::pair<std::string_view, void (Script::*)()>> methods) {
    InvokeTable table;
    for (const auto& entry : methods) {
      const auto method = entry.second;
      table.entries_.emplace_back(std::string(entry.first), [method](Behaviour& target) {
        (static_cast<Script&>(target).*method)();
      });
    }
    return table;
  }

  /// The callable for a method name, or nullptr when the class has no such method.
  [[nodiscard]] const std::function<void(Behaviour&)>* Find(std::string_view name) const {
    for (const auto& [entryName, call] : entries_) {
      if (entryName == name) return &call;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, std::function<void(Behaviour&)>>> entries_;
};

}  // namespace nestfall
