// An animator state behaviour: each time the animator on its node enters the
// state whose enter hook is `stateName`, sets the integer parameter `paramName`
// to one of `values`, chosen uniformly (0 when the list is empty), so that the
// state's transitions can pick one of several variants at random.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/Animator.h"

namespace game {

class RandomStateMachine : public engine::Component, public engine::AnimatorStateListener {
 public:
  std::string stateName;  // the enter hook ("onEnter") of the state that carries it
  std::string paramName;
  std::vector<int> values{0};

  void OnStateEnter(const std::string& name) override;
};

}  // namespace game
