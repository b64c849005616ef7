#pragma once

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_fixture.h"
#include "board/egg_kind.h"
#include "board/lattice.h"
#include "board/wall_picture.h"
#include "endless/game_controller.h"
#include "engine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sounds_heard.h"
#include "platform/ui/ui_text.h"
#include "round/egg_state.h"
#include "round/placed_eggs.h"

namespace nestfall::testing {

/// A GameController on a bare scene: eggs are objects with an EggState, falling forms and
/// effects are empty objects named after their template, and every sound is an audio source on
/// an object named after its field, so tests can count what was made and what played. The
/// controller is held still (disabled: no set-up feed, no wall motion); its static operations
/// and delayed calls still act on it.
class EndlessBoardTest : public EngineTest {
 protected:
  EndlessBoardTest() : audio_(AudioSystem::Install(engine(), std::make_unique<NullAudioDevice>())) {
    GameController& game = world().CreateObject("GameController").AddComponent<GameController>();
    game.enabled = false;
    controller_ = RefTo(game);
    game.EggContainer = RefTo(world().CreateObject("EggContainer"));
    for (int kind = 0; kind < kColourCount; ++kind) {
      game.listEggStaticPrefabs[kind] = EggTemplate("Egg " + std::to_string(kind), kind, false);
      game.listEggStaticBombPrefabs[kind] = EggTemplate("Bomb " + std::to_string(kind), kind, true);
      game.listEggGravityPrefabs[kind] = MarkerTemplate("Falling " + std::to_string(kind));
      game.listEggEffectPrefabs[kind] = MarkerTemplate("Burst " + std::to_string(kind));
    }
    game.multiColorEggStaticPrefab = EggTemplate("Egg 50", kMultiColorEgg, false);
    game.multiColorEggGravityPrefab = MarkerTemplate("Falling 50");
    game.multiColorEggEffectPrefab = MarkerTemplate("Burst 50");
    game.eggEffectHaveBombPrefab = MarkerTemplate("Bomb burst");
    game.granedaEffPrefab = MarkerTemplate("Explosion");
    game.txtScore = RefTo(world().CreateObject("Score").AddComponent<UiText>());
    game.soundEggLand = Sound("soundEggLand");
    game.soundExpEgg = Sound("soundExpEgg");
    game.soundBomb = Sound("soundBomb");
    game.soundComboLevel1 = Sound("soundComboLevel1");
    game.soundComboLevel2 = Sound("soundComboLevel2");
    game.soundComboLevel3 = Sound("soundComboLevel3");
    game.soundComboLevel4 = Sound("soundComboLevel4");
    game.soundComboLevel5 = Sound("soundComboLevel5");
    game.soundComboLevel6 = Sound("soundComboLevel6");
    game.soundComboLevel7 = Sound("soundComboLevel7");
    world().AwakeAll();
  }

  [[nodiscard]] GameController& game() const { return *controller_; }

  /// Removes the controller at once; game() must not be used afterwards.
  void DestroyImmediateController() { world().DestroyImmediate(controller_->gameObject()); }

  /// A placed egg from the controller's templates, at a world position under the container.
  GameObject& AddEgg(Vector3 at, int kind, bool bomb = false) {
    const TemplateRef& recipe = kind == kMultiColorEgg ? game().multiColorEggStaticPrefab
                                : bomb                 ? game().listEggStaticBombPrefabs[kind]
                                                       : game().listEggStaticPrefabs[kind];
    GameObject& egg = world().Instantiate(recipe, at, 0, game().EggContainer.Get());
    game().listEgg.push_back(RefTo(egg));
    return egg;
  }

  void Draw(const Picture& picture, float top = kPictureTop) {
    for (int row = 0; row < static_cast<int>(picture.size()); ++row) {
      const std::string& line = picture[row];
      for (int at = row % 2; at < static_cast<int>(line.size()); at += 2) {
        const int kind = KindOf(line[at]);
        if (kind < 0) continue;
        const bool bomb = line[at] >= 'a' && line[at] <= 'z';
        AddEgg(PictureCell(row, (at - row % 2) / 2, top), kind, bomb);
      }
    }
  }

  /// The board as a picture: rows from `top` down to the lowest egg, trailing blanks dropped.
  [[nodiscard]] Picture Drawn(float top = kPictureTop) const {
    Picture picture;
    for (const Ref<GameObject>& egg : game().listEgg) {
      const Vector3 at = egg->transform().position();
      const int row = static_cast<int>(std::lround((top - at.y) / kRowPitch));
      const float shift = row % 2 != 0 ? kOddRowOffset : 0.0f;
      const int col = static_cast<int>(std::lround((at.x - shift) / kColumnPitch));
      if (row < 0 || col < 0) continue;
      if (static_cast<int>(picture.size()) <= row) picture.resize(row + 1);
      std::string& line = picture[row];
      const int index = 2 * col + row % 2;
      if (static_cast<int>(line.size()) <= index) line.resize(index + 1, ' ');
      const EggState& record = EggStateOf(*egg);
      line[index] = LetterOf(record.eggIndex, record.haveBomb);
    }
    for (int row = 0; row < static_cast<int>(picture.size()); ++row) {
      std::string& line = picture[row];
      for (int at = row % 2; at < static_cast<int>(line.size()); at += 2) {
        if (line[at] == ' ') line[at] = '.';
      }
    }
    return picture;
  }

  /// A shot just short of `target`, on the way from the nearest board egg, so that the landing
  /// picks exactly that cell.
  [[nodiscard]] Vector3 ShotAt(Vector3 target) const {
    return ShotJustShortOf(game().listEgg, target);
  }

  int Land(int row, int col, int kind, float top = kPictureTop) {
    return GameController::CheckToPut(ShotAt(PictureCell(row, col, top)), kind);
  }

  [[nodiscard]] int Plays(const std::string& sound) const { return PlaysOf(audio_, sound); }
  [[nodiscard]] int SoundsPlayed() const {
    int total = 0;
    for (const auto& [name, count] : audio_.playCounts()) total += count;
    return total;
  }

  /// Live objects of this name that are not going at the end of the frame; after a frame has
  /// passed, simply the live ones.
  [[nodiscard]] std::vector<Vector3> PositionsOf(std::string_view name) const {
    std::vector<Vector3> positions;
    for (const auto& object : engine_->world().objects()) {
      if (object->alive() && object->name() == name) {
        positions.push_back(object->transform().position());
      }
    }
    return positions;
  }
  [[nodiscard]] int CountOf(std::string_view name) const {
    return static_cast<int>(PositionsOf(name).size());
  }

  [[nodiscard]] std::vector<int> States() const {
    std::vector<int> states;
    for (const Ref<GameObject>& egg : game().listEgg) states.push_back(EggStateOf(*egg).state);
    return states;
  }
  [[nodiscard]] bool AllIdle() const {
    for (const int state : States()) {
      if (state != 0) return false;
    }
    return true;
  }

  [[nodiscard]] std::string ScoreText() const { return game().txtScore->text; }

 private:
  Ref<AudioSource> Sound(std::string name) {
    return RefTo(world().CreateObject(std::move(name)).AddComponent<AudioSource>());
  }

  AudioSystem& audio_;
  Ref<GameController> controller_;
};

}  // namespace nestfall::testing
