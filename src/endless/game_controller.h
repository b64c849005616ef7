#pragma once

#include <array>
#include <vector>

#include "board/board.h"
#include "board/egg_kind.h"
#include "board/lattice.h"
#include "platform/behaviour.h"
#include "platform/object_template.h"
#include "platform/ref.h"
#include "platform/vector3.h"

namespace nestfall {

class AudioSource;
class GameObject;
class UiText;

/// The endless round's controller: it owns the board (`listEgg`, all children of
/// `EggContainer`) and runs the rules a landing or a grenade sets off. The cannon, the flying
/// eggs and the bomb eggs reach it only through its static operations, which act on the live
/// instance in `staticScript`.
class GameController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// The live controller, set first thing in the creation step.
  static Ref<GameController> staticScript;

  /// The colour count a round begins with.
  static constexpr int kStartColourCount = 3;

  // Scene references and templates, wired by the scene builder.
  Ref<GameObject> EggContainer;
  std::array<TemplateRef, kColourCount> listEggStaticPrefabs;
  std::array<TemplateRef, kColourCount> listEggGravityPrefabs;
  std::array<TemplateRef, kColourCount> listEggEffectPrefabs;
  TemplateRef multiColorEggStaticPrefab;
  TemplateRef multiColorEggGravityPrefab;
  TemplateRef multiColorEggEffectPrefab;
  TemplateRef eggEffectHaveBombPrefab;
  /// The danger line.
  Ref<GameObject> rope;

  EggList listEgg;
  /// Container-local start of the next fed pair of rows.
  Vector3 basePos;
  float eggRadianCheck = kNeighbourRadius;
  /// The wall's vertical speed, world units per second, negative downward.
  float speedMoveEgg = -3;
  float timeToCheckOverGame = 4;
  /// The colour count: colours 0 to eggIndexAvaiable - 1 are in play.
  int eggIndexAvaiable = kStartColourCount;
  /// A grenade blast is pushing the wall up.
  bool isMoveUp = false;
  TemplateRef granedaEffPrefab;
  Ref<UiText> txtScore;
  int currScore = 0;
  /// The bottom layout object, placed by the screen fit.
  Ref<GameObject> Layout;
  Ref<AudioSource> soundEggLand;
  Ref<AudioSource> soundExpEgg;
  Ref<AudioSource> soundBomb;
  Ref<AudioSource> soundComboLevel1;
  Ref<AudioSource> soundComboLevel2;
  Ref<AudioSource> soundComboLevel3;
  Ref<AudioSource> soundComboLevel4;
  Ref<AudioSource> soundComboLevel5;
  Ref<AudioSource> soundComboLevel6;
  Ref<AudioSource> soundComboLevel7;
  /// Eggs removed by the current shot, burst plus dropped; chooses the combo sound.
  int totalEggDown = 0;
  /// Fed eggs left until the next bomb egg.
  int stepToAddBomb = 100;
  std::array<TemplateRef, kColourCount> listEggStaticBombPrefabs;

  /// Stores the live instance and fits the camera and `Layout` to the screen.
  void Awake() override;

  /// The live controller's board; an empty list when no controller is alive.
  [[nodiscard]] static EggList& GetListEgg();
  /// The live controller's colour count; the starting count when no controller is alive.
  [[nodiscard]] static int EggIndexAvaiable();

  /// The placed egg with the greatest world y (the earliest on ties), or none.
  [[nodiscard]] Ref<GameObject> FindTopEgg() const;
  /// The placed egg with the least world y (the earliest on ties), or none.
  [[nodiscard]] Ref<GameObject> FindBottomEgg() const;

  /// Asked every frame by a flying egg at world position `pos`: places an egg of kind `eggId` in
  /// a free cell next to the wall and runs the landing chain (kPutPlaced), or reports contact
  /// without a free cell (kPutNoFreeCell) or no contact (kPutNoContact).
  [[nodiscard]] static int CheckToPut(Vector3 pos, int eggId);
  /// Marks the matching group that `egg` (already marked) belongs to.
  void CheckDestroyEgg(GameObject& egg);
  /// Bursts the marked group when it holds at least three eggs, with sound and score.
  void DestroyEggSample();
  void ResetEggState();
  /// Drops every egg no longer linked to the highest egg; the combo sound only if `playSound`.
  void RemoveEggFree(bool playSound);
  /// Marks every egg linked to `egg` through neighbours, whatever their kinds.
  void CheckEggFree(GameObject& egg);

  /// Asked every frame by a flying grenade at world position `pos`: true when it touched the wall
  /// and the blast has run.
  [[nodiscard]] static bool CheckForGraneda(Vector3 pos);
  /// Blasts the eggs around `pos` and pushes the wall up for a moment.
  void ExplosionAt(Vector3 pos);
  /// The end of a blast push; called by name after the push.
  void ResetMoveDown();

  /// Adds `val` points to the score and shows the total.
  void IncreaseScore(int val);

  void PlaySoundLand();
  void PlaySoundExp();
  void PlaySoundBomb();
  void PlaySoundComboLevel1();
  void PlaySoundComboLevel2();
  void PlaySoundComboLevel3();
  void PlaySoundComboLevel4();
  void PlaySoundComboLevel5();
  void PlaySoundComboLevel6();
  void PlaySoundComboLevel7();

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void PlaySoundCombo();
  void ShowBurstEffect(const BoardEgg& egg);
  void ShowEffect(const TemplateRef& recipe, Vector3 position);
  /// Removes the eggs from the board at once and destroys them at the end of the frame.
  void TakeOffBoard(const std::vector<BoardEgg>& eggs);
};

}  // namespace nestfall
