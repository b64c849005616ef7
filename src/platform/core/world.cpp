/*
 * Keeps the game objects in creation order and drives their behaviours through Awake, Start,
 * Update and LateUpdate. New behaviours wait in one list and join the running one when the next
 * update pass opens. Destroying has two stages: MarkDestroyed ends an object's life at once, and
 * ReleaseDestroyed later frees its memory, after dropping the plain behaviour pointers that lead
 * into it. A version counter that moves as objects come and go tells ComponentsWith when its kept
 * lists need filling again.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace nestfall {

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
  // Only roots are marked here, since MarkDestroyed takes their children along. The OnDestroy
  // steps thus run while every object is still in memory.
  for (auto& object : objects_) {
    if (object->alive() && !object->transform().parent()) MarkDestroyed(*object);
  }
  behaviours_.clear();
  joining_.clear();
  // Children first, so no transform outlives the parent it points to.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextSerial_++));
  ++contentsVersion_;
  GameObject& object = *objects_.back();
  // `false` keeps the local position at 0, so the child starts at its parent's place rather than
  // at the world origin.
  if (parent) object.transform().SetParent(&parent->transform(), false);
  return object;
}

GameObject& World::Instantiate(const ObjectTemplate& recipe, Vector3 position, float rotation,
                               GameObject* parent) {
  GameObject& object = CreateObject(recipe.name, parent);
  if (recipe.build) recipe.build(object);
  // Position and rotation are world values, so they are set after parenting, and after `build`,
  // whose own placing of the root they override. Awake comes last and sees the object in its final
  // place.
  object.transform().SetPosition(position);
  object.transform().SetRotation(rotation);
  if (object.activeInHierarchy()) AwakeTree(object);
  return object;
}

GameObject& World::Instantiate(const TemplateRef& recipe, Vector3 position, float rotation,
                               GameObject* parent) {
  return Instantiate(*recipe, position, rotation, parent);
}

void World::Destroy(GameObject& object) {
  if (!object.alive() || object.destroyAtEndOfFrame_) return;
  object.destroyAtEndOfFrame_ = true;
  // A handle rather than a pointer: if DestroyImmediate takes the object before the frame ends,
  // the flush finds the handle empty and skips it.
  destroyAtEndOfFrame_.push_back(RefTo(object));
}

void World::DestroyImmediate(GameObject& object) {
  if (!object.alive()) return;
  MarkDestroyed(object);
}

void World::DestroyAfter(GameObject& object, float seconds) {
  engine_.scheduler().DestroyAfter(object, seconds);
}

void World::MarkDestroyed(GameObject& object) {
  // Children go first and leave their parent; copy, since they unlink themselves.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) MarkDestroyed(child->gameObject());
  for (const auto& component : object.components()) component->OnDestroy();
  object.alive_ = false;
  ++contentsVersion_;
  object.life_.reset();
  object.transform().SetParent(nullptr, false);
  anyReleasePending_ = true;
}

GameObject* World::Find(std::string_view path) const {
  std::vector<std::string_view> parts;
  // Splits at slashes: "A/B" gives "A" and "B", and a path without a slash is its own single part.
  // On the last part `slash` is npos, and substr stops at the end of the path.
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (const auto& object : objects_) {
    if (!object->alive()) continue;
    const Transform* at = &object->transform();
    bool matches = true;
    // Compares from the last part upwards: for "A/B" the object must be named B and its parent A.
    // Ancestors above A are not looked at, and running out of parents early is a mismatch.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      if (!at || at->gameObject().name() != *part) {
        matches = false;
        break;
      }
      at = at->parent();
    }
    if (matches) return object.get();
  }
  return nullptr;
}

std::size_t World::liveObjectCount() const {
  return std::count_if(objects_.begin(), objects_.end(),
                       [](const auto& object) { return object->alive(); });
}

void World::Register(Behaviour& behaviour) { joining_.push_back(&behaviour); }

void World::AwakeTree(GameObject& root) {
  if (!root.alive() || !root.activeInHierarchy()) return;
  for (const auto& component : root.components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (!behaviour || behaviour->awoken_) continue;
    // Set before the call, so an AwakeTree reached from inside Awake does not run it a second
    // time.
    behaviour->awoken_ = true;
    behaviour->Awake();
    if (!root.alive()) return;
  }
  const std::vector<Transform*> children = root.transform().children();
  for (Transform* child : children) AwakeTree(child->gameObject());
}

void World::AwakeAll() {
  // Goes by index and reads the size anew each time, since Awake may create objects and so grow
  // the list.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (!object.transform().parent()) AwakeTree(object);
  }
}

void World::JoinNewBehaviours() {
  behaviours_.insert(behaviours_.end(), joining_.begin(), joining_.end());
  joining_.clear();
}

void World::RunStartAndUpdate() {
  JoinNewBehaviours();
  // Behaviours made during this pass wait in joining_, so the list and its size stay put.
  const std::size_t count = behaviours_.size();
  // Starts have a loop of their own, so those due this frame run before the first Update. A
  // behaviour that is inactive or disabled is passed over and tried again next frame.
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour& behaviour = *behaviours_[i];
    if (behaviour.started_ || !behaviour.isActiveAndEnabled()) continue;
    if (!behaviour.awoken_) {
      behaviour.awoken_ = true;
      behaviour.Awake();
      if (!behaviour.isActiveAndEnabled()) continue;
    }
    behaviour.started_ = true;
    behaviour.Start();
  }
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour& behaviour = *behaviours_[i];
    if (behaviour.started_ && behaviour.isActiveAndEnabled()) behaviour.Update();
  }
}

void World::RunLateUpdate() {
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour& behaviour = *behaviours_[i];
    if (behaviour.started_ && behaviour.isActiveAndEnabled()) behaviour.LateUpdate();
  }
}

void World::FlushEndOfFrame() {
  // Destroying may call OnDestroy steps that destroy more; take the list as it grows.
  for (std::size_t i = 0; i < destroyAtEndOfFrame_.size(); ++i) {
    if (GameObject* object = destroyAtEndOfFrame_[i].Get()) DestroyImmediate(*object);
  }
  destroyAtEndOfFrame_.clear();
  ReleaseDestroyed();
}

void World::DestroyAllExceptSurvivors() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (object.alive() && !object.transform().parent() && !object.survivesSceneLoad()) {
      DestroyImmediate(object);
    }
  }
  destroyAtEndOfFrame_.clear();
  ReleaseDestroyed();
}

const std::vector<void*>& World::ComponentsWith(const void* tag,
                                                void* (*find)(const GameObject& object)) const {
  auto kept = std::find_if(foundComponents_.begin(), foundComponents_.end(),
                           [tag](const FoundComponents& found) { return found.tag == tag; });
  if (kept == foundComponents_.end()) {
    // One less than the current version, so the new entry counts as out of date and is filled
    // below; at version 0 the unsigned value wraps round and still differs.
    foundComponents_.push_back({tag, contentsVersion_ - 1, {}});
    kept = foundComponents_.end() - 1;
  }
  if (kept->version != contentsVersion_) {
    kept->version = contentsVersion_;
    kept->components.clear();
    for (const auto& object : objects_) {
      if (void* component = find(*object)) kept->components.push_back(component);
    }
  }
  return kept->components;
}

void World::ReleaseDestroyed() {
  if (!anyReleasePending_) return;
  anyReleasePending_ = false;
  auto ownerGone = [](const Behaviour* behaviour) { return !behaviour->gameObject().alive(); };
  // The behaviour lists are purged before the objects, because ownerGone reads each behaviour and
  // those are freed along with their objects.
  std::erase_if(behaviours_, ownerGone);
  std::erase_if(joining_, ownerGone);
  std::erase_if(objects_, [](const auto& object) { return !object->alive(); });
  // Lists of found components may still hold the objects just let go of.
  ++contentsVersion_;
}

}  // namespace nestfall
