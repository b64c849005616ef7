#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

/// A round egg with a soft edge, 64 pixels across, as the art kit draws them.
std::shared_ptr<const Image> EggImage() {
  auto image = std::make_shared<Image>("egg", 64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float distance = std::hypot(x - 31.5f, y - 31.5f);
      const float alpha = std::clamp(32 - distance, 0.0f, 1.0f);
      image->Set(
          x, y,
          {230, static_cast<std::uint8_t>(120 + y), 80, static_cast<std::uint8_t>(alpha * 255)});
    }
  }
  return image;
}

std::shared_ptr<const Image> Backdrop() {
  auto image = std::make_shared<Image>("backdrop", 64, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 64; ++x)
      image->Set(x, y, {40, 90, static_cast<std::uint8_t>(120 + y), 255});
  }
  return image;
}

/// The endless round at its busiest: a backdrop, 200 eggs of the wall and a dozen UI objects
/// (a top bar with the score labels, a pause button, the round's bottom controls).
void BuildBusyRound(Engine& engine, bool withText) {
  World& world = engine.world();
  world.CreateObject("Main Camera").AddComponent<Camera>();
  GameObject& background = world.CreateObject("Background");
  background.transform().SetPosition({0, 0, 10});
  auto& backdrop = background.AddComponent<SpriteRenderer>();
  backdrop.image = Backdrop();
  backdrop.size = {7.2f, 12.66f};

  const auto egg = EggImage();
  GameObject& container = world.CreateObject("EggContainer");
  container.transform().SetPosition({-3.15f, 6, 0});
  for (int i = 0; i < 200; ++i) {
    const int row = i / 10;
    const int col = i % 10;
    GameObject& placed = world.CreateObject("Egg", &container);
    placed.transform().SetLocalPosition({col * 0.7f, -row * 0.624f, 0});
    auto& sprite = placed.AddComponent<SpriteRenderer>();
    sprite.image = egg;
    sprite.size = {0.7f, 0.7f};
    sprite.color = {static_cast<std::uint8_t>(128 + i % 128), 255, 255, 255};
  }

  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto add = [&](const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                 GameObject* parent) -> GameObject& {
    GameObject& object = world.CreateObject(name, parent ? parent : &canvas);
    auto& rect = object.AddComponent<UiRect>();
    rect.Anchor(anchor);
    rect.anchoredPosition = at;
    rect.size = size;
    return object;
  };
  GameObject& bar = add("TopBar", {0.5f, 1}, {0, -90}, {1080, 180}, nullptr);
  bar.AddComponent<UiImage>().color = {0, 0, 0, 160};
  const char* labels[] = {"TextScore", "TextBest", "TextLevel", "TextTime"};
  for (int i = 0; i < 4; ++i) {
    GameObject& label = add(labels[i], {0.5f, 0.5f}, {-390.0f + i * 260, 0}, {240, 120}, &bar);
    auto& text = label.AddComponent<UiText>();
    if (withText) text.text = std::to_string(12340 + i);
    text.fontSize = 56;
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& button = add("Button", {0.5f, 0}, {-390.0f + i * 260, 120}, {200, 200}, nullptr);
    button.AddComponent<UiImage>().color = {255, 220, 120, 255};
    button.AddComponent<UiButton>();
    add("Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}, &button).AddComponent<UiImage>().color = {
        90, 60, 30, 255};
  }
}

EngineOptions QuietOptions() {
  EngineOptions options;
  options.logToStderr = false;
  return options;
}

/// A frame in play: pictures and texts were made in earlier frames.
void BM_SoftwareFrame540x960(benchmark::State& state) {
  Engine engine(QuietOptions());
  BuildBusyRound(engine, state.range(0) != 0);
  SoftwareRenderer renderer(engine.log());
  renderer.Render(RenderSystem::Collect(engine));
  for (auto _ : state) renderer.Render(RenderSystem::Collect(engine));
  state.counters["items"] = static_cast<double>(RenderSystem::Collect(engine).items.size());
}
BENCHMARK(BM_SoftwareFrame540x960)->ArgName("text")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/// A screenshot at exit: a fresh renderer makes every picture and text first.
void BM_SoftwareFirstFrame540x960(benchmark::State& state) {
  Engine engine(QuietOptions());
  BuildBusyRound(engine, true);
  for (auto _ : state) {
    SoftwareRenderer renderer(engine.log());
    renderer.Render(RenderSystem::Collect(engine));
  }
}
BENCHMARK(BM_SoftwareFirstFrame540x960)->Unit(benchmark::kMillisecond);

/// One full-screen sprite drawn at a multiple of its size, as a sprite scaled beyond reason
/// would be: only what the screen shows may be drawn, and no copy of the whole size made.
/// Reports the picture copies' bytes and the process's peak memory.
void BM_OneSpriteScaledUp(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 10;
  Engine engine(QuietOptions());
  engine.world().CreateObject("Main Camera").AddComponent<Camera>();
  GameObject& giant = engine.world().CreateObject("Giant");
  auto& sprite = giant.AddComponent<SpriteRenderer>();
  sprite.image = Backdrop();
  sprite.size = {7.2f, 12.66f};
  giant.transform().SetLocalScale({scale, scale, 1});
  for (auto _ : state) {
    // A fresh renderer each time: the first frame is the one that would build the copy.
    SoftwareRenderer renderer(engine.log());
    renderer.Render(RenderSystem::Collect(engine));
    state.counters["copyMB"] =
        static_cast<double>(renderer.compositor().cachedPictureBytes()) / (1 << 20);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_OneSpriteScaledUp)
    ->ArgName("scale_x10")
    ->Arg(25)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

void BM_CollectDrawList(benchmark::State& state) {
  Engine engine(QuietOptions());
  BuildBusyRound(engine, true);
  for (auto _ : state) benchmark::DoNotOptimize(RenderSystem::Collect(engine));
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nestfall
