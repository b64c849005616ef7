/*
 * Builds the object that carries the click sound, the sound settings and the game master, and
 * registers a reporter that copies the stored progress into the state dump.
 */
#include "scenes/game_master_object.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "scenes/sounds/sound_kit.h"
#include "shell/game_master.h"
#include "shell/sound_settings.h"

namespace nestfall {

GameObject& AddGameMasterObject(Engine& engine) {
  GameObject& object = engine.world().CreateObject("GameMaster");
  object.AddComponent<AudioSource>().clip = SoundKit::Shared().click;
  // Before the game master: a second game master takes its whole object away in its creation.
  object.AddComponent<SoundSettings>();
  object.AddComponent<GameMaster>();

  engine.SetStateReporter("gameMaster", [](Json& state) {
    // Captures nothing and asks the game master's statics on each call, so it does not depend on
    // the object made here. Without a game master it writes nothing.
    if (!GameMaster::staticScript) return;
    state["bestScore"] = GameMaster::BestScore();
    state["soundOnOff"] = GameMaster::SoundOnOff();
    state["levelCleared"] = GameMaster::LevelCleared();
    state["currLevel"] = GameMaster::CurrLevel();
    state["levelStars"] = GameMaster::staticScript->LevelStarRecord();
  });
  return object;
}

}  // namespace nestfall
