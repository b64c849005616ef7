#include "feel/first_time_hints.h"

#include <algorithm>

#include "board/egg_kind.h"
#include "board/egg_state.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "puzzle/adventure_controller.h"
#include "shooter/cannon_controller.h"

namespace nestfall {
namespace {

constexpr std::array<std::string_view, kHintCount> kSeenKeys{
    "hint_seen_first_round", "hint_seen_bomb", "hint_seen_grenade", "hint_seen_multicolour"};

// How far below the top of the view an egg must be to be seen whole, clear of the score bar.
constexpr float kSightBelowTop = 1.5f;

std::size_t IndexOf(Hint hint) { return static_cast<std::size_t>(hint); }

int KindOf(const Ref<GameObject>& egg) {
  const EggState* record = egg ? egg->GetComponent<EggState>() : nullptr;
  return record ? record->eggIndex : -1;
}

// Cards wait while a panel covers the round; the puzzle round has only plain eggs, so its one
// card is the first round's.
bool RoundInPlay() {
  if (const GameController* round = GameController::staticScript.Get()) {
    return !round->isGameOver && round->gameStatus == GameController::kPlaying;
  }
  if (const AdventureController* round = AdventureController::staticScript.Get()) {
    return !round->isGameOver && round->gameStatus == AdventureController::kPlaying;
  }
  return false;
}

}  // namespace

std::string_view HintSeenKey(Hint hint) { return kSeenKeys[IndexOf(hint)]; }

bool HintSeen(const PreferenceStore& store, Hint hint) {
  return store.GetInt(HintSeenKey(hint)) != 0;
}

void RememberHintSeen(PreferenceStore& store, Hint hint) {
  // A store that cannot be written only means the hint shows again next time.
  store.SetInt(std::string(HintSeenKey(hint)), 1);
}

void FirstTimeHints::Start() {
  const PreferenceStore& store = Services::Of(engine())->store();
  for (int i = 0; i < kHintCount; ++i) {
    const auto hint = static_cast<Hint>(i);
    noticed_[IndexOf(hint)] = HintSeen(store, hint);
    if (const Ref<GameObject>& card = cards[IndexOf(hint)]) card->SetActive(false);
  }
  Notice(Hint::kFirstRound);
}

void FirstTimeHints::LateUpdate() {
  if (showing_) {
    left_ -= time().unscaledDeltaTime();
    if (input().pointerDown() || left_ <= 0) Hide();
  }
  if (!RoundInPlay()) return;
  WatchEndlessRound();
  if (!showing_) ShowNext();
}

void FirstTimeHints::Notice(Hint hint) {
  bool& noticed = noticed_[IndexOf(hint)];
  if (noticed) return;
  noticed = true;
  waiting_.push_back(hint);
}

void FirstTimeHints::WatchEndlessRound() {
  const GameController* round = GameController::staticScript.Get();
  if (!round) return;
  const bool loadsNoticed =
      noticed_[IndexOf(Hint::kGrenade)] && noticed_[IndexOf(Hint::kMulticolour)];
  const auto* cannon =
      loadsNoticed ? nullptr : round->gameObject().GetComponent<CannonController>();
  if (cannon) {
    // The preview's picture carries no kind; the cannon keeps the kind it will load next.
    for (const int kind : {KindOf(cannon->currEgg), cannon->nextEgg ? cannon->nextEggIndex : -1}) {
      if (IsGrenade(kind)) Notice(Hint::kGrenade);
      if (kind == kMultiColorEgg) Notice(Hint::kMulticolour);
    }
  }
  // Once noticed, a bomb is no news: the wall need not be searched every frame.
  if (noticed_[IndexOf(Hint::kBomb)]) return;
  // New rows are fed from above the screen; a bomb is news once the player can see all of it.
  const Camera* camera = Camera::Main(world());
  if (!camera) return;
  const float sightTop = camera->orthographicSize - kSightBelowTop;
  const bool bombInSight = std::any_of(
      round->listEgg.begin(), round->listEgg.end(), [sightTop](const Ref<GameObject>& egg) {
        const EggState* record = egg ? egg->GetComponent<EggState>() : nullptr;
        return record && record->haveBomb && egg->transform().position().y < sightTop;
      });
  if (bombInSight) Notice(Hint::kBomb);
}

void FirstTimeHints::ShowNext() {
  if (waiting_.empty()) return;
  current_ = waiting_.front();
  waiting_.pop_front();
  showing_ = true;
  left_ = kSeconds;
  if (const Ref<GameObject>& card = cards[IndexOf(current_)]) card->SetActive(true);
  RememberHintSeen(Services::Of(engine())->store(), current_);
}

void FirstTimeHints::Hide() {
  showing_ = false;
  if (const Ref<GameObject>& card = cards[IndexOf(current_)]) card->SetActive(false);
}

}  // namespace nestfall
