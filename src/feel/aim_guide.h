#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/image.h"
#include "platform/core/ref.h"
#include "round/aim_view.h"
#include "round/shot_path.h"

namespace nestfall {

/// The aim guide: while the cannon's ray is shown (a press is held), a line of beads follows the
/// path a shot would fly from the cannon along its direction, banks off the side walls, and ends
/// in a ring where the shot would first meet an egg. It reads the round and never changes it.
class AimGuide : public Behaviour {
 public:
  using Behaviour::Behaviour;
  /// World units between beads, and how many beads the guide may use.
  static constexpr float kBeadSpacing = 0.42f;
  static constexpr int kMostBeads = 60;
  /// The guide starts this far along the path, clear of the barrel.
  static constexpr float kFirstBead = 1.3f;

  /// The part of the cannon that turns; its up direction is the shot's.
  Ref<GameObject> Cannon;
  /// The cannon's ray, which the cannon shows while a press is held.
  Ref<GameObject> ray;
  /// What the round shows of its board, fire point and field to whoever aims.
  LookAtRound look;
  std::shared_ptr<const Image> bead;
  std::shared_ptr<const Image> mark;
  /// World sizes of a bead and of the end ring.
  Vector2 beadSize{0.26f, 0.26f};
  Vector2 markSize{0.7f, 0.7f};

  void Start() override;
  void LateUpdate() override;

  /// The path a shot fired now would take, or nothing when the round shows no cannon.
  [[nodiscard]] std::optional<ShotPath> CurrentPath();

  /// The shown beads and the end ring, for tests.
  [[nodiscard]] int beadsShown() const { return beadsShown_; }
  [[nodiscard]] const Ref<GameObject>& endMark() const { return mark_; }

 private:
  void Hide();

  std::vector<Ref<GameObject>> beads_;
  Ref<GameObject> mark_;
  int beadsShown_ = 0;
};

/// The path of a shot from the view's fire point along `direction`, meeting eggs as a shot of
/// the view's loaded kind does.
[[nodiscard]] ShotPath PathOfShot(const AimView& view, Vector3 direction);

}  // namespace nestfall
