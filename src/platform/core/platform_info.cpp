/*
 * Sorts the platform name SDL reports into a device kind, once per run; any name but the two phone
 * ones means desktop.
 */
#include "platform/core/platform_info.h"

#include <SDL.h>

namespace nestfall {

RuntimePlatform PlatformInfo::FromName(std::string_view name) {
  if (name == "Android") return RuntimePlatform::kAndroid;
  if (name == "iOS") return RuntimePlatform::kIPhone;
  return RuntimePlatform::kDesktop;
}

RuntimePlatform PlatformInfo::Current() {
  static const RuntimePlatform platform = FromName(SDL_GetPlatform());
  return platform;
}

}  // namespace nestfall
