/*
 * Builds panels, labels and buttons on a canvas and checks the objects that result: their sizes,
 * offsets, colours and first active state. Parts are looked up by path, such as
 * "PanelTitled/Card", so the tests also fix the names of the children.
 */
#include "scenes/ui_builder.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_rect.h"

namespace nestfall {
namespace {

// Gives a button something to point at. It has no OnClickGo of its own, and no test presses the
// button, so just the stored handler name is checked.
class ClickTarget : public Behaviour {
 public:
  using Behaviour::Behaviour;
};

class UiBuilderTest : public testing::EngineTest {
 protected:
  UiBuilderTest() : canvas(AddCanvas(world())) {}

  // The path must name an object that carries a UiRect, since neither look-up is tested before it
  // is dereferenced.
  [[nodiscard]] const UiRect& RectOf(const char* path) const {
    return *engine_->world().Find(path)->GetComponent<UiRect>();
  }

  GameObject& canvas;
};

constexpr PanelLook kLook{
    .veil = {1, 2, 3, 200}, .cardSize = {800, 900}, .titleY = 400, .titleFontSize = 80};

TEST_F(UiBuilderTest, APanelStartsHiddenAndCarriesATitleOnlyWhenGivenOne) {
  GameObject& titled = AddPanel(world(), "PanelTitled", canvas, kLook, "PAUSED");
  GameObject& bare = AddPanel(world(), "PanelBare", canvas, kLook, "");
  EXPECT_FALSE(titled.activeSelf());
  EXPECT_FALSE(bare.activeSelf());
  EXPECT_EQ(titled.GetComponent<UiImage>()->color, kLook.veil);
  EXPECT_TRUE(titled.GetComponent<UiImage>()->raycastTarget);
  ASSERT_TRUE(world().Find("PanelTitled/Title"));
  EXPECT_EQ(world().Find("PanelTitled/Title")->GetComponent<UiText>()->text, "PAUSED");
  EXPECT_EQ(RectOf("PanelTitled/Card").size, kLook.cardSize);
  EXPECT_TRUE(world().Find("PanelBare/Card"));
  EXPECT_FALSE(world().Find("PanelBare/Title"));
}

TEST_F(UiBuilderTest, AShadowSitsBelowAndRightOfItsLabel) {
  AddShadowedLabel(world(), "Title", canvas, {0, 700}, {900, 150}, "Levels", 130,
                   {255, 255, 255, 255}, {0, 0, 0, 255}, 10);
  EXPECT_EQ(RectOf("Title").anchoredPosition, (Vector2{0, 700}));
  // The last argument, 10, is the shadow's drop: y grows upwards, so 700 becomes 690, and the
  // shift to the right is half of it, 5.
  EXPECT_EQ(RectOf("TitleShadow").anchoredPosition, (Vector2{5, 690}));
}

TEST_F(UiBuilderTest, AButtonKeepsItsHandlersNameAndTheSharedTints) {
  auto& target = world().CreateObject("Target").AddComponent<ClickTarget>();
  GameObject& button =
      AddPillButton(world(), "ButtonGo", canvas, {0, 0}, nullptr, target, "OnClickGo", nullptr,
                    "Go", {.iconInset = 80, .labelX = 36, .labelMargin = 130, .fontSize = 56});
  const UiButton& control = *button.GetComponent<UiButton>();
  EXPECT_EQ(control.handlerName(), "OnClickGo");
  EXPECT_EQ(control.pressedColor, ArtKit::kPressedTint);
  EXPECT_EQ(control.disabledColor, ArtKit::kDisabledTint);
  EXPECT_EQ(RectOf("ButtonGo").size, kPillSize);
  // The icon's x is measured from the button's centre: minus half the width is the left edge, and
  // the inset of 80 leads back inwards.
  EXPECT_EQ(RectOf("ButtonGo/Icon").anchoredPosition, (Vector2{-kPillSize.x / 2 + 80, 4}));
  EXPECT_EQ(world().Find("ButtonGo/Label")->GetComponent<UiText>()->text, "Go");
  EXPECT_FALSE(button.GetComponent<UiImage>()->image);
}

}  // namespace
}  // namespace nestfall
