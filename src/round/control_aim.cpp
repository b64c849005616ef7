/*
 * Turns key presses into a pointer that is pressed, swung round the cannon's pivot and released.
 * OnInput takes its cases in order: a real pointer event, a release that is due, a shown focus
 * group, then the keys. Between frames aim_ keeps the angle, pressing_ says the held press was
 * made here, and releaseNext_ that it ends in the next frame.
 */
#include "round/control_aim.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/ui_event_system.h"
#include "round/aim.h"
#include "round/round_cannon.h"

namespace nestfall {

ControlAim& ControlAim::Install(Engine& engine) {
  UiEventSystem::Install(engine);
  if (ControlAim* existing = engine.system<ControlAim>()) return *existing;
  return engine.AddSystem(std::make_unique<ControlAim>());
}

Vector2 ControlAim::Pivot(Engine& engine) {
  if (RoundCannon* cannon = cannon_.Get()) return cannon->PivotOnScreen();
  return {0.5f * static_cast<float>(engine.screenWidth()), 0};
}

void ControlAim::OnInput(Engine& engine) {
  Input& input = engine.input();
  const auto pointerAt = [&] { return PointerForAim(aim_, Pivot(engine), AimReach(engine)); };
  if (input.pointerDown() || input.pointerUp()) {
    // The mouse or a finger took over; the keys go on from where it pointed.
    pressing_ = releaseNext_ = false;
    aim_ = AimAngle(input.mousePosition(), Pivot(engine));
    return;
  }
  // Comes before the focus group test, so a tap already begun still gets its release when a group
  // appears.
  if (releaseNext_) {
    releaseNext_ = false;
    if (pressing_ && input.pointerHeld()) input.ReleasePointer(pointerAt());
    pressing_ = false;
    return;
  }
  const UiEventSystem* events = UiEventSystem::Of(engine);
  if (events && events->focusGroupShown()) return;

  // Left counts as positive to match the aim angle; both keys together cancel out.
  const int turn = (input.held(Control::kLeft) ? 1 : 0) - (input.held(Control::kRight) ? 1 : 0);
  const bool fire = input.wentDown(Control::kFire) || input.wentDown(Control::kUp);
  if (!pressing_ && input.pointerHeld()) return;  // a real press in progress keeps the pointer
  if (!pressing_ && (turn != 0 || fire)) {
    // A control hidden with its panel is no longer the player's selection.
    if (auto* ui = UiEventSystem::Of(engine)) ui->DropHiddenSelection();
    input.PressPointer(pointerAt());
    pressing_ = true;
    releaseNext_ = fire;
    // Returning before the turn keeps the tap's release at the angle of its press, even with a
    // direction held.
    if (fire) return;
  } else if (!pressing_) {
    return;
  } else if (fire) {
    input.ReleasePointer(pointerAt());
    pressing_ = false;
    return;
  }
  if (turn != 0) {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a 0.02 second
    // frame turns 2 degrees. Clamping the stored angle lets a turn back from the limit show at
    // once.
    aim_ = std::clamp(aim_ + static_cast<float>(turn) * kTurnSpeed * engine.time().deltaTime(),
                      -kWidestAim, kWidestAim);
    input.MovePointer(pointerAt());
  }
}

void ControlAim::OnSceneLoaded(Engine& engine) {
  pressing_ = releaseNext_ = false;
  aim_ = 0;
  RoundCannon* cannon = engine.world().FindObjectOfType<RoundCannon>();
  // A scene without a cannon leaves the reference empty, and Pivot then falls back to the bottom
  // centre of the screen.
  cannon_ = cannon ? RefTo(*cannon) : Ref<RoundCannon>();
}

}  // namespace nestfall
