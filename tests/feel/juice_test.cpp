#include <gtest/gtest.h>

#include <string>

#include "e2e/scene_flow_fixture.h"
#include "endless/game_controller.h"
#include "feel/confetti.h"
#include "feel/drop_bounce.h"
#include "feel/pop_ups.h"
#include "feel/shell_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

class JuiceTest : public testing::GameScenesTest {
 protected:
  template <class T>
  T& Find() {
    T* found = world().FindObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  /// The shown labels whose text is `text`, with their canvas positions.
  std::vector<Vector2> Shown(const std::string& text) {
    std::vector<Vector2> at;
    for (const auto& object : world().objects()) {
      if (!object->alive() || !object->activeInHierarchy()) continue;
      const auto* label = object->GetComponent<UiText>();
      if (label && label->text == text)
        at.push_back(object->GetComponent<UiRect>()->anchoredPosition);
    }
    return at;
  }
  /// The top of the canvas, in reference pixels from its middle.
  float CanvasTop() {
    return 0.5f * Canvas::SizeInReferencePixels(engine().screenWidth(), engine().screenHeight()).y;
  }
};

// A pop-up used to rise over the score's digits and over the combo banner.
TEST_F(JuiceTest, APopUpNeverRisesOverTheScoreBarOrAShownBanner) {
  Launch(kEndlessScene);
  PopUps& popUps = Find<PopUps>();
  const Camera* camera = Camera::Main(world());
  const float top =
      camera->ScreenToWorldPoint({0, static_cast<float>(engine().screenHeight()), 0}).y;
  struct Case {
    const char* what;
    float below;  // world units under the top of the view
    bool banner;
  };
  const Case cases[] = {{"by the score", 0.2f, false},
                        {"low in the field", 7, false},
                        {"where the combo banner shows", 4.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.banner) popUps.ShowBanner("Great!\nCombo x3");
    popUps.ShowPoints({0, top - c.below, 0}, 120);
    for (int frame = 0; frame < 50; ++frame) {
      Step();
      for (const Vector2 at : Shown("+120")) {
        ASSERT_LT(at.y + 45, CanvasTop() - 190) << "under the bar, frame " << frame;
        if (!popUps.banner->activeSelf()) continue;
        const auto* band = popUps.banner->GetComponent<UiRect>();
        const float half = 0.5f * band->size.y * popUps.banner->transform().localScale().y;
        const bool clear = at.y + 45 <= band->anchoredPosition.y - half ||
                           at.y - 45 >= band->anchoredPosition.y + half;
        ASSERT_TRUE(clear) << "clear of the banner at " << at.y << ", frame " << frame;
      }
    }
    Step(60);
  }
}

TEST_F(JuiceTest, ADroppedEggBouncesOnceAtTheBottomWithItsPointsAndFallsOn) {
  Launch(kEndlessScene);
  GameController& round = *GameController::staticScript;
  GameObject& egg = world().Instantiate(round.listEggGravityPrefabs[1], {1, 0, 0});
  Step();
  auto* body = egg.GetComponent<Rigidbody2D>();
  const auto* bounce = egg.GetComponent<DropBounce>();
  ASSERT_NE(bounce, nullptr);
  EXPECT_EQ(bounce->points, 50);
  int frames = 0;
  while (!bounce->bounced() && frames++ < 200) Step();
  ASSERT_TRUE(bounce->bounced());
  EXPECT_GT(body->velocity().y, 0) << "it goes back up a little";
  EXPECT_EQ(Shown("+50").size(), 1u);
  Step(40);
  EXPECT_LT(body->velocity().y, 0) << "and falls on";
}

TEST_F(JuiceTest, ABurstBreaksEggsIntoPiecesOfTheirColour) {
  Launch(kEndlessScene);
  ShellPieces& pieces = Find<ShellPieces>();
  pieces.Break({0, 0, 0}, 2);
  Step();
  int flying = 0;
  for (const Ref<GameObject>& piece : pieces.pieces) flying += piece->activeSelf() ? 1 : 0;
  EXPECT_EQ(flying, ShellPieces::kPiecesPerEgg);
  Step(static_cast<int>(60 * ShellPieces::kSeconds) + 1);
  for (const Ref<GameObject>& piece : pieces.pieces) EXPECT_FALSE(piece->activeSelf());
}

}  // namespace
}  // namespace nestfall
