/*
 * Turns the parsed options into an engine, runs it for a set number of frames and reports the
 * outcome as an exit status. The input script is read before the engine is built, and the log file
 * and input source are in place before `setup` runs. A status of 2 means that no frame ran; 1
 * means that the frames ran but the state dump failed.
 */
#include "platform/application.h"

#include <fstream>
#include <iostream>

#include "platform/data_directory.h"
#include "platform/engine.h"
#include "platform/scripted_input.h"

namespace nestfall {
namespace {

constexpr long kDefaultHeadlessFrames = 600;

// A file that cannot be opened leaves the stream failed, so the one check after writing covers
// that case too.
bool WriteStateDump(Engine& engine, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << engine.DumpState().Dump();
  if (!file) {
    std::cerr << "nestfall: cannot write state dump " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int RunApplication(const CommandLine& options, const char* executablePath, const GameSetup& setup) {
  EngineOptions engineOptions;
  // The random device is read even when a seed was given, because the argument of value_or is
  // evaluated first; the given seed still wins.
  engineOptions.seed = options.seed.value_or(std::random_device{}());
  engineOptions.assetDir = Resources::DefaultRoot(executablePath ? executablePath : "");
  engineOptions.dataDir = UserDataDirectory(options.dataDir);
  engineOptions.screenWidth = options.width;
  engineOptions.screenHeight = options.height;

  std::unique_ptr<InputSource> scripted;
  if (!options.inputFile.empty()) {
    auto loaded = ScriptedInput::FromFile(options.inputFile);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      std::cerr << "nestfall: " << *error << '\n';
      return 2;
    }
    scripted = std::make_unique<ScriptedInput>(std::get<ScriptedInput>(std::move(loaded)));
  }

  Engine engine(engineOptions);
  if (!options.logFile.empty() && !engine.log().OpenFile(options.logFile)) return 2;
  if (scripted) engine.SetInputSource(std::move(scripted));
  setup(engine, options);

  if (!options.headless) {
    std::cerr << "nestfall: this build has no window yet; run with --headless\n";
    return 2;
  }

  engine.scenes().LoadNow(engine, options.scene);
  engine.RunFrames(options.frames.value_or(kDefaultHeadlessFrames));

  int status = 0;
  if (!options.dumpStateFile.empty() && !WriteStateDump(engine, options.dumpStateFile)) status = 1;
  return status;
}

}  // namespace nestfall
