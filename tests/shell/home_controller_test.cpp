/*
 * Checks the home screen: its sound switch, play, store and ranking buttons and the back key.
 * Click presses a button by name, and the fixture collects what follows: events sent, click
 * volumes, stored writes and opened addresses. The order of steps matters as much as their
 * outcome, since a button sounds its click first, then sends its event, and only then loads a
 * scene or opens a page. A Launch builds the scene anew, so the home controller must be looked up
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/scene_flow_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_text.h"
#include "shell/game_master.h"
#include "shell/home_controller.h"

namespace nestfall {
namespace {

class HomeControllerTest : public testing::GameScenesTest {
 protected:
  // Looks the controller up on each call, because a reference kept across a Launch would point
  // into a world that is gone.
  HomeController& home() {
    auto* found = world().FindObjectOfType<HomeController>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  [[nodiscard]] bool SoundOnShown() { return home().SoundOnIcon->activeSelf(); }
  [[nodiscard]] bool SoundOffShown() { return home().SoundOffIcon->activeSelf(); }
  [[nodiscard]] float ListenerVolume() { return AudioSystem::Of(engine())->listenerVolume(); }
  /// A new launch whose home screen has these store addresses.
  void LaunchWithStores(const std::string& game, const std::string& maker) {
    Launch();
    // Set after Launch, on the live controller. Another Launch brings back the build's own
    // addresses, so a test that needs these has to set them again.
    home().storeUrlGame = game;
    home().storeUrlMaker = maker;
  }
};

TEST_F(HomeControllerTest, TheIconsFollowTheStoredSoundSettingAtLaunch) {
  Launch();
  EXPECT_TRUE(SoundOnShown());
  EXPECT_FALSE(SoundOffShown());
  EXPECT_EQ(engine().time().targetFrameRate, 60);

  // Changes only the stored setting. The icons are compared after the relaunch, which has to read
  // it back.
  GameMaster::SoundOnOff(0);
  Launch();
  EXPECT_FALSE(SoundOnShown());
  EXPECT_TRUE(SoundOffShown());
  EXPECT_EQ(ListenerVolume(), 0);
}

TEST_F(HomeControllerTest, TheSoundSwitchFlipsTheIconsAndStoresTheSettingEachTime) {
  Launch();
  struct Press {
    int soundAfter;
    bool onIconShown;
  };
  const Press presses[] = {{0, false}, {1, true}, {0, false}};
  int writes = 0;
  // The setting alternates 0, 1, 0 from its default of 1, and each press must add exactly one
  // write, so the expected count rises with the presses.
  for (const Press& press : presses) {
    Click("ButtonSound");
    ++writes;
    EXPECT_EQ(GameMaster::SoundOnOff(), press.soundAfter);
    EXPECT_EQ(SoundOnShown(), press.onIconShown);
    EXPECT_EQ(SoundOffShown(), !press.onIconShown);
    EXPECT_EQ(ListenerVolume(), static_cast<float>(press.soundAfter));
    EXPECT_EQ(WritesOf("sound_on_off"), writes);
  }
  // The sound switch is the button that sends no analytics event.
  EXPECT_TRUE(sent.empty());
}

TEST_F(HomeControllerTest, WithSoundStoredOffTheSwitchClickIsSilentAndLaterClicksAreHeard) {
  Launch();
  GameMaster::SoundOnOff(0);
  Launch();
  Click("ButtonSound");
  Click("ButtonRanking");
  // The switch's own click sounds before the setting flips, so it is still heard at 0. The ranking
  // click comes after the flip and is heard at 1.
  EXPECT_EQ(clickVolumes(), (std::vector<float>{0, 1}));
}

TEST_F(HomeControllerTest, EachButtonClicksThenSendsItsEvent) {
  struct Case {
    const char* button;
    const char* event;
  };
  const Case cases[] = {
      {"ButtonEndless", "Click_Play_Challenger_Mode"},
      {"ButtonPuzzle", "Click_Play_Puzzle_Mode"},
      {"ButtonRate", "Click_Rate_App"},
      {"ButtonMoreApp", "Click_More_App"},
      {"ButtonRanking", "Click_Ranking"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Launched again for each button, because the play buttons leave the home scene and would
    // leave nothing to press for the next row.
    Launch();
    Click(c.button);
    // The first event is the button's; a scene it loads may send its own after it.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].name, c.event);
    EXPECT_EQ(sent[0].scene, kHomeScene);
    // One click had already been played when the event was sent, which fixes the order of the two.
    EXPECT_EQ(sent[0].clicksBefore, 1);
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_NE(sent[i].scene, kHomeScene);
    EXPECT_EQ(clickVolumes().size(), 1u);
  }
}

TEST_F(HomeControllerTest, PlayButtonsShowLoadingAndSendTheirEventBeforeTheLoad) {
  struct Case {
    const char* handler;
    const char* event;
    int scene;
  };
  const Case cases[] = {
      {"PlayGame", "Click_Play_Challenger_Mode", kEndlessScene},
      {"PlayAdventureMode", "Click_Play_Puzzle_Mode", kLevelMapScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    Launch();
    EXPECT_FALSE(home().PanelLoading->activeSelf());
    // Calls the handler by name instead of pressing the button, so the state between the call and
    // the next frame can be examined.
    ASSERT_TRUE(home().CallByName(c.handler));
    EXPECT_TRUE(home().PanelLoading->activeSelf());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, c.event);
    // Recorded at the moment of sending: no load was pending yet, though one is by the time the
    // handler returns. The event thus still belongs to the home scene.
    EXPECT_FALSE(sent[0].loadPending);
    EXPECT_TRUE(engine().scenes().loadPending());
    // A requested load takes effect at the next frame, so the new scene can be checked only after
    // this step.
    Step();
    EXPECT_EQ(scene(), c.scene);
    EXPECT_EQ(engine().time().timeScale, 1);
  }
}

TEST_F(HomeControllerTest, TheRateButtonStoresTheReviewFlagEveryTimeBeforeOpeningThePage) {
  LaunchWithStores("https://store.example/nestfall", "https://store.example/maker");
  for (int press = 1; press <= 2; ++press) {
    Click("ButtonRate");
    EXPECT_EQ(GameMaster::HaveShowReviewRate(), 1);
    // The count rises with the second press although the flag is already 1, so the handler writes
    // without comparing first.
    EXPECT_EQ(WritesOf("have_check_review"), press);
    EXPECT_EQ(opened().size(), static_cast<std::size_t>(press));
  }
  EXPECT_EQ(opened().back(), "https://store.example/nestfall");
  Launch();
  EXPECT_EQ(GameMaster::HaveShowReviewRate(), 1);
}

TEST_F(HomeControllerTest, TheStoreButtonsOpenTheirOwnPagesAndTheGameGoesOn) {
  LaunchWithStores("market://details?id=nestfall", "https://store.example/maker");
  Click("ButtonRate");
  Click("ButtonMoreApp");
  EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=nestfall",
                                                "https://store.example/maker"}));
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(HomeControllerTest, AnEmptyOrUnsafeStoreAddressOpensNothingAndSaysWhy) {
  struct Case {
    std::string address;
    std::string logged;
  };
  // Only the maker's address varies; the game's own stays valid. An empty address has its own
  // message, while a refused one is logged as not being a web or store address: another scheme,
  // nothing after the scheme, or a blank or line break inside.
  const Case cases[] = {
      {"", "home: no address is set for the maker's store page"},
      {"file:///etc/passwd", "is not a web or store address"},
      {"javascript:alert(1)", "is not a web or store address"},
      {"https://", "is not a web or store address"},
      {"https://store.example/a b", "is not a web or store address"},
      {"https://store.example/\n--evil", "is not a web or store address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    LaunchWithStores("https://store.example/nestfall", c.address);
    Click("ButtonMoreApp");
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(engine().log().Contains(c.logged));
    // The rest of the button's steps stay as they are.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Click_More_App"}));
    EXPECT_EQ(clickVolumes().size(), 1u);
  }
}

TEST_F(HomeControllerTest, TheDefaultBuildHasNoAddressesSoTheStoreButtonsOnlyLogIt) {
  Launch();
  Click("ButtonRate");
  Click("ButtonMoreApp");
  EXPECT_TRUE(opened().empty());
  EXPECT_TRUE(engine().log().Contains("home: no address is set for this game's store page"));
  // The flag is stored even though no page opens, because storing comes before the address is
  // looked at.
  EXPECT_EQ(GameMaster::HaveShowReviewRate(), 1);
}

TEST_F(HomeControllerTest, AStoreButtonThatCannotOpenItsPageTellsThePlayerForAWhile) {
  // A notice that does not exist counts as not shown, so the lambda can be called before one has
  // been made.
  const auto noticeShown = [this] {
    const GameObject* notice = world().Find("Notice");
    return notice && notice->activeSelf();
  };
  LaunchWithStores("https://store.example/nestfall", "");
  EXPECT_FALSE(noticeShown());
  Click("ButtonRate");
  EXPECT_FALSE(noticeShown()) << "a page that opens needs no notice";
  Click("ButtonMoreApp");
  ASSERT_TRUE(noticeShown());
  EXPECT_FALSE(world().Find("NoticeText")->GetComponent<UiText>()->text.empty());
  // Turns the notice's seconds into frames at 60 a second and adds 5, so that rounding at the end
  // cannot leave it showing.
  Step(static_cast<int>(Toast::kSeconds * 60) + 5);
  EXPECT_FALSE(noticeShown()) << "it goes away on its own";
}

TEST_F(HomeControllerTest, TheRankingButtonSendsItsEventBeforeShowingTheLeaderboard) {
  Launch();
  Click("ButtonRanking");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Click_Ranking"}));
  EXPECT_TRUE(Services::Install(engine()).leaderboardScreen().isOpen());
}

// The key goes straight to quitting, so neither the button click nor an analytics event may be
// recorded.
TEST_F(HomeControllerTest, TheBackKeyQuitsAtOnceWithoutClickOrEvent) {
  Launch();
  PressBack();
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_TRUE(clickVolumes().empty());
  EXPECT_TRUE(sent.empty());
}

// Calls the static check directly and needs no scene, so it can try more forms than the button
// test.
TEST(StoreAddressTest, OnlyWebAndStoreAddressesWithoutBlanksAreOpened) {
  struct Case {
    const char* address;
    bool opens;
  };
  // To open, an address needs one of the known schemes at its very start and something after it. A
  // leading space, a missing colon, a tab at the end or the control character 0x7f is each enough
  // to refuse it.
  const Case cases[] = {
      {"https://play.example/store/apps/details?id=nestfall", true},
      {"http://example.com", true},
      {"market://details?id=nestfall", true},
      {"itms-apps://apps.example/app/id123", true},
      {"", false},
      {"https://", false},
      {"HTTPS//example.com", false},
      {"ftp://example.com", false},
      {"file:///home", false},
      {"example.com", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com\t", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HomeController::IsStoreAddress(c.address), c.opens) << c.address;
  }
}

}  // namespace
}  // namespace nestfall
