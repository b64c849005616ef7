#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nestfall {

/// Where saved progress lives: `override` when given, else $XDG_DATA_HOME/nestfall, else
/// $HOME/.local/share/nestfall; a relative XDG_DATA_HOME or HOME is ignored. None when there is
/// no home to keep it in. The folder is not created here.
[[nodiscard]] std::optional<std::filesystem::path> UserDataDirectory(const std::string& override);

}  // namespace nestfall
