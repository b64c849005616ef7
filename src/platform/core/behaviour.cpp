/*
 * Gives scripts short calls that pass on to the scheduler, world, clock, input, random numbers and
 * log of the engine their object belongs to. Nothing is cached here: each call reaches the engine
 * through the owning object. Calling a method by name is the exception, resolved here through the
 * table that the class supplies.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <string>

namespace nestfall {

// Shared by classes that do not override this, so every name lookup on them fails. It is static
// because callers receive a reference.
const InvokeTable& Behaviour::Invokables() const {
  static const InvokeTable none;
  return none;
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  engine().scheduler().Invoke(*this, method, delaySeconds);
}

void Behaviour::CancelInvoke(std::string_view method) {
  engine().scheduler().CancelInvoke(*this, method);
}

void Behaviour::CancelInvoke() { engine().scheduler().CancelInvoke(*this); }

bool Behaviour::IsInvoking(std::string_view method) const {
  return engine().scheduler().IsInvoking(*this, method);
}

Sequence& Behaviour::StartSequence() { return engine().scheduler().StartSequence(*this); }

bool Behaviour::CallByName(std::string_view method) {
  // Invokables is virtual, so the table comes from the script's own class even though the call is
  // made in the base.
  const auto* call = Invokables().Find(method);
  if (!call) {
    log().Line("no method named \"" + std::string(method) + "\" on " + gameObject().name());
    return false;
  }
  (*call)(*this);
  return true;
}

// An enabled behaviour still gives false when an ancestor of its object is inactive.
bool Behaviour::isActiveAndEnabled() const {
  return enabled && gameObject().alive() && gameObject().activeInHierarchy();
}

World& Behaviour::world() const { return engine().world(); }

GameObject& Behaviour::Instantiate(const TemplateRef& recipe, Vector3 position, float rotation,
                                   GameObject* parent) const {
  return world().Instantiate(recipe, position, rotation, parent);
}

void Behaviour::Destroy(GameObject& object) const { world().Destroy(object); }
void Behaviour::Destroy(GameObject& object, float seconds) const {
  world().DestroyAfter(object, seconds);
}
void Behaviour::DestroyImmediate(GameObject& object) const { world().DestroyImmediate(object); }
const GameTime& Behaviour::time() const { return engine().time(); }
const Input& Behaviour::input() const { return engine().input(); }
Random& Behaviour::random() const { return engine().random(); }
Log& Behaviour::log() const { return engine().log(); }

}  // namespace nestfall
