#pragma once

#include "platform/core/color32.h"

namespace nestfall {

/// The background's colour while neither the grenade alarm nor the danger warning animates it:
/// darkened to the round's evening grey.
inline constexpr Color32 kCalmBackground{137, 137, 137, 255};

}  // namespace nestfall
