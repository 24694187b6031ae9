/*
 * Sets an animator parameter to a randomly picked value when the named state is entered.
 */
#include "game/framework/RandomStateMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace game {

void RandomStateMachine::OnStateEnter(const std::string& name) {
  if (name != stateName || paramName.empty()) return;
  engine::Animator* animator = node().GetComponent<engine::Animator>();
  if (!animator) {
    engine::LogWarning("RandomStateMachine: " + node().Path() + " has no animator");
    return;
  }
  const int count = static_cast<int>(values.size());
  // The index must stay below count: with three values it is 0 to 2. An empty list skips the draw
  // and the indexing.
  const int value = count == 0 ? 0 : values[static_cast<size_t>(engine::Random::Shared().Range(0, count))];
  animator->SetInt(paramName, value);
}

}  // namespace game
