// Scripted input on any text, played into a headless engine with one button: parsing never
// crashes, an error names a line of the script on one printable line, the events come in frame
// order, and playing them leaves the pointer as the last press or release said.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/text.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {

using namespace nestfall;

// Played frames per input, so that a script of far-off frames still runs quickly.
constexpr long kPlayedFrames = 40;

struct Stage {
  Stage() {
    EngineOptions options;
    options.seed = 1;
    options.logToStderr = false;
    engine = std::make_unique<Engine>(options);
    engine->SetScreenSize(540, 960);
    UiEventSystem::Install(*engine);
    GameObject& canvas = engine->world().CreateObject("Panel");
    canvas.AddComponent<Canvas>();
    GameObject& button = engine->world().CreateObject("Button", &canvas);
    auto& rect = button.AddComponent<UiRect>();
    rect.size = {300, 200};
    button.AddComponent<UiImage>();
    button.AddComponent<UiButton>().onClick = [this] { ++clicks; };
  }
  std::unique_ptr<Engine> engine;
  long clicks = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Stage stage;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = ScriptedInput::Parse(text);
  if (const auto* error = std::get_if<ScriptedInput::ParseError>(&parsed)) {
    FUZZ_CHECK(error->line >= 1);
    FUZZ_CHECK(static_cast<std::size_t>(error->line) <=
               static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    FUZZ_CHECK(Printable(error->message) == error->message);
    return 0;
  }
  auto events = std::get<std::vector<ScriptedInput::Event>>(std::move(parsed));
  FUZZ_CHECK(std::is_sorted(events.begin(), events.end(),
                            [](const auto& a, const auto& b) { return a.frame < b.frame; }));
  bool held = stage.engine->input().pointerHeld();
  bool known = true;
  const long start = stage.engine->time().frameCount() + 1;
  for (const auto& event : events) {
    FUZZ_CHECK(event.frame >= 0);
    if (event.kind == ScriptedInput::Kind::kClick) {
      FUZZ_CHECK(event.target.size() <= ScriptedInput::kLongestTarget);
    }
  }
  std::erase_if(events, [](const auto& event) { return event.frame >= kPlayedFrames; });
  for (auto& event : events) {
    if (event.kind == ScriptedInput::Kind::kDown) held = true;
    if (event.kind == ScriptedInput::Kind::kUp) held = false;
    if (event.kind == ScriptedInput::Kind::kClick) known = false;
    event.frame += start;
  }
  stage.engine->SetInputSource(std::make_unique<ScriptedInput>(std::move(events)));
  for (long frame = 0; frame < kPlayedFrames + 2; ++frame) stage.engine->Step();
  if (known) FUZZ_CHECK(stage.engine->input().pointerHeld() == held);
  return 0;
}
