// The chaser: an officer who runs behind the runner, repeats its lane changes and
// jumps after a short delay, enters and leaves the view and catches the runner on a
// crash. Nothing in a run drives it, so a placed chaser stays resting and hidden.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"
#include "engine/physics/Physics.h"
#include "game/framework/ActorController.h"
#include "game/run/RunTypes.h"

namespace game {

class GamePlayer;

enum class ActionType { None = 0, MoveLeft = 1, MoveRight = 2, Jump = 3 };

struct FollowAction {
  ActionType Type = ActionType::None;
  float Time = 0.0f;  // seconds left until it is carried out
  FollowAction() = default;
  FollowAction(ActionType type, float time) : Type(type), Time(time) {}
};

class PoliceController : public ActorController {
 public:
  engine::Handle<engine::Node> objModel;
  engine::Handle<GamePlayer> player;
  glm::vec3 startPos{0.0f};
  float enterPosZ = -2.5f;
  float leavePosZ = -7.0f;
  float enterTime = 2.0f;
  float leaveTime = 2.0f;
  float followTime = 10.0f;
  float followDelay = 0.25f;
  float moveOffset = 4.0f;
  float moveTime = 0.25f;
  float jumpPower = 4.0f;
  float jumpTime = 0.9f;
  bool isShowing = false;
  float _showingTime = 0.0f;
  int _numberLane = 0;
  std::vector<FollowAction> followActions;
  bool isCatching = false;
  engine::TweenHandle moveCall;
  engine::TweenHandle jumpCall;
  engine::TweenHandle followCall;  // entry, leave or catch
  engine::RaycastHit updateHits[1];  // ground probe result

  void Init();
  void OnReStart(bool isFirst, bool isRevive, int lane);
  void EnterView(int lane, bool onFailed);
  void LeaveView();
  void DoMove(int value, bool doNow);
  void DoJump(bool doNow);
  void StopMove();
  void Stumble(StumbleType stumbleType);

  void Update() override;
};

}  // namespace game
