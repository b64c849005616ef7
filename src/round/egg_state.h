#pragma once

#include "platform/core/behaviour.h"

namespace nestfall {

/// The record every egg object carries: its kind, the mark of the board's searches and whether
/// it carries a bomb. The board's passes set `state`; each pass ends with every mark back at 0.
class EggState : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// The egg kind (see egg_kind.h), set by the template and never changed.
  int eggIndex = 0;
  /// 0 idle, 1 marked by the current search.
  int state = 0;
  bool haveBomb = false;

  void Start() override;
};

}  // namespace nestfall
