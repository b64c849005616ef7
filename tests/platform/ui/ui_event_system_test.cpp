/*
 * Drives buttons, focus groups and canvases through a headless UiStage and checks which handlers
 * run, what is selected and how a button looks. Each pointer test lays out its objects, queues
 * events with Play, steps frames and then reads the results. Event frames count from the next
 * step, so an event at frame 0 is handled by the first step after Play. HomeStage adds a
 * controller script that counts its calls, which lets a test tell a click that arrived from one
 * that was blocked.
 */
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dumped_state.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_focus_group.h"
#include "ui_fixture.h"

namespace nestfall {
namespace {

using testing::UiStage;

class HomeButtons : public Behaviour {
 public:
  using Behaviour::Behaviour;
  void PlayGame() { ++plays; }
  // Destroys the button while its own click is still being delivered. Find is dereferenced
  // unchecked, so ButtonPlay must still exist when this runs.
  void OnClickRemoveButton() { world().DestroyImmediate(*world().Find("ButtonPlay")); }
  // Hides the button through its parent: the button object lives on but is no longer active.
  void OnClickHideMenu() { world().Find("PanelHome")->SetActive(false); }
  int plays = 0;

 protected:
  const InvokeTable& Invokables() const override {
    // Built on the first call and shared by all instances. These strings are the handler names
    // that BindClick is given, so a new handler needs an entry here.
    static const InvokeTable table = InvokeTable::Of<HomeButtons>({
        {"PlayGame", &HomeButtons::PlayGame},
        {"OnClickRemoveButton", &HomeButtons::OnClickRemoveButton},
        {"OnClickHideMenu", &HomeButtons::OnClickHideMenu},
    });
    return table;
  }
};

/// A home screen: a controller script and a full-screen panel holding the play button, which is
/// 400x200 reference pixels at the centre (200x100 screen pixels).
struct HomeStage : UiStage {
  // The UiStage base has already made the engine and canvas, so world() is usable here. The button
  // is a child of the panel, which lets tests hide or destroy both through the panel.
  HomeStage() {
    script = RefTo(world().CreateObject("HomeController").AddComponent<HomeButtons>());
    panel = &AddRect("PanelHome", {0, 0}, {1080, 1920});
    play = &AddButton("ButtonPlay", {0, 0}, {400, 200}, panel);
    play->BindClick(*script, "PlayGame");
  }
  // Gives -1 once the controller is destroyed, so a test can tell a dead target from one that was
  // never clicked.
  int plays() const { return script ? script->plays : -1; }

