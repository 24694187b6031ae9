/*
 * Forwards an animator state's enter or exit hook to two receivers in a fixed order: the handler
 * on the same node, then the nearest actor controller. Either may be absent without keeping the
 * other from being told.
 */
#include "game/framework/StateMachineHandler.h"

#include "engine/core/Node.h"
#include "game/framework/ActorController.h"

namespace game {

void OnEnterStateMachine::OnStateEnter(const std::string& AnimName) {
  if (StateMachineHandler* handler = GetComponent<StateMachineHandler>()) handler->OnStateEnter(AnimName);
  if (ActorController* actor = node().GetComponentInParent<ActorController>()) actor->OnAnimEnter(AnimName);
}

void OnExitStateMachine::OnStateExit(const std::string& AnimName) {
  if (StateMachineHandler* handler = GetComponent<StateMachineHandler>()) handler->OnStateExit(AnimName);
  if (ActorController* actor = node().GetComponentInParent<ActorController>()) actor->OnAnimExit(AnimName);
}

}  // namespace game
