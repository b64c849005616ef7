#pragma once

#include <string>
#include <string_view>

#include "platform/core/option_table.h"

namespace nestfall {

/// The manual page nestfall(6) in roff, its options from the same table as --help; `date` is the
/// release's, as YYYY-MM-DD.
[[nodiscard]] std::string ManPage(std::string_view version, std::string_view date);

}  // namespace nestfall
