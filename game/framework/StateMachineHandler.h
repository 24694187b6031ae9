// Relays of an animator's notices. StateMachineHandler turns the clip events sent to its
// node, and state changes, into string events. OnEnterStateMachine and OnExitStateMachine
// sit on the animator's node and receive its states' enter and exit hooks: the name
// reported for a state (its AnimName) is the hook name authored on that state in the
// controller ("onEnter" / "onExit"). Each passes it to the node's StateMachineHandler and
// to the nearest ActorController on the node or above it.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/motion/Animator.h"

namespace game {

class StateMachineHandler : public engine::Component {
 public:
  engine::Signal<const std::string&> onStateEnterEvent;
  engine::Signal<const std::string&> onStateExitEvent;
  engine::Signal<const std::string&> onAnimationEvent;

  // The receiver of the animation clips' events.
  void OnAnimationEvent(const std::string& eventName) override { onAnimationEvent.Invoke(eventName); }
  void OnStateEnter(const std::string& animName) { onStateEnterEvent.Invoke(animName); }
  void OnStateExit(const std::string& animName) { onStateExitEvent.Invoke(animName); }
};

class OnEnterStateMachine : public engine::Component, public engine::AnimatorStateListener {
 public:
  void OnStateEnter(const std::string& AnimName) override;
};

class OnExitStateMachine : public engine::Component, public engine::AnimatorStateListener {
 public:
  void OnStateExit(const std::string& AnimName) override;
};

}  // namespace game
