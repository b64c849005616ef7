/*
 * Turns the state of the running puzzle round into labels, a step-down banner, a combo banner and
 * a firing sound. Nothing happens while no round exists. Labels are written afresh each frame,
 * while the combo and the sound come from comparing this frame with the last, through the
 * remembered board and loaded flag.
 */
#include "feel/puzzle_feel.h"

#include <string>

#include "board/combo_level.h"
#include "feel/endless_feel.h"
#include "feel/pop_ups.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"

namespace nestfall {
namespace {

std::string Shots(int count) { return std::to_string(count) + (count == 1 ? " shot" : " shots"); }

}  // namespace

PuzzleFeel::NextStar PuzzleFeel::NextStarFor(int shots, int forStar2, int forStar3) {
  // A clear earns 3 stars under forStar3 shots and 2 under forStar2; the count is the shots fired.
  if (shots < forStar3) return {.stars = 3, .byShot = forStar3 - 1};
  // With forStar3 10 and forStar2 15, shot 9 still gives 3 stars by shot 9, shot 10 gives 2 by
  // shot 14, and shot 15 falls through to the default single star.
  if (shots < forStar2) return {.stars = 2, .byShot = forStar2 - 1};
  return {};
}

void PuzzleFeel::Start() {
  if (stepDownBanner) stepDownBanner->SetActive(false);
}

void PuzzleFeel::LateUpdate() {
  const AdventureController* round = AdventureController::staticScript.Get();
  if (!round) return;
  if (txtShots) txtShots->text = std::to_string(round->eggShootedNumber);
  if (txtNextStar) {
    // A finished round has no star left to chase, so the chip falls back to the one-star wording.
    const NextStar next = round->isGameOver
                              ? NextStar{}
                              : NextStarFor(round->eggShootedNumber, round->timeForBonusStar2,
                                            round->timeForBonusStar3);
    std::string stars;
    for (int i = 0; i < next.stars; ++i) stars += "\u2605";
    if (txtNextStarCaption)
      txtNextStarCaption->text = next.stars > 1 ? "NEXT " + stars : "NEXT STAR";
    txtNextStar->text =
        next.stars > 1 ? "by shot " + std::to_string(next.byShot) : stars + " on a clear";
  }
  if (txtClearShots) txtClearShots->text = "Cleared in " + Shots(round->eggShootedNumber);

  const bool warning = round->isAniLegPlaying && !round->isGameOver && round->timeMoveDown > 0;
  if (stepDownBanner) stepDownBanner->SetActive(warning);
  if (warning && txtStepDown) {
    txtStepDown->text = round->timeMoveDown == 1
                            ? "Wall drops next shot"
                            : "Wall drops in " + std::to_string(round->timeMoveDown) + " shots";
  }
  if (ceiling && round->EggContainer) {
    const Vector3 top = round->EggContainer->transform().position();
    const Vector3 at = ceiling->transform().position();
    ceiling->transform().SetPosition({at.x, top.y + ceilingAbove, at.z});
  }

  std::unordered_map<const GameObject*, Vector3> board;
  for (const Ref<GameObject>& egg : round->listEgg) {
    if (const GameObject* object = egg.Get()) board.emplace(object, object->transform().position());
  }
  int gone = 0;
  // Counts eggs seen last frame but missing now; new eggs add nothing. The old pointers serve only
  // as keys and are never followed, since their objects may be gone.
  for (const auto& entry : lastBoard_) gone += board.contains(entry.first) ? 0 : 1;
  if (gone > 0 && (!round->isGameOver || round->isGameClear) && popUps) {
    if (const int level = ComboLevelFor(round->totalEggDown); level >= 2) {
      popUps->ShowBanner(ComboWords(level));
    }
  }
  lastBoard_ = std::move(board);

  const auto* cannon = round->gameObject().GetComponent<CannonAdventureController>();
  const bool loaded = cannon && cannon->currEgg;
  // The cannon going from loaded to empty is taken as the shot, so the sound plays once per shot.
  if (wasLoaded_ && !loaded) PlayIfSoundOn(soundShoot);
  wasLoaded_ = loaded;
}

}  // namespace nestfall
