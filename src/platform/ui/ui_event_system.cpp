/*
 * Turns each frame's input into button clicks, the keys first and then the pointer. A pointer
 * press records the button in pressed_, and the release clicks it only if the pointer is still
 * over it. Keys and pointer share selected_, while focusByKeys_ tells whether the keys are in
 * charge of it. Handlers may destroy objects or load a scene, so what is kept between frames is
 * held in Refs, and the code returns soon after a click.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus_group.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

// An image or label marked as a raycast target takes presses without being a button, and so
// shields whatever lies beneath it.
bool TakesPresses(const GameObject& object) {
  if (!object.GetComponent<UiRect>()) return false;
  if (object.GetComponent<UiButton>()) return true;
  if (const auto* image = object.GetComponent<UiImage>(); image && image->raycastTarget)
    return true;
  if (const auto* text = object.GetComponent<UiText>(); text && text->raycastTarget) return true;
  return false;
}

// Climbs from the object itself, so a press on a label inside a button finds that button. The
// nearest canvas ends the climb before its own components are looked at for a button.
UiButton* EnclosingButton(const GameObject& object) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    if (at->gameObject().GetComponent<Canvas>()) break;
    if (auto* button = at->gameObject().GetComponent<UiButton>()) return button;
  }
  return nullptr;
}

bool Inside(const GameObject& object, const GameObject& group) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    if (&at->gameObject() == &group) return true;
  }
  return false;
}

/// The buttons a player can walk to now, in hierarchy order: those of the last focus group
/// shown that has any.
Vector2 CentreOf(const UiButton& button) {
  // The UiRect is used without a null check; WalkableButtons gathers only buttons that have one.
  return button.gameObject().GetComponent<UiRect>()->ScreenRect().Centre();
}

/// The nearest button from `from` in `direction`, favouring those straight ahead.
UiButton* NextButton(const std::vector<UiButton*>& buttons, const UiButton& from,
                     Vector2 direction) {
  const Vector2 start = CentreOf(from);
  UiButton* best = nullptr;
  float bestScore = 0;
  for (UiButton* button : buttons) {
    if (button == &from) continue;
    const Vector2 centre = CentreOf(*button);
    const float dx = centre.x - start.x;
    const float dy = centre.y - start.y;
    // The direction is a unit step along one axis, so `along` is the distance that way (negative
    // when behind) and `across` is the sideways distance.
    const float along = dx * direction.x + dy * direction.y;
    const float across = std::abs(dx * direction.y - dy * direction.x);
    // Only what lies within 45 degrees of the way pressed is that way.
    if (along < 1 || across > along) continue;
    // The lowest score wins: a button 100 ahead and 40 aside scores 120 and loses to one 110
    // straight ahead, which scores 110.
    const float score = along + 0.5f * across;
    if (!best || score < bestScore) {
      best = button;
      bestScore = score;
    }
  }
  return best;
}

// Matches from the end of the path upwards: for "Panel/Button" the object must be named "Button"
// and its parent "Panel". Ancestors above the first name in the path are not compared, so the path
// need not start at the root.
bool PathMatches(const GameObject& object, std::string_view path) {
  const Transform* at = &object.transform();
  while (at) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->gameObject().name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->parent();
  }
  return false;
}

}  // namespace

Json UiEventSystem::ShownLabels(Engine& engine) {
  Json labels = Json::MakeObject();
  std::vector<std::string_view> named;
  for (const auto& object : engine.world().objects()) {
    if (!object->alive() || !object->activeInHierarchy()) continue;
    const auto* label = object->GetComponent<UiText>();
    if (!label || std::find(named.begin(), named.end(), object->name()) != named.end()) continue;
    named.push_back(object->name());
    labels[object->name()] = label->text;
  }
  return labels;
}

UiEventSystem& UiEventSystem::Install(Engine& engine) {
  if (UiEventSystem* existing = Of(engine)) return *existing;
  UiEventSystem& system = engine.AddSystem(std::make_unique<UiEventSystem>());
  engine.SetButtonFinder(
      [&engine](std::string_view name) { return UiEventSystem::FindButtonCentre(engine, name); });
  engine.SetStateReporter("labels",
                          [&engine](Json& state) { state["labels"] = ShownLabels(engine); });
  return system;
}

UiEventSystem* UiEventSystem::Of(Engine& engine) { return engine.system<UiEventSystem>(); }

UiButton* UiEventSystem::ButtonAt(Engine& engine, Vector2 pixel) const {
  GameObject* top = nullptr;
  Canvas::VisitInDrawOrder(engine.world(), engine.screenWidth(), engine.screenHeight(),
                           [&](GameObject& object, const UiFrame& frame) {
                             // Objects are visited from back to front, so the last one that
                             // contains the pixel is the topmost.
                             if (TakesPresses(object) && frame.OnScreen().Contains(pixel)) {
                               top = &object;
                             }
                           });
  // A topmost image or label outside any button gives nullptr, even when a button lies under it.
  return top ? EnclosingButton(*top) : nullptr;
}

std::optional<Vector2> UiEventSystem::FindButtonCentre(Engine& engine, std::string_view name) {
  for (const auto& object : engine.world().objects()) {
    if (!object->alive() || !object->activeInHierarchy()) continue;
    const auto* button = object->GetComponent<UiButton>();
    const auto* layout = object->GetComponent<UiRect>();
    if (!button || !layout) continue;
    // The first match in the world's object order wins, whether or not the button is interactable.
    if (object->name() == name || button->handlerName() == name || PathMatches(*object, name)) {
      return layout->ScreenRect().Centre();
    }
  }
  return std::nullopt;
}

bool UiEventSystem::focusShown() const {
  const GameObject* selected = selected_.Get();
  return focusByKeys_ && selected && selected->activeInHierarchy();
}

void UiEventSystem::DropHiddenSelection() {
  if (const GameObject* selected = selected_.Get(); selected && !selected->activeInHierarchy()) {
    selected_.Reset();
  }
}

std::vector<UiButton*> UiEventSystem::WalkableButtons(Engine& engine) {
  const World& world = engine.world();
  // Few objects are focus groups: they are looked for again only when the world changes.
  if (focusGroupsVersion_ != world.contentsVersion()) {
    focusGroups_.clear();
    for (const auto& object : world.objects()) {
      if (object->alive() && object->GetComponent<UiFocusGroup>()) {
        focusGroups_.push_back(RefTo(*object));
      }
    }
    focusGroupsVersion_ = world.contentsVersion();
  }
  // Goes from the newest group to the oldest; a shown group without a usable button gives way to
  // the one before it.
  for (auto group = focusGroups_.rbegin(); group != focusGroups_.rend(); ++group) {
    const GameObject* shown = group->Get();
    if (!shown || !shown->activeInHierarchy()) continue;
    std::vector<UiButton*> buttons;
    for (const auto& object : world.objects()) {
      if (!object->alive() || !object->activeInHierarchy()) continue;
      auto* button = object->GetComponent<UiButton>();
      if (button && button->interactable && object->GetComponent<UiRect>() &&
          Inside(*object, *shown)) {
        buttons.push_back(button);
      }
    }
    if (!buttons.empty()) return buttons;
  }
  return {};
}

void UiEventSystem::Navigate(Engine& engine) {
  const Input& input = engine.input();
  const std::vector<UiButton*> buttons = WalkableButtons(engine);
  // Set before any return below, so focusGroupShown reflects this frame even when no key went
  // down.
  focusGroupShown_ = !buttons.empty();
  if (!focusGroupShown_) {
    if (input.focusLost() || input.wentDown(Control::kPause)) PressPauseButton(engine);
    return;
  }
  GameObject* selected = selected_.Get();
  // Gives end() when nothing is selected or when the selected object is not among the walkable
  // buttons, for example after its panel was hidden.
  auto focused = std::find_if(buttons.begin(), buttons.end(), [selected](const UiButton* button) {
    return &button->gameObject() == selected;
  });
  struct Step {
    Control control;
    Vector2 direction;
  };
  // Up is positive y because screen coordinates start at the bottom left.
  constexpr std::array<Step, 4> kSteps{{{Control::kLeft, {-1, 0}},
                                        {Control::kRight, {1, 0}},
                                        {Control::kUp, {0, 1}},
                                        {Control::kDown, {0, -1}}}};
  const bool walked = std::any_of(kSteps.begin(), kSteps.end(),
                                  [&](const Step& step) { return input.wentDown(step.control); });
  // While a group is shown, pause presses the focused button like confirm does; the pause button
  // is reached only without a group.
  const bool pressed = input.wentDown(Control::kConfirm) || input.wentDown(Control::kFire) ||
                       input.wentDown(Control::kPause);
  if (!walked && !pressed) {
    // A panel that opens while the keys are in use takes the focus at once.
    if (focusByKeys_ && focused == buttons.end())
      SetSelectedGameObject(&buttons.front()->gameObject());
    return;
  }
  // The first key after pointer use, or after the focus was lost, only puts the focus on the first
  // button. It neither moves nor clicks, so a player never presses a button that was not yet shown
  // as focused.
  if (!focusByKeys_ || focused == buttons.end()) {
    focusByKeys_ = true;
    SetSelectedGameObject(&buttons.front()->gameObject());
    return;
  }
  if (pressed) {
    (*focused)->Click();
    // Nothing may follow the click: its handler can destroy the buttons that the plain pointers in
    // `buttons` refer to.
    return;
  }
  // Only one step is taken per frame. If left and up go down together, left wins as the earlier in
  // the table, and up is not tried even when no button lies to the left.
  for (const Step& step : kSteps) {
    if (!input.wentDown(step.control)) continue;
    if (UiButton* next = NextButton(buttons, **focused, step.direction)) {
      SetSelectedGameObject(&next->gameObject());
    }
    return;
  }
}

void UiEventSystem::PressPauseButton(Engine& engine) {
  // A button with no bound handler has an empty handler name, which an unset pause button name
  // would match.
  if (pauseButton_.empty()) return;
  for (const auto& object : engine.world().objects()) {
    if (!object->alive() || !object->activeInHierarchy()) continue;
    auto* button = object->GetComponent<UiButton>();
    if (button && button->interactable &&
        (object->name() == pauseButton_ || button->handlerName() == pauseButton_)) {
      button->Click();
      // Leaves the loop at once, since the handler may have changed the object list being walked.
      return;
    }
  }
}

void UiEventSystem::OnInput(Engine& engine) {
  const Input& input = engine.input();
  const Vector2 pointer{input.mousePosition().x, input.mousePosition().y};
  // Runs before the pointer is handled, so a pointer press in the same frame has the last word on
  // the selection and on focusByKeys_.
  Navigate(engine);

  if (input.pointerDown()) {
    focusByKeys_ = false;
    // Clears the tint of a button whose release was never handled, so that two buttons do not show
    // pressed at once.
    if (UiButton* previous = pressed_.Get()) previous->pressed_ = false;
    pressed_.Reset();
    UiButton* hit = ButtonAt(engine, pointer);
    if (hit && hit->interactable) {
      selected_ = RefTo(hit->gameObject());
      pressed_ = RefTo(hit);
    } else {
      selected_.Reset();
    }
  }

  UiButton* pressed = pressed_.Get();
  if (!pressed) return;
  // The hit is looked up again each frame, so the pressed tint goes off when the pointer is
  // dragged away and comes back when it returns.
  const bool over = ButtonAt(engine, pointer) == pressed;
  if (input.pointerUp()) {
    // The press is cleared before the click, because the handler may destroy the button or load a
    // scene.
    pressed->pressed_ = false;
    pressed_.Reset();
    // The button may have been disabled or hidden since the press began, so both are checked
    // again.
    if (over && pressed->interactable && pressed->gameObject().activeInHierarchy()) {
      pressed->Click();
    }
    return;
  }
  // Also reached in the frame of the press itself, so the tint shows without a frame's delay.
  pressed->pressed_ = over && input.pointerHeld();
}

void UiEventSystem::OnSceneLoaded(Engine& /*engine*/) {
  // focusByKeys_ is left as it is: when the keys were in use, Navigate gives the focus to the new
  // scene's first walkable button without another key press.
  if (UiButton* pressed = pressed_.Get()) pressed->pressed_ = false;
  pressed_.Reset();
  selected_.Reset();
  focusGroupShown_ = false;
}

}  // namespace nestfall
