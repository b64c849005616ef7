#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nestfall {

/// Where saved progress lives: `override` when given, else $XDG_DATA_HOME/nestfall, else
/// $HOME/.local/share/nestfall; a relative XDG_DATA_HOME or HOME is ignored. None when there is
/// no home to keep it in. The folder is not created here.
[[nodiscard]] std::optional<std::filesystem::path> UserDataDirectory(const std::string& override);

/// Where settings of this machine live (the window's place): $XDG_CONFIG_HOME/nestfall, else
/// $HOME/.config/nestfall, with the same rules; none in the browser or without a home.
[[nodiscard]] std::optional<std::filesystem::path> UserConfigDirectory();

}  // namespace nestfall
