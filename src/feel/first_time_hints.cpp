#include "feel/first_time_hints.h"

#include <algorithm>
#include <variant>

#include "board/egg_kind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "round/egg_state.h"

namespace nestfall {
namespace {

constexpr std::array<std::string_view, kHintCount> kSeenKeys{
    "hint_seen_first_round", "hint_seen_bomb", "hint_seen_grenade", "hint_seen_multicolour"};

// How far below the top of the view an egg must be to be seen whole, clear of the score bar.
constexpr float kSightBelowTop = 1.5f;

std::size_t IndexOf(Hint hint) { return static_cast<std::size_t>(hint); }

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
  if (!inPlay_) return;
  WatchRound();
  if (!showing_) ShowNext();
}

void FirstTimeHints::Notice(Hint hint) {
  bool& noticed = noticed_[IndexOf(hint)];
  if (noticed) return;
  noticed = true;
  waiting_.push_back(hint);
}

void FirstTimeHints::Hear(const RoundEvent& event) {
  if (const auto* state = std::get_if<RoundState>(&event)) {
    inPlay_ = state->playing && !state->over;
  } else if (const auto* loaded = std::get_if<EggsLoaded>(&event)) {
    loadedKind_ = loaded->loadedKind;
    nextKind_ = loaded->nextKind;
  } else if (std::holds_alternative<ShotFired>(event)) {
    loadedKind_ = -1;
  } else if (const auto* bomb = std::get_if<BombEggFed>(&event)) {
    if (!noticed_[IndexOf(Hint::kBomb)]) bombs_.push_back(bomb->egg);
  } else if (const auto* record = std::get_if<LandingRecord>(&event)) {
    // An egg that has left the wall is no bomb in sight any more.
    for (const auto* eggs : {&record->burst, &record->blasted, &record->dropped}) {
      for (const GoneEgg& egg : *eggs) {
        std::erase_if(bombs_, [&egg](const Ref<GameObject>& bombEgg) {
          return !bombEgg || bombEgg->serial() == egg.serial;
        });
      }
    }
  }
}

void FirstTimeHints::WatchRound() {
  for (const int kind : {loadedKind_, nextKind_}) {
    if (IsGrenade(kind)) Notice(Hint::kGrenade);
    if (kind == kMultiColorEgg) Notice(Hint::kMulticolour);
  }
  // Once noticed, a bomb is no news: its eggs need not be looked at every frame.
  if (noticed_[IndexOf(Hint::kBomb)]) {
    bombs_.clear();
    return;
  }
  // New rows are fed from above the screen; a bomb is news once the player can see all of it.
  const Camera* camera = Camera::Main(world());
  if (!camera) return;
  const float sightTop = camera->orthographicSize - kSightBelowTop;
  const bool bombInSight =
      std::any_of(bombs_.begin(), bombs_.end(), [sightTop](const Ref<GameObject>& egg) {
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
  left_ = kCardSeconds;
  if (const Ref<GameObject>& card = cards[IndexOf(current_)]) card->SetActive(true);
  RememberHintSeen(Services::Of(engine())->store(), current_);
}

void FirstTimeHints::Hide() {
  showing_ = false;
  if (const Ref<GameObject>& card = cards[IndexOf(current_)]) card->SetActive(false);
}

}  // namespace nestfall
