/*
 * Runs builds of the game through the shell and returns their exit status and output. The game
 * runners only put together a command line, and RunCommand carries it out and waits for its end.
 */
#include "e2e/run_binary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace nestfall::testing {

RunResult RunCommand(const std::string& command) {
  // If the pipe cannot be opened, this -1 and an empty output are the result.
  RunResult result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // A longer line arrives in pieces of up to 4095 characters, which are joined in the output.
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code, so it has to be unpacked. A shell ended by a
  // signal gives -1.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

RunResult RunGame(const std::string& arguments, const std::string& launcher) {
  return RunBuild(NESTFALL_BINARY, arguments, launcher);
}

RunResult RunBuild(const std::string& binary, const std::string& arguments,
                   const std::string& launcher) {
  // `launcher` stays unquoted so that it can hold shell text such as "cd DIR &&".
  return RunCommand(launcher + " env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary +
                    "' " + arguments + " 2>&1");
}

bool CanRunInWindow() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

RunResult RunGameInWindow(const std::string& arguments, const std::string& environment) {
  // The X libraries leave a small allocation of libdbus behind, which a sanitizer build reports.
  return RunCommand(std::string("xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_VIDEODRIVER=x11 "
                                "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='") +
                    NESTFALL_LEAK_SUPPRESSIONS + "' " + environment + " '" + NESTFALL_BINARY +
                    "' " + arguments + " 2>&1");
}

std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::random_device entropy;
  // The process id separates test processes running at once, the random number calls within one.
  const auto dir = std::filesystem::temp_directory_path() /
                   (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(entropy()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace nestfall::testing
