#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/vector3.h"

namespace nestfall {

class Behaviour;
class Engine;

/// Owns every game object of the running game and runs their scripts' frame steps.
///
/// Destroying marks: an object destroyed at once is gone for the game before the call returns
/// (handles read empty, it runs no more steps, queries skip it), one destroyed at the end of the
/// frame goes at the flush. Memory is released only at the flush, so steps that are running
/// never see a freed object. Objects made during a frame join the frame steps at the next pass.
class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] Engine& engine() const { return engine_; }

  /// A new empty object, as a child of `parent` (local position 0) when one is given.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Builds the template's tree at a world position and rotation (degrees about z), under
  /// `parent` when given, then runs its Awake steps.
  GameObject& Instantiate(const ObjectTemplate& recipe, Vector3 position, float rotation = 0,
                          GameObject* parent = nullptr);
  GameObject& Instantiate(const TemplateRef& recipe, Vector3 position, float rotation = 0,
                          GameObject* parent = nullptr);

  /// Destroys the object and its children at the end of this frame.
  void Destroy(GameObject& object);
  /// Destroys the object and its children now.
  void DestroyImmediate(GameObject& object);
  /// Destroys the object at the end of the frame in which `seconds` of scaled time have passed.
  void DestroyAfter(GameObject& object, float seconds);

  /// Live, active objects that carry a T.
  template <class T>
  [[nodiscard]] int CountObjectsWith() const {
    int count = 0;
    for (const auto& object : objects_) {
      if (object->alive() && object->activeInHierarchy() && object->GetComponent<T>()) ++count;
    }
    return count;
  }

  /// The first live, active object's T, in creation order, or nullptr.
  template <class T>
  [[nodiscard]] T* FindObjectOfType() const {
    for (const auto& object : objects_) {
      if (!object->alive() || !object->activeInHierarchy()) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  /// The first live object whose name, with as many of its ancestors' names as the path has
  /// parts, matches `path` ("PanelGamePause/ButtonContinue"). Inactive objects are found too.
  [[nodiscard]] GameObject* Find(std::string_view path) const;

  /// Every object in creation order, destroyed ones included until the flush.
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// Calls `visit(T&)` for the first T on each object that has one, in creation order,
  /// destroyed objects still waiting for the end of the frame included. The objects holding a T
  /// are looked for again only when objects or components have come or gone since the last call
  /// for T, so a frame that visits a few kinds of component among many objects reads only those.
  /// `visit` must not make or destroy objects or add components.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    const std::vector<void*>& found =
        ComponentsWith(&kComponentTypeTag<T>,
                       [](const GameObject& object) -> void* { return object.GetComponent<T>(); });
    for (void* component : found) visit(*static_cast<T*>(component));
  }

  [[nodiscard]] std::size_t liveObjectCount() const;
  /// Changes whenever an object is made or destroyed or gains a component, so a list of the
  /// few objects that carry some component can be kept until it changes.
  [[nodiscard]] std::uint64_t contentsVersion() const { return contentsVersion_; }

  // Frame loop, called by the engine.
  void AwakeTree(GameObject& root);
  void AwakeAll();
  void RunStartAndUpdate();
  void RunLateUpdate();
  void FlushEndOfFrame();
  void DestroyAllExceptSurvivors();

 private:
  friend class GameObject;
  void Register(Behaviour& behaviour);
  void JoinNewBehaviours();
  void MarkDestroyed(GameObject& object);
  void ReleaseDestroyed();
  /// The components `find` gives for the objects that have one, kept for the type `tag` until
  /// the contents change.
  const std::vector<void*>& ComponentsWith(const void* tag,
                                           void* (*find)(const GameObject& object)) const;

  Engine& engine_;
  std::uint64_t nextSerial_ = 0;
  std::uint64_t contentsVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> joining_;
  std::vector<Ref<GameObject>> destroyAtEndOfFrame_;
  bool anyReleasePending_ = false;
  struct FoundComponents {
    const void* tag;
    std::uint64_t version;
    std::vector<void*> components;
  };
  mutable std::deque<FoundComponents> foundComponents_;  // each stays where it is made
};

}  // namespace nestfall
