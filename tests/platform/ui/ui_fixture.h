#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall::testing {

/// A headless engine on a 540x960 screen (half the reference canvas, so one screen pixel is two
/// reference pixels) with the UI event system and one canvas, and helpers to lay out UI objects
/// and play pointer events. Cheap enough to make one per table row.
class UiStage {
 public:
  UiStage() : engine_(std::make_unique<Engine>(TestEngineOptions())) {
    engine_->SetScreenSize(540, 960);
    UiEventSystem::Install(*engine_);
    canvas_ = &world().CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  GameObject& canvas() { return *canvas_; }
  UiEventSystem& events() { return *UiEventSystem::Of(*engine_); }

  /// A UI object centred `centre` reference pixels from its parent's centre.
  GameObject& AddRect(const char* name, Vector2 centre, Vector2 size,
                      GameObject* parent = nullptr) {
    GameObject& object = world().CreateObject(name, parent ? parent : canvas_);
    auto& rect = object.AddComponent<UiRect>();
    rect.anchoredPosition = centre;
    rect.size = size;
    return object;
  }
  GameObject& AddPanel(const char* name, Vector2 centre, Vector2 size, Color32 color,
                       GameObject* parent = nullptr) {
    GameObject& object = AddRect(name, centre, size, parent);
    object.AddComponent<UiImage>().color = color;
    return object;
  }
  UiButton& AddButton(const char* name, Vector2 centre, Vector2 size,
                      GameObject* parent = nullptr) {
    return AddPanel(name, centre, size, {255, 255, 255, 255}, parent).AddComponent<UiButton>();
  }

  /// Plays `events` with their frames counted from the next frame.
  void Play(std::vector<ScriptedInput::Event> events) {
    const long next = engine_->time().frameCount() + 1;
    for (auto& event : events) event.frame += next;
    engine_->SetInputSource(std::make_unique<ScriptedInput>(std::move(events)));
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }

  /// The screen pixel `offset` reference pixels from the canvas centre.
  static Vector2 Pixel(Vector2 offset = {}) { return {270 + offset.x / 2, 480 + offset.y / 2}; }

  static ScriptedInput::Event Down(long frame, Vector2 at) {
    return {frame, ScriptedInput::Kind::kDown, at, {}};
  }
  static ScriptedInput::Event Move(long frame, Vector2 at) {
    return {frame, ScriptedInput::Kind::kMove, at, {}};
  }
  static ScriptedInput::Event Up(long frame, Vector2 at) {
    return {frame, ScriptedInput::Kind::kUp, at, {}};
  }
  static ScriptedInput::Event Click(long frame, std::string target) {
    return {frame, ScriptedInput::Kind::kClick, {}, std::move(target)};
  }

 private:
  std::unique_ptr<Engine> engine_;
  GameObject* canvas_ = nullptr;
};

}  // namespace nestfall::testing
