#include "endless/egg_state_bomb.h"

#include <array>
#include <limits>

#include "board/colour_table.h"
#include "endless/game_controller.h"
#include "platform/core/game_time.h"
#include "platform/core/random.h"

namespace nestfall {
namespace {

/// Countdown lengths by the colour count in play: the first row whose bound the count does not
/// exceed; both ends of a range can be drawn.
struct CountdownRange {
  int upToColours;
  float shortest;
  float longest;
};
constexpr std::array<CountdownRange, 4> kCountdownRanges{{
    {3, 40, 55},
    {5, 50, 60},
    {6, 55, 65},
    {std::numeric_limits<int>::max(), 60, 75},
}};

constexpr const char* kCountdownState = "BomEff2";
constexpr int kCountdownLayer = 0;
/// The countdown picture moves on only when the elapsed fraction has grown by more than this.
constexpr float kSeekStep = 0.045f;

}  // namespace

void EggStateBomb::Start() {
  state = 0;
  ani = RefTo(gameObject().GetComponent<Animator>());

  const int colours = GameController::EggIndexAvaiable();
  const CountdownRange& range = RowForColours(kCountdownRanges, colours);
  timeOut = random().Range(range.shortest, range.longest);
  currTimeOut = timeOut;
  perTime = 0;

  if (bombAni) {
    bombAni->speed = 0;
    bombAni->Play(kCountdownState, kCountdownLayer, 0);
  }
}

void EggStateBomb::Update() {
  currTimeOut -= time().deltaTime();
  if (currTimeOut < 0) {
    Expire();
    return;
  }
  perTime = (timeOut - currTimeOut) / timeOut;
  if (perTime > perTimeTmp + kSeekStep) {
    perTimeTmp = perTime;
    if (bombAni) bombAni->Play(kCountdownState, kCountdownLayer, perTime);
  }
}

void EggStateBomb::Expire() {
  if (effect) effect->SetActive(false);
  if (bombEffect) bombEffect->SetActive(false);
  if (ani) {
    ani->Rebind();
    ani->enabled = false;
  }
  haveBomb = false;
  if (spriteNormal) spriteNormal->SetActive(true);
  enabled = false;
}

}  // namespace nestfall
