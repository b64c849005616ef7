#pragma once

#include "platform/core/random.h"

namespace nestfall {

/// The generator for looks alone (shake, tumbling eggs), apart from the rules' generator so that
/// no effect changes what the rules draw.
[[nodiscard]] Random& PresentationRandom();

}  // namespace nestfall
