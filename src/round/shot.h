#pragma once

#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;
class PhysicsWorld;

/// The push of a shot along the cannon's up direction, acting for one physics step.
inline constexpr float kShotForce = 1000;
/// The physics layer of shot eggs.
inline constexpr int kShotLayer = 8;
/// The longest life of a shot, scaled seconds.
inline constexpr float kShotLifetime = 10.5f;

/// Sends the loaded `shot` off along `direction`: one step's push, free of the cannon, on the
/// shot layer. Its flight and its lifetime are the cannon's to start.
void LaunchShot(GameObject& shot, Vector3 direction);

/// Shots pass through each other, so each flies the straight path it was aimed on and the
/// round's rules alone decide where it stops.
void SetUpShotLayer(PhysicsWorld& physics);

}  // namespace nestfall
