#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/invoke_table.h"
#include "platform/core/object_template.h"
#include "platform/core/sequence.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;
struct GameTime;
class Input;
class Log;
class Random;
class World;

/// Base of every game script.
///
/// Each frame the engine runs, in order: input and the UI; physics; `Start` of every behaviour
/// that is enabled on an active object and has not started yet, then every `Update`; due delayed
/// calls and sequence steps; every `LateUpdate`; end-of-frame destruction and scene loads; render.
/// `Awake` runs once when the object is instantiated (or first activated), before any `Start`.
/// `Start` runs once, before the first `Update`, and only while the behaviour is enabled.
/// A disabled behaviour, or one on an inactive object, gets no Start, Update or LateUpdate.
class Behaviour : public Component {
 public:
  using Component::Component;

  bool enabled = true;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  /// Calls the method named `method` of this script after `delaySeconds` of scaled time. The call
  /// runs even if the behaviour is disabled by then and is dropped if its object is destroyed.
  /// An unknown name is logged and ignored.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking(std::string_view method) const;

  /// A new timed sequence owned by this behaviour; fill it with Wait and Then. Its first steps
  /// run at the next sequence pass (this frame if started before it). It ends with the object.
  Sequence& StartSequence();

  /// Calls the method named `method` from this class's table now, as a button's bound handler
  /// does; false (and a log line) when the class has no such method.
  bool CallByName(std::string_view method);
  [[nodiscard]] bool HasMethod(std::string_view method) const {
    return Invokables().Find(method) != nullptr;
  }

  [[nodiscard]] bool isActiveAndEnabled() const;
  [[nodiscard]] bool hasStarted() const { return started_; }

 protected:
  /// The methods of this class that delayed calls and buttons can name; scripts that use Invoke
  /// or have button handlers override it.
  [[nodiscard]] virtual const InvokeTable& Invokables() const;

  [[nodiscard]] World& world() const;
  GameObject& Instantiate(const TemplateRef& recipe, Vector3 position, float rotation = 0,
                          GameObject* parent = nullptr) const;
  /// Destroys at the end of the frame, or after `seconds` of scaled time.
  void Destroy(GameObject& object) const;
  void Destroy(GameObject& object, float seconds) const;
  void DestroyImmediate(GameObject& object) const;
  [[nodiscard]] const GameTime& time() const;
  [[nodiscard]] const Input& input() const;
  [[nodiscard]] Random& random() const;
  [[nodiscard]] Log& log() const;

 private:
  friend class World;
  friend class Scheduler;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace nestfall
