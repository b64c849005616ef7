/*
 * Plays the endless scene frame by frame and measures what the feel components put on screen:
 * pop-up labels, a dropped egg's bounce and flying shell pieces. A test launches the scene, takes
 * the component or controller it needs from it, triggers the effect by a direct call and then
 * steps and measures. Launch has to come first, because the objects looked up belong to the scene
 * it starts. Labels are found by their exact text, so a label left over from an earlier case with
 * the same text would be measured too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
      // An inactive object can still hold a matching text, so it is passed over; only what is
      // active through all its parents counts as shown.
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
  // The screen's full height in pixels maps to the upper edge of the view, so a case's `below` is
  // subtracted from it: 7 puts the pop-up 7 world units under that edge.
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
    // The banner goes up before the points, so it is already there when the pop-up is placed.
    if (c.banner) popUps.ShowBanner("Great!\nCombo x3");
    popUps.ShowPoints({0, top - c.below, 0}, 120);
    for (int frame = 0; frame < 50; ++frame) {
      Step();
      for (const Vector2 at : Shown("+120")) {
        // The label is taken as reaching 45 above and below its centre. On a canvas 1920 high the
        // top is 960, so the centre has to stay under 960 - 190 - 45 = 725.
        ASSERT_LT(at.y + 45, CanvasTop() - 190) << "under the bar, frame " << frame;
        if (!popUps.banner->activeSelf()) continue;
        const auto* band = popUps.banner->GetComponent<UiRect>();
        // The banner's scale is read anew in each frame, as its height on the canvas follows it: a
        // band 200 high at scale 1.2 reaches 120 to either side of its centre.
        const float half = 0.5f * band->size.y * popUps.banner->transform().localScale().y;
        const bool clear = at.y + 45 <= band->anchoredPosition.y - half ||
                           at.y - 45 >= band->anchoredPosition.y + half;
        ASSERT_TRUE(clear) << "clear of the banner at " << at.y << ", frame " << frame;
      }
    }
    Step(60);
  }
}

// Eggs dropped together or one after another used to show their points over one another
// ("+50+50"), at once or as the later ones caught up with the earlier ones.
TEST_F(JuiceTest, PointsShownTogetherStandApartOverTheField) {
  struct Drop {
    int frame;
    float x;  // world x of the egg, all at one height
  };
  struct Case {
    const char* what;
    std::vector<Drop> drops;
    // Without this lower bound a shower that showed no labels would pass, as there would be no
    // pair to compare. The crowd of 20 asks for 6, so labels that find no room may be left out.
    std::size_t fewestShown;  // at once, at the height of the shower
  };
  const std::vector<Drop> crowd(20, Drop{0, 0.2f});
  const Case cases[] = {
      {"four at one spot", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 4},
      {"neighbours", {{0, -0.3f}, {0, -0.1f}, {0, 0.1f}, {0, 0.3f}, {0, 0.5f}}, 5},
      {"by the right post", {{0, 3.4f}, {0, 3.5f}, {0, 3.5f}}, 3},
      {"by the left post", {{0, -3.5f}, {0, -3.5f}, {0, -3.3f}}, 3},
      {"one after another at one spot", {{0, 0}, {8, 0}, {16, 0.1f}, {24, 0}, {32, -0.1f}}, 5},
      {"one after another by a post", {{0, 3.5f}, {10, 3.5f}, {20, 3.4f}, {30, 3.5f}}, 4},
      {"more than the field holds", crowd, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch(kEndlessScene);
    PopUps& popUps = Find<PopUps>();
    const UiText& label = *popUps.smallPopUps.front();
    // "+50" is about three of its digits wide and one line high.
    const float width = 3 * 0.6f * label.fontSize;
    std::size_t next = 0;
    std::size_t most = 0;
    for (int frame = 0; frame < 100; ++frame) {
      // Drops must be listed in order of frame, as the loop waits at the first one that is not due
      // yet. Drops of one frame are all handed over before the step. The latest comes at frame 32
      // and is followed for 68 steps.
      for (; next < c.drops.size() && c.drops[next].frame == frame; ++next) {
        popUps.ShowPoints({c.drops[next].x, -3, 0}, 50, /*small=*/true);
      }
      Step();
      const std::vector<Vector2> shown = Shown("+50");
      most = std::max(most, shown.size());
      for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_LE(std::abs(shown[i].x), 0.5f * Canvas::kReferenceSize.x) << "over the field";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          // A gap on one axis is enough: labels straight above one another pass once they are a
          // full font size apart.
          const bool apart = std::abs(shown[i].x - shown[j].x) >= width ||
                             std::abs(shown[i].y - shown[j].y) >= label.fontSize;
          ASSERT_TRUE(apart) << "frame " << frame << ": pop-ups at " << shown[i].x << ", "
                             << shown[i].y << " and " << shown[j].x << ", " << shown[j].y;
        }
      }
    }
    EXPECT_GE(most, c.fewestShown);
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
  // The limit of 200 frames ends the wait if no bounce comes, and the assertion after it then
  // reports that. No frame runs between the bounce and the velocity check, so the upward speed is
  // the one of the bounce itself.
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
  // Steps count sixty to the second. The cast drops a fraction, so one more frame is added: 0.59
  // seconds would give 35 + 1 = 36.
  Step(static_cast<int>(60 * ShellPieces::kSeconds) + 1);
  for (const Ref<GameObject>& piece : pieces.pieces) EXPECT_FALSE(piece->activeSelf());
}

}  // namespace
}  // namespace nestfall
