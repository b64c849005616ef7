#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "board/cluster_match.h"
#include "board/egg_cell.h"
#include "board/egg_kind.h"
#include "board/landing.h"
#include "board/lattice.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "round/pause_flow.h"
#include "round/placed_eggs.h"
#include "round/round_news.h"

namespace nestfall {

class AudioSource;

/// Burst effects, falling forms and the explosion live this many scaled seconds.
inline constexpr float kEffectSeconds = 2;
/// Effects are drawn this far in front of the board (negative z is nearer).
inline constexpr float kEffectDepth = -1;

/// What both round controllers stand on: the board (`listEgg`, all children of
/// `EggContainer`) and the chain a landing sets off on it, written once: the landed egg's match,
/// the burst with its effects and sound, the drop of what hangs from nothing with the combo
/// sound, taking eggs off the board, the record of it all for whoever listens; and the sounds,
/// the sound switch, pause and continue. Each round supplies what its own rules do differently:
/// how a match runs on, what the wall hangs from, what follows a landing, its score and its
/// special eggs' templates.
class RoundBoard : public Behaviour {
 public:
  using Behaviour::Behaviour;

  // What `gameStatus` says.
  static constexpr int kPlaying = kRoundPlaying;
  static constexpr int kPaused = kRoundPaused;
  static constexpr int kEnded = kRoundEnded;

  // Scene references and templates, wired by the scene builder.
  Ref<GameObject> EggContainer;
  /// The danger line; only its world y is used.
  Ref<GameObject> rope;
  /// The bottom layout object, placed by the screen fit.
  Ref<GameObject> Layout;
  /// Placed, falling and burst forms, by colour.
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  std::array<TemplateRef, kColourCount> listEggGravityPrefabs;
  std::array<TemplateRef, kColourCount> listEggEffectPrefabs;
  /// The cannon's script, switched off while the round is paused or over.
  Ref<Behaviour> cannon;
  Ref<GameObject> PanelGamePause;
  Ref<GameObject> PanelGameOver;
  Ref<AudioSource> soundEggLand;
  Ref<AudioSource> soundExpEgg;
  Ref<AudioSource> soundGameOver;
  Ref<AudioSource> soundComboLevel1;
  Ref<AudioSource> soundComboLevel2;
  Ref<AudioSource> soundComboLevel3;
  Ref<AudioSource> soundComboLevel4;
  Ref<AudioSource> soundComboLevel5;
  Ref<AudioSource> soundComboLevel6;
  Ref<AudioSource> soundComboLevel7;

  EggList listEgg;
  float eggRadianCheck = kNeighbourRadius;
  /// Eggs removed by the current shot, burst plus dropped; chooses the combo sound.
  int totalEggDown = 0;
  /// kPlaying, kPaused or kEnded.
  int gameStatus = kPlaying;
  /// The round is over, or (in the puzzle round) being lost or cleared.
  bool isGameOver = false;

  /// What happened in the round, for whoever shows or sounds it.
  RoundNews news;

  /// The eggs that the landing of `egg`, one of `eggs`, bursts (see ClusterMatch).
  [[nodiscard]] Removal CheckDestroyEgg(const BoardView& eggs, const GameObject& egg) const;
  /// Bursts `burst` of `eggs` with effects, sound and score; the landing sound when it is empty.
  void DestroyEggSample(const BoardView& eggs, const Removal& burst);
  /// The eggs of `eggs` that hang from none of the round's anchors (see DetachedEggs).
  [[nodiscard]] Removal CheckEggFree(const BoardView& eggs) const;
  /// Drops every egg that hangs from nothing, with its score; the combo sound if `playSound`.
  void RemoveEggFree(bool playSound = true);
  void ResetEggState();

  /// Freezes the round behind the pause panel.
  void ShowPauseGame();
  void OnclickPause();
  /// Leaves the round for the screen it came from, with the click sound; ReturnHome without it.
  void OnClickReturnHome();
  virtual void ReturnHome() = 0;

