/*
 * Checks that music and effects can be switched apart on the pause panel, and how both tie in with
 * the single sound switch on the home screen. Now() turns the present state into a Heard value,
 * which tests compare after each press or launch. The stored switch reads 1 while either of the
 * two is on, and 0 only when both are off.
 */
#include "shell/sound_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/scene_flow_fixture.h"
#include "platform/audio/audio_system.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

class SoundSettingsTest : public testing::GameScenesTest {
 protected:
  /// What a player hears now: the music looping, and an effect's volume (the click's).
  struct Heard {
    bool music;
    float effects;
    int soundOnOff;
    bool operator==(const Heard&) const = default;
  };
  Heard Now() {
    // Two frames let a switched loop start or stop before it is counted. The click is then played
    // to measure the effects volume, with -1 meaning that no click was recorded at all.
    Step(2);
    GameMaster::PlaySoundClick();
    const std::vector<float> clicks = clickVolumes();
    return {sounds().loopsSounding() == 1, clicks.empty() ? -1 : clicks.back(),
            GameMaster::SoundOnOff()};
  }
};

TEST_F(SoundSettingsTest, ThePausePanelSwitchesMusicAndEffectsApartAndTheSwitchFollows) {
  struct Press {
    const char* button;
    Heard after;
  };
  // Each row starts from the state the row before left; the empty name presses nothing and checks
  // the start. With music already off, switching effects off gives 0, and switching music back on
  // returns it to 1 with effects still silent.
  const std::vector<Press> presses{
      {"", {true, 1, 1}},
      {"PanelGamePause/ButtonMusic", {false, 1, 1}},
      {"PanelGamePause/ButtonEffects", {false, 0, 0}},
      {"PanelGamePause/ButtonMusic", {true, 0, 1}},
      {"PanelGamePause/ButtonEffects", {true, 1, 1}},
      {"PanelGamePause/ButtonEffects", {true, 0, 1}},
  };
  for (const int scene : {kEndlessScene, kPuzzleScene}) {
    SCOPED_TRACE(scene);
    Launch(scene);
    Click("ButtonPause");
    for (const Press& press : presses) {
      SCOPED_TRACE(press.button);
      if (*press.button) Click(press.button);
      EXPECT_EQ(Now(), press.after);
      EXPECT_EQ(Shown("PanelGamePause/ButtonMusic/MusicOnIcon"), press.after.music);
      EXPECT_EQ(Shown("PanelGamePause/ButtonMusic/MusicOffIcon"), !press.after.music);
      EXPECT_EQ(Shown("PanelGamePause/ButtonEffects/EffectsOnIcon"), press.after.effects == 1);
    }
    // The last row leaves the effects off, and that choice is stored. This press turns them on
    // again, so the next scene starts with everything on.
    Click("PanelGamePause/ButtonEffects");
  }
}

TEST_F(SoundSettingsTest, TheChoiceIsKeptForTheNextRunAndTheHomeSwitchStillSwitchesEverything) {
  Launch(kEndlessScene);
  Click("ButtonPause");
  Click("PanelGamePause/ButtonMusic");
  const int soundWrites = WritesOf("sound_on_off");
  EXPECT_EQ(soundWrites, 0) << "the stored sound switch is only written when it changes";

  Launch(kEndlessScene);
  EXPECT_EQ(Now(), (Heard{false, 1, 1})) << "music stays off in the next run";

  Launch(kHomeScene);
  EXPECT_TRUE(Shown("SoundOnIcon")) << "sound is on while the effects are";
  Click("ButtonSound");
  EXPECT_EQ(Now(), (Heard{false, 0, 0})) << "off: everything is silent";
  // Switching on again does not restore the earlier choice of effects without music: both come
  // back, and the last launch finds them stored that way.
  Click("ButtonSound");
  EXPECT_EQ(Now(), (Heard{true, 1, 1})) << "on again: music and effects alike";
  EXPECT_EQ(WritesOf("sound_on_off"), 2) << "one write a press, as ever";

  Launch(kEndlessScene);
  EXPECT_EQ(Now(), (Heard{true, 1, 1}));
}

}  // namespace
}  // namespace nestfall
