#pragma once

#include <filesystem>
#include <string>

namespace nestfall::testing {

struct RunResult {
  int exitStatus;
  std::string output;  // standard output and standard error together
};

/// Runs a shell command and reads its standard output (add 2>&1 for its errors too).
RunResult RunCommand(const std::string& command);
/// Runs the game binary with `arguments` (a shell-quoted string), headless. `launcher` is shell
/// text put before the game's command, such as "cd DIR &&" or "env -u HOME".
RunResult RunGame(const std::string& arguments, const std::string& launcher = "");
/// The same with `binary`, another build of the game.
RunResult RunBuild(const std::string& binary, const std::string& arguments,
                   const std::string& launcher = "");

/// Whether a window can be opened on a virtual screen (Xvfb) here.
bool CanRunInWindow();
/// Runs a shell command and reads its standard output (add 2>&1 for its errors too).
RunResult RunCommand(const std::string& command);
/// Runs the game binary with `arguments` in a window on a virtual screen; `environment` is
/// "NAME=value" words for the game's environment.
RunResult RunGameInWindow(const std::string& arguments, const std::string& environment = "");

/// A fresh, empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace nestfall::testing
