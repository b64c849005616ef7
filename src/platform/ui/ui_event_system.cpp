#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

bool TakesPresses(const GameObject& object) {
  if (!object.GetComponent<UiRect>()) return false;
  if (object.GetComponent<UiButton>()) return true;
  if (const auto* image = object.GetComponent<UiImage>(); image && image->raycastTarget)
    return true;
  if (const auto* text = object.GetComponent<UiText>(); text && text->raycastTarget) return true;
  return false;
}

UiButton* EnclosingButton(const GameObject& object) {
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    if (at->gameObject().GetComponent<Canvas>()) break;
    if (auto* button = at->gameObject().GetComponent<UiButton>()) return button;
  }
  return nullptr;
}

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
                             if (TakesPresses(object) && frame.OnScreen().Contains(pixel)) {
                               top = &object;
                             }
                           });
  return top ? EnclosingButton(*top) : nullptr;
}

std::optional<Vector2> UiEventSystem::FindButtonCentre(Engine& engine, std::string_view name) {
  for (const auto& object : engine.world().objects()) {
    if (!object->alive() || !object->activeInHierarchy()) continue;
    const auto* button = object->GetComponent<UiButton>();
    const auto* layout = object->GetComponent<UiRect>();
    if (!button || !layout) continue;
    if (object->name() == name || button->handlerName() == name || PathMatches(*object, name)) {
      return layout->ScreenRect().Centre();
    }
  }
  return std::nullopt;
}

void UiEventSystem::OnInput(Engine& engine) {
  const Input& input = engine.input();
  const Vector2 pointer{input.mousePosition().x, input.mousePosition().y};

  if (input.pointerDown()) {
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
  const bool over = ButtonAt(engine, pointer) == pressed;
  if (input.pointerUp()) {
    pressed->pressed_ = false;
    pressed_.Reset();
    if (over && pressed->interactable && pressed->gameObject().activeInHierarchy()) {
      pressed->Click();
    }
    return;
  }
  pressed->pressed_ = over && input.pointerHeld();
}

void UiEventSystem::OnSceneLoaded(Engine& /*engine*/) {
  if (UiButton* pressed = pressed_.Get()) pressed->pressed_ = false;
  pressed_.Reset();
  selected_.Reset();
}

}  // namespace nestfall
