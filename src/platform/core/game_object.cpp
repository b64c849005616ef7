/*
 * Implements the parts of game objects and components that need the full world and engine types.
 * Components reach everything through their owner, and the owner reaches the engine through its
 * world. Adding a component or activating an object also informs the world, which handles the
 * awakening.
 */
#include "platform/core/game_object.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"

namespace nestfall {

Transform& Component::transform() const { return owner_.transform(); }
Engine& Component::engine() const { return owner_.engine(); }
std::weak_ptr<void> Component::LifeToken() const { return owner_.LifeToken(); }

GameObject::GameObject(World& world, std::string name, std::uint64_t serial)
    : world_(world), name_(std::move(name)), serial_(serial) {}

GameObject::~GameObject() {
  // Components may look at their siblings while they go; drop them last-added first.
  while (!components_.empty()) components_.pop_back();
}

Engine& GameObject::engine() const { return world_.engine(); }

bool GameObject::activeInHierarchy() const {
  // The walk starts at the object itself, and one inactive ancestor is enough to give false.
  for (const Transform* at = &transform_; at; at = at->parent()) {
    if (!at->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent nothing is awoken yet.
  if (active && alive_ && activeInHierarchy()) world_.AwakeTree(*this);
}

void GameObject::Register(Component& component) {
  // The version changes for every component, while only behaviours are registered with the world.
  ++world_.contentsVersion_;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) world_.Register(*behaviour);
}

}  // namespace nestfall