  // Held as a Ref because a test destroys the controller and then asks for plays(). The two plain
  // pointers below must not be used after their objects are destroyed.
  Ref<HomeButtons> script;
  GameObject* panel = nullptr;
  UiButton* play = nullptr;
};

TEST(UiEventSystemTest, OnlyAShownInteractableUncoveredButtonTakesTheClick) {
  struct Case {
    const char* what;
    std::function<void(HomeStage&)> arrange;
    Vector2 pressAt;
    Vector2 releaseAt;
    int expectedPlays;
  };
  const Vector2 centre = UiStage::Pixel();
  // The button covers x 170 to 370 and y 430 to 530 on screen. This point is (345, 520), near its
  // top-right corner, while the next one is (420, 480), 50 pixels past its right edge.
  const Vector2 inside = UiStage::Pixel({150, 80});
  const Vector2 aside = UiStage::Pixel({300, 0});
  const Case cases[] = {
      {"pressed and released on it", [](HomeStage&) {}, centre, centre, 1},
      {"released elsewhere on it", [](HomeStage&) {}, centre, inside, 1},
      {"not interactable", [](HomeStage& s) { s.play->interactable = false; }, centre, centre, 0},
      {"hidden", [](HomeStage& s) { s.play->gameObject().SetActive(false); }, centre, centre, 0},
      {"its panel hidden", [](HomeStage& s) { s.panel->SetActive(false); }, centre, centre, 0},
      {"the canvas hidden", [](HomeStage& s) { s.canvas().SetActive(false); }, centre, centre, 0},
      {"covered by a later panel",
       [](HomeStage& s) {
         // A later sibling of the panel lies on top of it. Its half-transparent colour must not
         // let the press through.
         s.AddPanel("Curtain", {0, 0}, {1080, 1920}, {0, 0, 0, 128});
       },
       centre, centre, 0},
      {"under a label that lets presses through",
       [](HomeStage& s) {
         // Has text but no UiImage, so it lies over the button without catching the press.
         s.AddRect("Title", {0, 0}, {600, 300}).AddComponent<UiText>();
       },
       centre, centre, 1},
      {"pressed on its icon",
       [](HomeStage& s) {
         // The icon is a child of the button and is hit first, so the press has to pass up to the
         // parent button.
         s.AddPanel("Icon", {0, 0}, {100, 100}, {255, 0, 0, 255}, &s.play->gameObject());
       },
       centre, centre, 1},
      {"released beside it", [](HomeStage&) {}, centre, aside, 0},
      {"pressed beside it", [](HomeStage&) {}, aside, centre, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new stage for each row keeps hidden objects and counted plays from leaking into the next
    // one.
    HomeStage stage;
    c.arrange(stage);
    // The arrangement is in place before any event plays. Down, move and up fall on steps one to
    // three, and the fourth step would show a late or repeated call.
    stage.Play(
        {UiStage::Down(0, c.pressAt), UiStage::Move(1, c.releaseAt), UiStage::Up(2, c.releaseAt)});
    stage.StepFrames(4);
    EXPECT_EQ(stage.plays(), c.expectedPlays);
  }
}

TEST(UiEventSystemTest, TheKeysFindAFocusGroupAddedShownHiddenOrDestroyedAfterTheFirstFrames) {
  HomeStage stage;
  stage.StepFrames(2);
  EXPECT_FALSE(stage.events().focusGroupShown());
  // The group joins an object that has already lived through two frames, so a search made only at
  // start-up would miss it. Each change below gets a single step to be noticed.
  stage.panel->AddComponent<UiFocusGroup>();
  stage.StepFrames(1);
  EXPECT_TRUE(stage.events().focusGroupShown()) << "added to an object already there";
  stage.panel->SetActive(false);
  stage.StepFrames(1);
  EXPECT_FALSE(stage.events().focusGroupShown()) << "hidden";
  stage.panel->SetActive(true);
  stage.StepFrames(1);
  EXPECT_TRUE(stage.events().focusGroupShown()) << "shown again";
  // The panel pointer dangles from here on, so only the event system is asked afterwards.
  stage.world().DestroyImmediate(*stage.panel);
  stage.StepFrames(1);
  EXPECT_FALSE(stage.events().focusGroupShown()) << "destroyed";
}

TEST(UiEventSystemTest, APressedButtonStaysSelectedUntilAPressElsewhere) {
  HomeStage stage;
  const Vector2 centre = UiStage::Pixel();
  // The second press, at (10, 10), is far from the button and over the bare panel, which has a
  // rectangle but no image.
  stage.Play({UiStage::Down(0, centre), UiStage::Up(2, centre), UiStage::Down(4, {10, 10}),
              UiStage::Up(5, {10, 10})});

  // Handles frame 0, the press alone: the button is selected and pressed before any release.
  stage.StepFrames(1);
  EXPECT_EQ(stage.events().currentSelectedGameObject(), &stage.play->gameObject());
  EXPECT_TRUE(stage.play->pressed());
  EXPECT_EQ(stage.play->StateColor(), stage.play->pressedColor);

  stage.StepFrames(3);  // released on frame 2, nothing on frame 3
  EXPECT_EQ(stage.plays(), 1);
  // Selection outlives the release; only the pressed look ends with it.
  EXPECT_EQ(stage.events().currentSelectedGameObject(), &stage.play->gameObject());
  EXPECT_FALSE(stage.play->pressed());
  EXPECT_EQ(stage.play->StateColor(), stage.play->normalColor);

  // The fifth step handles frame 4, the press elsewhere. The selection is gone on that press, one
  // frame before its release.
  stage.StepFrames(1);
  EXPECT_EQ(stage.events().currentSelectedGameObject(), nullptr);
}

TEST(UiEventSystemTest, ThePressedLookFollowsThePointerOnAndOffTheButton) {
  HomeStage stage;
  // The pointer stays down throughout. An offset of 500 gives x = 270 + 250 = 520, past the
  // button's right edge at 370, and the last move returns to the centre.
  stage.Play({UiStage::Down(0, UiStage::Pixel()), UiStage::Move(1, UiStage::Pixel({500, 0})),
              UiStage::Move(2, UiStage::Pixel())});
  stage.StepFrames(1);
  EXPECT_TRUE(stage.play->pressed());
  stage.StepFrames(1);
  EXPECT_FALSE(stage.play->pressed());
  stage.StepFrames(1);
  EXPECT_TRUE(stage.play->pressed());
}

TEST(UiEventSystemTest, APressOnADisabledButtonSelectsNothing) {
  HomeStage stage;
  stage.play->interactable = false;
  stage.Play({UiStage::Down(0, UiStage::Pixel())});
  stage.StepFrames(1);
  EXPECT_EQ(stage.events().currentSelectedGameObject(), nullptr);
  EXPECT_EQ(stage.play->StateColor(), stage.play->disabledColor);
}

TEST(UiEventSystemTest, ScriptedClicksFindTheButtonByNamePathOrHandler) {
  // A bare name, a partial path, the full path from the canvas and the bound handler's name must
  // all lead to the same button.
  for (const char* name :
       {"ButtonPlay", "PanelHome/ButtonPlay", "Canvas/PanelHome/ButtonPlay", "PlayGame"}) {
    SCOPED_TRACE(name);
    HomeStage stage;
    stage.Play({UiStage::Click(0, name)});
    stage.StepFrames(3);
    EXPECT_EQ(stage.plays(), 1);
  }
}

TEST(UiEventSystemTest, ScriptedClicksSkipHiddenButtonsAndWrongPaths) {
  // These are a name that does not exist, a real name under the wrong parent, and a fragment of
  // both the button's and the handler's names. The last shows that partial names do not match.
  for (const char* name : {"ButtonMissing", "PanelGameOver/ButtonPlay", "Play"}) {
    SCOPED_TRACE(name);
    HomeStage stage;
    stage.Play({UiStage::Click(0, name)});
    stage.StepFrames(3);
    EXPECT_EQ(stage.plays(), 0);
    EXPECT_TRUE(stage.engine().log().Contains("no active button named"));
  }
  HomeStage hidden;
  hidden.panel->SetActive(false);
  // Asks the lookup directly, with no frame stepped. The button itself is still switched on; its
  // hidden parent is what rules it out.
  EXPECT_FALSE(UiEventSystem::FindButtonCentre(hidden.engine(), "ButtonPlay"));
}

TEST(UiEventSystemTest, AScriptedClickPicksTheShownOneOfTwoButtonsWithOneHandler) {
  HomeStage stage;
  stage.panel->SetActive(false);
  GameObject& pause = stage.AddRect("PanelPause", {0, 0}, {1080, 1920});
  // Shares both name and handler with the hidden button, so only being shown sets it apart.
  UiButton& again = stage.AddButton("ButtonPlay", {0, -500}, {300, 150}, &pause);
  again.BindClick(*stage.script, "PlayGame");
  stage.Play({UiStage::Click(0, "PlayGame")});
  stage.StepFrames(3);
  EXPECT_EQ(stage.plays(), 1);
  // The play count would be 1 for either button, so the selection is what proves which one was
  // clicked.
  EXPECT_EQ(stage.events().currentSelectedGameObject(), &again.gameObject());
}

TEST(UiEventSystemTest, AButtonBoundToACallWithItsArgumentIsFoundByTheHandlerName) {
  UiStage stage;
  int opened = 0;
  // This overload takes a callable plus a name. The object is called Level_7, so the click below
  // can only find it through the handler name.
  stage.AddButton("Level_7", {0, 0}, {200, 200}).BindClick("OnClickOpenLevel", [&opened] {
    opened = 7;
  });
  stage.Play({UiStage::Click(0, "OnClickOpenLevel")});
  stage.StepFrames(3);
  EXPECT_EQ(opened, 7);
}

TEST(UiEventSystemTest, AHandlerMayRemoveOrHideItsOwnButton) {
  for (const char* handler : {"OnClickRemoveButton", "OnClickHideMenu"}) {
    SCOPED_TRACE(handler);
    HomeStage stage;
    // Replaces the PlayGame binding made by HomeStage, so the click runs the handler that removes
    // or hides the button.
    stage.play->BindClick(*stage.script, handler);
    int extra = 0;
    stage.play->onClick = [&extra] { ++extra; };
    // The second click comes after the button has gone or been hidden, so it should find no active
    // button.
    stage.Play({UiStage::Click(0, handler), UiStage::Click(3, handler)});
    stage.StepFrames(6);
    // One call means the first click still reached onClick although the handler took the button
    // away, and the second click added nothing.
    EXPECT_EQ(extra, 1);
  }
}

TEST(UiEventSystemTest, AClickOnAButtonWhoseTargetIsGoneDoesNothing) {
  HomeStage stage;
  // Only the controller goes; the button stays on screen, still bound to it.
  stage.world().DestroyImmediate(stage.script->gameObject());
  stage.Play({UiStage::Click(0, "ButtonPlay")});
  stage.StepFrames(3);
  EXPECT_EQ(stage.plays(), -1);
  // The press itself still counts: the button is selected even though there is nothing left to
  // call.
  EXPECT_EQ(stage.events().currentSelectedGameObject(), &stage.play->gameObject());
}

TEST(UiEventSystemTest, ASceneLoadClearsTheSelection) {
  HomeStage stage;
  stage.engine().scenes().Register(0, "Home", [](Engine&) {});
  stage.Play({UiStage::Down(0, UiStage::Pixel())});
  stage.StepFrames(1);
  // Without a selection to begin with, the null check after the load would prove nothing.
  ASSERT_NE(stage.events().currentSelectedGameObject(), nullptr);
  // Loads at once, so the selection must already be clear with no further step.
  stage.engine().scenes().LoadNow(stage.engine(), 0);
  EXPECT_EQ(stage.events().currentSelectedGameObject(), nullptr);
}

TEST(UiEventSystemTest, ACanvasOfGreaterOrderTakesPressesFirst) {
  HomeStage stage;
  GameObject& overlay = stage.world().CreateObject("LeaderboardCanvas");
  // The higher order puts this canvas in front of the home canvas, which is set to 0 below.
  overlay.AddComponent<Canvas>().sortingOrder = 10;
  stage.canvas().GetComponent<Canvas>()->sortingOrder = 0;
  // Made after the home canvas but placed before it in the list of canvases it sorts.
  stage.AddPanel("Blocker", {0, 0}, {1080, 1920}, {0, 0, 0, 200}, &overlay);
  // A scripted click finds the button but still acts as a press at its place on screen, so the
  // blocker in front takes it.
  stage.Play({UiStage::Click(0, "ButtonPlay")});
  stage.StepFrames(3);
  EXPECT_EQ(stage.plays(), 0);

  overlay.SetActive(false);
  // Play installs a new input source and counts frames from now, so frame 0 is again the next
  // step.
  stage.Play({UiStage::Click(0, "ButtonPlay")});
  stage.StepFrames(3);
  EXPECT_EQ(stage.plays(), 1);
}

TEST(UiEventSystemTest, TheStateDumpListsTheShownLabels) {
  UiStage stage;
  stage.AddRect("TextScore", {0, 800}, {400, 100}).AddComponent<UiText>().text = "1230";
  stage.AddRect("TextBest", {0, 700}, {400, 100}).AddComponent<UiText>().text = "5000";
  GameObject& over = stage.AddRect("PanelGameOver", {0, 0}, {800, 800});
  stage.AddRect("TextFinal", {0, 0}, {400, 100}, &over).AddComponent<UiText>().text = "hidden";
  // Hides TextFinal through its parent, so the dump must leave it out although the label itself is
  // switched on.
  over.SetActive(false);

  // Comparing parsed JSON rather than text makes the order of the labels irrelevant.
  nlohmann::json state = testing::ParseState(stage.engine().DumpState().Dump());
  EXPECT_EQ(state["labels"], nlohmann::json({{"TextScore", "1230"}, {"TextBest", "5000"}}))
      << state.dump(2);
}

}  // namespace
}  // namespace nestfall