  void PlaySoundLand();
  void PlaySoundExp();
  void PlaySoundOverGame();
  void PlaySoundComboLevel1();
  void PlaySoundComboLevel2();
  void PlaySoundComboLevel3();
  void PlaySoundComboLevel4();
  void PlaySoundComboLevel5();
  void PlaySoundComboLevel6();
  void PlaySoundComboLevel7();

 protected:
  /// The board of `live`, the live controller of a round; an empty list when there is none.
  [[nodiscard]] static EggList& BoardOf(RoundBoard* live);

  // What each round does its own way.
  [[nodiscard]] virtual JoinRule Join() const = 0;
  /// The eggs the wall hangs from; none when there is nothing to drop from (an empty board in
  /// the endless round, whose drop pass then does nothing at all).
  [[nodiscard]] virtual std::optional<std::vector<std::size_t>> Anchors(
      const EggCells& cells) const = 0;
  /// Eggs at or above this world y stay on the board even when they hang from nothing.
  [[nodiscard]] virtual float DropLimit() const = 0;
  /// What follows a landing once its match and drop have run.
  virtual void AfterLanding() {}
  /// Adds a pass's points to the round's score, where the round keeps one.
  virtual void Score(int /*points*/) {}
  /// The placed, falling and burst forms of `kind`.
  [[nodiscard]] virtual const TemplateRef& PlacedForm(int kind) const;
  [[nodiscard]] virtual const TemplateRef& FallingForm(int kind) const;
  [[nodiscard]] virtual const TemplateRef& BurstForm(int kind) const;
  /// Shown for a bursting egg before its burst effect (the endless round's armed bomb).
  virtual void ShowBurstExtra(const BoardEgg& /*egg*/) {}

  /// Places an egg of `kind` in the free cell next to the wall that a shot at `pos` sticks in,
  /// with the landing chain; the outcome says whether and where.
  LandingCell LandNear(Vector3 pos, int kind);
  /// Places an egg of `kind` where a shot's path of one frame met the wall (ChooseContactCell),
  /// with the landing chain; false when it met none.
  bool LandOnContact(Vector3 from, Vector3 to, int kind);
  /// Places an egg of `kind` at `cell` and runs the landing chain, then tells its record.
  void Land(Vector3 cell, int kind);

  /// Starts the record of a blast at `at`; the blast and the drop that follows fill it.
  void BeginBlastRecord(Vector3 at);
  /// Notes `eggs` as blasted, with their points.
  void RecordBlasted(const std::vector<BoardEgg>& eggs, int points);
  /// Tells the record filled since the last landing or blast began.
  void TellRecord();
  /// Tells whether the round is in play and whether it is over.
  void TellState();

  void ShowBurstEffect(const BoardEgg& egg);
  void ShowEffect(const TemplateRef& recipe, Vector3 position);
  /// Removes the eggs from the board at once and destroys them at the end of the frame.
  void TakeOffBoard(const std::vector<BoardEgg>& eggs);

  /// The first steps of a round's start step: the frame rate, an empty board, nothing removed,
  /// not over.
  void BeginRound();
  /// The first steps of a game over: the round ends, with its panel and sound, the cannon off.
  void ShowEndPanel();
  /// The back key: pauses a round in play, leaves a paused or ended one.
  void HandleBackKey();
  /// Resumes from the pause panel, with the click sound.
  void ContinueRound();
  /// Plays the round's scene `scene` again from its end panel, with the click sound.
  void ReplayRound(int scene);
  [[nodiscard]] PauseFlow Flow();

  /// The sound of the combo level that `totalEggDown` reaches; none below the first level.
  void PlaySoundCombo();

 private:
  /// The eggs that hang from none of the anchors; none when the round has no anchors now.
  [[nodiscard]] std::optional<Removal> Unanchored(const EggCells& cells) const;

  LandingRecord record_;
};

/// Plays `sound`, when the scene has one, if the player has the sound on.
void PlayIfSoundOn(const Ref<AudioSource>& sound);

/// The template of a per-colour set for `kind`, or `multicolour` for the multicolour egg.
[[nodiscard]] const TemplateRef& FormOf(const std::array<TemplateRef, kColourCount>& colours,
                                        const TemplateRef& multicolour, int kind);

}  // namespace nestfall
