#pragma once

#include <filesystem>
#include <string>

namespace nestfall {

/// Where saved progress lives: `override` when given, else $XDG_DATA_HOME/nestfall, else
/// ~/.local/share/nestfall. The folder is not created here.
[[nodiscard]] std::filesystem::path UserDataDirectory(const std::string& override);

}  // namespace nestfall
