#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "build_settings.h"
#include "platform/app/application.h"
#include "platform/core/process_memory.h"
#include "platform/core/side_by_side.h"
#include "scenes/art/art_kit.h"
#include "scenes/gallery_scene.h"

int main(int argc, char** argv) {
  nestfall::ProcessMemory::ReturnLargeBlocksOnFree();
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
  // Runs without a window need only the pictures' sizes; a window paints them on a worker while
  // it opens, so no frame waits for them. A picture the first frame draws before its worker
  // reaches it is painted there and then. The sounds' samples are made once a device opens.
  auto art = std::async(nestfall::kSideBySide, [headless = options.headless] {
    const nestfall::ArtKit& kit = nestfall::ArtKit::Shared();
    if (!headless) kit.PaintAhead();
  });
  return nestfall::RunApplication(
      options, argv[0],
      [&options](nestfall::Engine& engine, const nestfall::RunOptions& run) {
        // A replay's start replaces the command line's.
        nestfall::CommandLine game = options;
        static_cast<nestfall::RunOptions&>(game) = run;
        nestfall::SetUpGame(engine, game);
      },
      [](const nestfall::RunOptions& replayed) -> std::optional<std::string> {
        // A replay's scene and level are held to the command line's own ranges.
        std::vector<std::string> asked{"--scene", std::to_string(replayed.scene)};
        if (replayed.level) {
          asked.insert(asked.end(), {"--level", std::to_string(*replayed.level)});
        }
        auto parsed = nestfall::ParseCommandLine(asked);
        if (auto* error = std::get_if<std::string>(&parsed)) return *error;
        return std::nullopt;
      });
}
