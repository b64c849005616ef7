#include "app/game_setup.h"

#include <memory>

#include "app/puzzle_launch.h"
#include "autoplay/autoplayer.h"
#include "autoplay/round_reports.h"
#include "endless/endless_view.h"
#include "platform/app/round_replay.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"
#include "platform/ui/ui_event_system.h"
#include "puzzle/puzzle_view.h"
#include "round/control_aim.h"
#include "scenes/art/art_kit.h"
#include "scenes/endless_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/home_scene.h"
#include "scenes/leaderboard_look.h"
#include "scenes/level_map_scene.h"
#include "scenes/puzzle_scene.h"
#include "scenes/sounds/music.h"
#include "scenes/sounds/sound_kit.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// Whichever round is running, as the autoplayer sees it.
std::optional<AimView> LookAtLiveRound(Engine& engine) {
  if (auto endless = LookAtEndlessRound(engine)) return endless;
  return LookAtPuzzleRound(engine);
}

}  // namespace

void SetUpGame(Engine& engine, const CommandLine& options) {
  // Every scene draws from both kits and plays the music; they are quick to make, as their
  // pictures are painted and their samples made only when first read.
  static_cast<void>(SoundKit::Shared());
  static_cast<void>(sound::SharedMusic());
  static_cast<void>(ArtKit::Shared());
  // The samples take memory and some milliseconds to make; a window whose sound device does not
  // open never makes them. The music is made as it plays.
  InstallAudio(engine, options.headless, [] {
    for (const ClipRef& clip : SoundKit::Shared().AllClips()) static_cast<void>(clip->samples());
  });
  InstallPhysics(engine);
  InstallServices(engine);
  Services::Of(engine)->leaderboardScreen().SetStyle(LeaderboardLook());
  Services::Of(engine)->namePrompt().SetStyle(LeaderboardLook());
  engine.SetWindowIcon(ArtKit::Shared().multicolourEgg);
  engine.scenes().Register(kHomeScene, "Home", BuildHomeScene);
  engine.scenes().Register(kEndlessScene, "Endless", BuildEndlessScene);
  engine.scenes().Register(kLevelMapScene, "LevelMap", BuildLevelMapScene);
  engine.scenes().Register(kPuzzleScene, "Puzzle", BuildPuzzleScene);
  engine.scenes().Register(kGalleryScene, "Gallery", BuildGalleryScene);
  // The level a game started in the puzzle round plays.
  InstallPuzzleLaunch(engine, options.level);
  InstallRoundReports(engine);
  // Keys and pads play through the same pointer, and pause through the same button, as a player.
  ControlAim::Install(engine);
  UiEventSystem::Install(engine).SetPauseButton("OnclickPause");
  if (options.autoplay) {
    engine.SetInputSource(std::make_unique<Autoplayer>(LookAtLiveRound, engine.TakeInputSource()));
  }
  // The endless round's scores go to the online board, each proven by its replay.
  StartOnlineServices(engine, options, kEndlessScene);
}

}  // namespace nestfall
