/*
 * Keeps delayed calls, delayed destructions and sequences against scaled time, and Run works
 * through them in that order. Entries hold handles, so one whose object has gone is dropped
 * instead of run. Finished or cancelled calls are only marked done and erased after the loop,
 * which keeps its indices valid while scripts schedule or cancel from inside a call.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nestfall {

void Scheduler::Invoke(Behaviour& target, std::string_view method, float delaySeconds) {
  // Checked here because Run dereferences the result of Find without testing it.
  if (!target.Invokables().Find(method)) {
    log_.Line("Invoke: no method named \"" + std::string(method) + "\" on " +
              target.gameObject().name());
    return;
  }
  calls_.push_back({RefTo(target), &target, std::string(method), time_.time() + delaySeconds});
}

void Scheduler::CancelInvoke(const Behaviour& target, std::string_view method) {
  for (DelayedCall& call : calls_) {
    if (call.key == &target && call.method == method) call.done = true;
  }
}

void Scheduler::CancelInvoke(const Behaviour& target) {
  for (DelayedCall& call : calls_) {
    if (call.key == &target) call.done = true;
  }
}

bool Scheduler::IsInvoking(const Behaviour& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
    // The handle is tested too, since a destroyed target's call stays listed until Run next
    // reaches it.
    return !call.done && call.key == &target && call.method == method && call.target;
  });
}

Sequence& Scheduler::StartSequence(Behaviour& owner) {
  sequences_.push_back({RefTo(owner), std::make_unique<Sequence>()});
  return *sequences_.back().sequence;
}

void Scheduler::DestroyAfter(GameObject& object, float delaySeconds) {
  destroys_.push_back({RefTo(object), time_.time() + delaySeconds});
}

void Scheduler::Run(World& world) {
  // With a call due at 2.0 and the clock at 1.9999995, now is 2.0000005 and the call runs this
  // frame.
  const double now = time_.time() + GameTime::kDueTolerance;

  // Calls may schedule more calls; those append and wait for the next pass.
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls_[i].done) continue;
    Behaviour* target = calls_[i].target.Get();
    if (!target) {
      calls_[i].done = true;
      continue;
    }
    if (now < calls_[i].due) continue;
    // Marked before the call, so a method that schedules itself again adds a fresh entry that
    // outlives this one.
    calls_[i].done = true;
    const std::string method = calls_[i].method;
    (*target->Invokables().Find(method))(*target);
  }
  std::erase_if(calls_, [](const DelayedCall& call) { return call.done; });

  std::erase_if(destroys_, [&](const DelayedDestroy& entry) {
    GameObject* object = entry.object.Get();
    if (!object) return true;
    if (now < entry.due) return false;
    world.Destroy(*object);
    return true;
  });

  // Counted after the calls have run, so a sequence they started advances in this same pass, while
  // one started by a step waits.
  const std::size_t sequenceCount = sequences_.size();
  for (std::size_t i = 0; i < sequenceCount; ++i) {
    if (sequences_[i].done) continue;
    if (!sequences_[i].owner) {
      sequences_[i].done = true;
      continue;
    }
    // The sequence object stays put even if the vector grows while its steps run.
    Sequence& sequence = *sequences_[i].sequence;
    // A copy, because a step that starts another sequence may reallocate sequences_ and leave a
    // reference into it dangling.
    const Ref<Behaviour> owner = sequences_[i].owner;
    const bool finished = sequence.Advance(time_.time(), time_.frameCount(),
                                           [&owner] { return static_cast<bool>(owner); });
    if (finished) sequences_[i].done = true;
  }
  std::erase_if(sequences_, [](const OwnedSequence& entry) { return entry.done; });
}

}  // namespace nestfall
