#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "build_settings.h"
#include "platform/app/application.h"
#include "scenes/gallery_scene.h"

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
  if (options.gallery) options.scene = nestfall::kGalleryScene;
  return nestfall::RunApplication(options, argv[0], [&options](nestfall::Engine& engine) {
    nestfall::SetUpGame(engine, options);
  });
}
