#pragma once

#include <filesystem>
#include <string>

namespace nestfall::testing {

struct RunResult {
  int exitStatus;
  std::string output;  // standard output and standard error together
};

/// Runs the game binary (or `binary`, another build of it) with `arguments` (a shell-quoted
/// string), headless.
RunResult RunGame(const std::string& arguments, const std::string& binary = "");

/// Whether a window can be opened on a virtual screen (Xvfb) here.
bool CanRunInWindow();
/// Runs the game binary with `arguments` in a window on a virtual screen.
RunResult RunGameInWindow(const std::string& arguments);

/// A fresh, empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace nestfall::testing
