/*
 * Turns the command line into options and hands them to the application with the game's setup. A
 * command line that cannot be parsed ends with status 2, while help and version print and end with
 * 0 before anything is started.
 */
#include <iostream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/application.h"
#include "platform/command_line.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_builders.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = nestfall::ParseCommandLine(arguments);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "nestfall: " << *error << '\n';
    return 2;
  }
  auto options = std::get<nestfall::CommandLine>(parsed);
  if (options.help) {
    std::cout << nestfall::CommandLineHelp();
    return 0;
  }
  if (options.version) {
    std::cout << "nestfall " << nestfall::build_settings::kVersion << '\n';
    return 0;
  }
  // The gallery flag wins over a scene given beside it.
  if (options.gallery) options.scene = nestfall::kGalleryScene;
  return nestfall::RunApplication(options, argv[0], nestfall::SetUpGame);
}
