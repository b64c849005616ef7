#pragma once

#include <string>
#include <string_view>

namespace nestfall {

/// The manual page nestfall(6) in roff, its options from the same table as --help; `date` is the
/// release's, as YYYY-MM-DD.
[[nodiscard]] std::string ManPage(std::string_view version, std::string_view date);

/// `text` made safe for a roff line: backslashes and hyphens escaped, and a leading dot or
/// apostrophe kept from reading as a request.
[[nodiscard]] std::string RoffText(std::string_view text);

}  // namespace nestfall
