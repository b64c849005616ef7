#pragma once

#include <string>
#include <string_view>

namespace nestfall::server {

/// The manual page nestfall-server(8) in roff, its options from the same table as --help;
/// `date` is the release's, as YYYY-MM-DD.
[[nodiscard]] std::string ServerManPage(std::string_view version, std::string_view date);

}  // namespace nestfall::server
