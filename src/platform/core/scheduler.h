#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace nestfall {

class Behaviour;
class GameObject;
class Log;
class World;
struct GameTime;

/// Delayed calls by method name, delayed destruction and timed sequences, all in scaled time.
/// Everything scheduled for an object is dropped when the object is destroyed.
class Scheduler {
 public:
  Scheduler(const GameTime& time, Log& log) : time_(time), log_(log) {}

  void Invoke(Behaviour& target, std::string_view method, float delaySeconds);
  void CancelInvoke(const Behaviour& target, std::string_view method);
  void CancelInvoke(const Behaviour& target);
  [[nodiscard]] bool IsInvoking(const Behaviour& target, std::string_view method) const;

  Sequence& StartSequence(Behaviour& owner);

  void DestroyAfter(GameObject& object, float delaySeconds);

  /// Runs what is due: delayed calls, then delayed destruction, then sequence steps. What is
  /// scheduled while this runs waits for the next pass.
  void Run(World& world);

 private:
  struct DelayedCall {
    Ref<Behaviour> target;
    const Behaviour* key;
    std::string method;
    double due;
    bool done = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct OwnedSequence {
    Ref<Behaviour> owner;
    std::unique_ptr<Sequence> sequence;
    bool done = false;
  };

  const GameTime& time_;
  Log& log_;
  std::vector<DelayedCall> calls_;
  std::vector<DelayedDestroy> destroys_;
  std::vector<OwnedSequence> sequences_;
};

}  // namespace nestfall
