#pragma once

#include "platform/core/behaviour.h"
#include "round/shot_flight.h"

namespace nestfall {

/// The flight of a fired grenade. Disabled while the grenade sits in the cannon; the shot
/// enables it. Every frame it asks the round controller for contact, and the blast ends it.
class GranedaController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  void Update() override;

 private:
  BankWatch bank_;
};

}  // namespace nestfall
