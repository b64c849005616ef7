#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace nestfall {
namespace {

using testing::UiStage;
using Names = std::vector<std::string>;

Names Visited(UiStage& stage, const std::function<void(GameObject&)>& during = {}) {
  Names names;
  Canvas::VisitInDrawOrder(stage.world(), 540, 960, [&](GameObject& object, const UiFrame&) {
    names.push_back(object.name());
    if (during) during(object);
  });
  return names;
}

// Trees depth first, each canvas in its turn (greater order later, equal order as made); a visit
// that changes the tree changes this walk only where it has not been yet.
TEST(CanvasVisitTest, TreesAreVisitedDepthFirstCanvasByCanvasWhateverAVisitChanges) {
  UiStage stage;
  GameObject& panel = stage.AddRect("Panel", {0, 0}, {400, 400});
  stage.AddRect("Title", {0, 100}, {300, 80}, &panel);
  GameObject& row = stage.AddRect("Row", {0, 0}, {300, 80}, &panel);
  stage.AddRect("Left", {-100, 0}, {80, 80}, &row);
  stage.AddRect("Right", {100, 0}, {80, 80}, &row);
  stage.AddRect("Footer", {0, -100}, {300, 80}, &panel);
  GameObject& top = stage.world().CreateObject("Top");
  top.AddComponent<Canvas>().sortingOrder = 1;
  stage.world().CreateObject("Banner", &top).AddComponent<UiRect>();
  GameObject& second = stage.world().CreateObject("Second");
  second.AddComponent<Canvas>();
  stage.world().CreateObject("Hint", &second).AddComponent<UiRect>();
  GameObject& nested = stage.world().CreateObject("Nested", &panel);
  nested.AddComponent<Canvas>().sortingOrder = 2;
  stage.world().CreateObject("Inner", &nested);

  const Names all{"Panel", "Title", "Row", "Left", "Right", "Footer", "Hint", "Banner", "Inner"};
  EXPECT_EQ(Visited(stage), all);

  // A child added under the object being visited is walked; one added beside it, to a parent
  // whose children are under way, waits for the next walk; a sibling hidden before its turn is
  // not visited, nor what is under it.
  EXPECT_EQ(Visited(stage,
                    [&](GameObject& object) {
                      if (object.name() != "Title") return;
                      stage.AddRect("Note", {0, 0}, {10, 10}, &object);
                      stage.AddRect("Later", {0, 0}, {10, 10}, &panel);
                      row.SetActive(false);
                    }),
            Names({"Panel", "Title", "Note", "Footer", "Hint", "Banner", "Inner"}));
  row.SetActive(true);
  EXPECT_EQ(Visited(stage), Names({"Panel", "Title", "Note", "Row", "Left", "Right", "Footer",
                                   "Later", "Hint", "Banner", "Inner"}));
}

}  // namespace
}  // namespace nestfall
