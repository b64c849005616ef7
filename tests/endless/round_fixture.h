#pragma once

#include <memory>
#include <string>

#include "endless/cannon_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sounds_heard.h"
#include "platform/core/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"

namespace nestfall::testing {

/// A whole endless round on a bare scene: the controller runs (its start step feeds the wall at
/// the first frame), the cannon sits beside it, and the scene objects it drives are plain
/// objects: the danger line `rope` (placed far below the wall, where tests move it), the
/// background with an animator that tints it, both overlays, both panels, the three labels and
/// the game-over sound. Placed eggs are bare records; bomb eggs carry `haveBomb`.
class RoundTest : public CannonTest {
 protected:
  static constexpr float kRopeFarBelow = -100;
  static constexpr Color32 kAlarmTint{255, 0, 0, 255};

  RoundTest() : audio_(AudioSystem::Install(engine(), std::make_unique<NullAudioDevice>())) {
    GameController& round = game();
    for (int kind = 0; kind < kColourCount; ++kind) {
      round.listEggStaticBombPrefabs[kind] = BombTemplate(kind);
    }
    round.rope = RefTo(world().CreateObject("rope"));
    MoveRope(kRopeFarBelow);
    GameObject& bg = world().CreateObject("Bg");
    bg.AddComponent<SpriteRenderer>();
    auto& animator = bg.AddComponent<Animator>();
    animator.AddState("Alarm", 1, true, [](GameObject& object, float) {
      object.GetComponent<SpriteRenderer>()->color = kAlarmTint;
    });
    animator.enabled = false;
    round.Bg = RefTo(bg);
    round.WhiteEff = Hidden("WhiteEff");
    round.RedEff = Hidden("RedEff");
    round.PanelGamePause = Hidden("PanelGamePause");
    round.PanelGameOver = Hidden("PanelGameOver");
    round.txtScore = Label("txtScore");
    round.txtBestScore = Label("txtBestScore");
    round.txtYourScore = Label("txtYourScore");
    auto& sound = world().CreateObject("soundGameOver").AddComponent<AudioSource>();
    round.soundGameOver = RefTo(sound);
    AddCannon();
    round.enabled = true;
  }

  void MoveRope(float y) { game().rope->transform().SetPosition({0, y, 0}); }
  /// Takes every egg off the board at once.
  void ClearBoard() {
    for (const Ref<GameObject>& egg : game().listEgg) world().DestroyImmediate(*egg);
    game().listEgg.clear();
  }
  [[nodiscard]] bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }
  [[nodiscard]] bool BackgroundAnimated() const {
    return game().Bg->GetComponent<Animator>()->enabled;
  }
  [[nodiscard]] Color32 BackgroundColour() const {
    return game().Bg->GetComponent<SpriteRenderer>()->color;
  }
  [[nodiscard]] int Plays(const std::string& source) const { return PlaysOf(audio_, source); }

  static TemplateRef BombTemplate(int kind) { return EggTemplate("Bomb", kind, true); }

 private:
  Ref<GameObject> Hidden(std::string name) {
    GameObject& object = world().CreateObject(std::move(name));
    object.SetActive(false);
    return RefTo(object);
  }
  Ref<UiText> Label(std::string name) {
    return RefTo(world().CreateObject(std::move(name)).AddComponent<UiText>());
  }

  AudioSystem& audio_;
};

}  // namespace nestfall::testing
