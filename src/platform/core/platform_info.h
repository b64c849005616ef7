#pragma once

#include <string_view>

namespace nestfall {

enum class RuntimePlatform { kAndroid, kIPhone, kDesktop };

/// Which kind of device the game runs on.
class PlatformInfo {
 public:
  [[nodiscard]] static RuntimePlatform Current();
  /// Android or iPhone: the pointer is a finger, and there is no mouse position without a touch.
  [[nodiscard]] static bool IsPhone() { return Current() != RuntimePlatform::kDesktop; }
  /// The platform's name as SDL reports it for `name`: "Android", "iOS", anything else.
  [[nodiscard]] static RuntimePlatform FromName(std::string_view name);
};

}  // namespace nestfall
