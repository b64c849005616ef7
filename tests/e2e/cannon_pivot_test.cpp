#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/storage/temp_directory.h"
#include "puzzle/adventure_controller.h"
#include "round/round_cannon.h"
#include "shell/scene_index.h"

namespace nestfall::testing {
namespace {

using Kind = ScriptedInput::Kind;

/// A round of the whole game on the headless engine, on a screen of the given size.
class PivotRound {
 public:
  PivotRound(int scene, int width, int height) {
    EngineOptions options;
    options.seed = 5;
    options.logToStderr = false;
    options.dataDir = folder_.path();
    options.screenWidth = width;
    options.screenHeight = height;
    engine_ = std::make_unique<Engine>(options);
    CommandLine commandLine;
    commandLine.headless = true;
    SetUpGame(*engine_, commandLine);
    engine_->scenes().LoadNow(*engine_, scene);
    Step(30);  // the first egg is loaded
  }

  [[nodiscard]] Engine& engine() { return *engine_; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }
  [[nodiscard]] RoundCannon& cannon() {
    RoundCannon* cannon = engine_->world().FindObjectOfType<RoundCannon>();
    EXPECT_NE(cannon, nullptr);
    return *cannon;
  }
  /// Where the picture shows the cannon's pivot, through the main camera.
  [[nodiscard]] Vector2 PivotPixel() {
    const Camera* camera = Camera::Main(engine_->world());
    const Vector3 pixel = camera->WorldToScreenPoint(cannon().Cannon->transform().position());
    return {pixel.x, pixel.y};
  }
  /// Presses at `at` and holds it: the cannon turns to it.
  float TurnFor(Vector2 at) {
    const long frame = engine_->time().frameCount() + 1;
    engine_->SetInputSource(std::make_unique<ScriptedInput>(
        std::vector<ScriptedInput::Event>{{frame, Kind::kDown, at, {}}}));
    Step(2);
    return cannon().Cannon->transform().rotation();
  }
  void LetGo(Vector2 at) {
    const long frame = engine_->time().frameCount() + 1;
    engine_->SetInputSource(std::make_unique<ScriptedInput>(
        std::vector<ScriptedInput::Event>{{frame, Kind::kUp, at, {}}}));
    Step(30);
  }

 private:
  TempDirectory folder_;
  std::unique_ptr<Engine> engine_;
};

/// A pointer `reach` pixels from `pivot` at `degrees` (positive to the left), by plain geometry.
Vector2 Toward(Vector2 pivot, float degrees, float reach) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {pivot.x - std::sin(radians) * reach, pivot.y + std::cos(radians) * reach};
}

struct Shape {
  int width;
  int height;
};

TEST(CannonPivotTest, TheCannonTurnsToThePointerAsSeenFromItsPivotAtEveryWindowShape) {
  const Shape shapes[] = {{540, 960}, {1280, 720}, {360, 480}};
  struct Point {
    float degrees;
    float reach;  // in screen heights
    float turn;
  };
  // The finger 53 degrees off the cannon turned it 31 when measured from the screen's
  // bottom; the pivot stands well above it.
  const Point points[] = {{0, 0.4f, 0},     {53, 0.2f, 53}, {-53, 0.2f, -53}, {30, 0.6f, 30},
                          {-70, 0.3f, -70}, {89, 0.3f, 75}, {-120, 0.1f, -75}};
  for (const int scene : {kEndlessScene, kPuzzleScene}) {
    for (const Shape shape : shapes) {
      SCOPED_TRACE(std::to_string(scene) + " at " + std::to_string(shape.width) + "x" +
                   std::to_string(shape.height));
      PivotRound round(scene, shape.width, shape.height);
      const Vector2 pivot = round.PivotPixel();
      EXPECT_GT(pivot.y, 0.03f * static_cast<float>(shape.height)) << "the pivot stands up";
      EXPECT_FLOAT_EQ(pivot.x, 0.5f * static_cast<float>(shape.width));
      for (const Point& point : points) {
        const float reach = point.reach * static_cast<float>(shape.height);
        EXPECT_NEAR(round.TurnFor(Toward(pivot, point.degrees, reach)), point.turn, 0.05f)
            << point.degrees << " degrees";
      }
    }
  }
}

// After a resize the picture moves the pivot: both cannons aim from where it now shows.
TEST(CannonPivotTest, AfterAResizeBothCannonsAimFromThePivotWhereItNowShows) {
  for (const int scene : {kEndlessScene, kPuzzleScene}) {
    SCOPED_TRACE(scene);
    PivotRound round(scene, 540, 960);
    round.engine().SetScreenSize(1080, 960);
    round.Step(1);
    const Vector2 pivot = round.PivotPixel();
    EXPECT_FLOAT_EQ(pivot.x, 540);
    EXPECT_NEAR(round.TurnFor({pivot.x, pivot.y + 400}), 0, 1e-3f) << "straight above it";
    EXPECT_NEAR(round.TurnFor(Toward(pivot, -40, 300)), -40, 0.05f);
  }
}

}  // namespace
}  // namespace nestfall::testing
