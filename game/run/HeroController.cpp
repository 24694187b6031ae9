/*
 * Turns movement status and carried-item flags into animator parameters and triggers, and keeps
 * the hero's parachute. Status changes and flag setters go through small write helpers, which
 * resolve parameter indices against the controller currently bound to the animator. Variant
 * pickers read the flags, so a flag must be set before its picker runs, and a variant is written
 * before the trigger that uses it. Animation exits feed back into the status without firing
 * triggers. The parachute loads and hides in detached tasks that check the hero's current state
 * when they wake.
 */
#include "game/run/HeroController.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/motion/Animator.h"
#include "game/run/GameManagerRun.h"

namespace game {

namespace {

const char* Name(HeroStatus status) { return engine::EnumToName(status); }
std::string Flag(bool value) { return value ? "True" : "False"; }

// An empty list gives variant 0 rather than an index into nothing.
int RandomOf(const std::vector<int>& list) {
  if (list.empty()) return 0;
  return list[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

// Milliseconds between the put-away trigger and hiding the node, which leaves the closing
// animation time to show.
constexpr int kParachuteCloseMs = 500;

}  // namespace

// Parameter indices of the current controller, looked up once per controller so that
// status changes never search by name.
struct HeroController::Params {
  // Identifies the controller the indices below belong to. An index of -1 means that controller
  // lacks the parameter, and writes to it are skipped.
  const engine::AnimatorController* controller = nullptr;
  int Idle = -1, Start = -1, Run = -1, Left = -1, Right = -1, Jump = -1, Roll = -1, Pogostick = -1;
  int GetOnBoard = -1, RemoveBoard = -1, Stumble = -1;
  int Jumping = -1, Falling = -1, HasBoard = -1, HasElasticShoes = -1, HasMagnet = -1, HasJetpack = -1;
  int StumbleType = -1;
  int Speed = -1, JumpSpeed = -1, RandomRun = -1, RandomLineChange = -1, RandomJump = -1, RandomRoll = -1;
};

// Constructor and destructor are defined here because Params is complete only in this file, and
// unique_ptr needs the complete type to delete it.
HeroController::HeroController() : _params(std::make_unique<Params>()) {}
HeroController::~HeroController() = default;

void HeroController::OnCreate() {
  ActorController::OnCreate();
  if (engine::Node* shoes = objElasticShoes.get()) shoes->SetActive(false);
}

// Returns the animator only when it has a controller, after making sure the cached indices match
// that controller. A swapped controller is noticed by pointer comparison on the next write, so
// nobody has to announce the swap. With no controller the indices all become -1 and the result is
// nullptr.
engine::Animator* HeroController::BoundAnimator() {
  engine::Animator* anim = animator.get();
  if (!anim) return nullptr;
  const engine::AnimatorController* controller = anim->controller().get();
  if (_params->controller != controller) {
    Params& p = *_params;
    p.controller = controller;
    auto at = [controller](const char* name) { return controller ? controller->ParameterIndex(name) : -1; };
    p.Idle = at("Idle");
    p.Start = at("Start");
    p.Run = at("Run");
    p.Left = at("Left");
    p.Right = at("Right");
    p.Jump = at("Jump");
    p.Roll = at("Roll");
    p.Pogostick = at("Pogostick");
    p.GetOnBoard = at("GetOnBoard");
    p.RemoveBoard = at("RemoveBoard");
    p.Stumble = at("Stumble");
    p.Jumping = at("Jumping");
    p.Falling = at("Falling");
    p.HasBoard = at("HasBoard");
    p.HasElasticShoes = at("HasElasticShoes");
    p.HasMagnet = at("HasMagnet");
    p.HasJetpack = at("HasJetpack");
    p.StumbleType = at("StumbleType");
    p.Speed = at("Speed");
    p.JumpSpeed = at("JumpSpeed");
    p.RandomRun = at("RandomRun");
    p.RandomLineChange = at("RandomLineChange");
    p.RandomJump = at("RandomJump");
    p.RandomRoll = at("RandomRoll");
  }
  return controller ? anim : nullptr;
}

// BoundAnimator runs first and may refill the indices, so the index must be read after it, never
// passed in by value. That is why callers hand over a member pointer.
void HeroController::Trigger(int Params::*which) {
  if (engine::Animator* anim = BoundAnimator(); anim && (*_params).*which >= 0) anim->SetTrigger((*_params).*which);
}

void HeroController::WriteBool(int Params::*which, bool value) {
  if (engine::Animator* anim = BoundAnimator(); anim && (*_params).*which >= 0) anim->SetBool((*_params).*which, value);
}

void HeroController::WriteFloat(int Params::*which, float value) {
  if (engine::Animator* anim = BoundAnimator(); anim && (*_params).*which >= 0)
    anim->SetFloat((*_params).*which, value);
}

// Stores the status, then updates what the animator needs for it. The status is set even for
// values that drive no animation. Jump flags are raised here but not lowered: after Jump and then
// Land, IsJumping stays true until SetIsJumping(false) or Reset.
void HeroController::SetStatus(HeroStatus value) {
  if (IsDebug)
    engine::LogWarning(engine::Format("Status：{0}=>{1} IsJumping:{2} IsFalling:{3}", Name(_status), Name(value),
                                      Flag(IsJumping()), Flag(_isFalling)));
  _status = value;
  switch (value) {
    case HeroStatus::Idle:
      Trigger(&Params::Idle);
      break;
    case HeroStatus::Start:
      // The variant goes out before the trigger, so the state being entered already sees the new
      // value.
      RandomRun();
      Trigger(&Params::Start);
      break;
    case HeroStatus::Run:
      RandomRun();
      Trigger(&Params::Run);
      break;
    case HeroStatus::Left:
      RandomLineChange();
      Trigger(&Params::Left);
      break;
    case HeroStatus::Right:
      RandomLineChange();
      Trigger(&Params::Right);
      break;
    case HeroStatus::Jump:
      RandomJump();
      SetIsJumping(true);
      Trigger(&Params::Jump);
      break;
    case HeroStatus::DoubleJump:
      RandomJump();
      SetIsDoubleJumping(true);
      // Shares the Jump trigger with the first jump; only the flag differs.
      Trigger(&Params::Jump);
      break;
    case HeroStatus::Fall:
      // Fall and Land fire no trigger; the animator learns of them through the Falling bool alone.
      SetIsFalling(true);
      break;
    case HeroStatus::Land:
      SetIsFalling(false);
      break;
    case HeroStatus::Roll:
      // A roll also ends a fall, so rolling out of the air leaves Falling false.
      SetIsFalling(false);
      Trigger(&Params::Roll);
      break;
    case HeroStatus::Pogostick:
      SetIsFalling(true);
      RandomJump();
      Trigger(&Params::Pogostick);
      break;
    case HeroStatus::Fly:
    case HeroStatus::Win:
    case HeroStatus::Lose:
      engine::LogWarning(engine::Format("未处理的状态：{0}", Name(value)));
      break;
  }
}

// "Jumping" stands for either kind of jump: it goes false only when neither holds.
void HeroController::WriteJumping() { WriteBool(&Params::Jumping, _isJumping || _isDoubleJumping); }

// Like the other flag setters, this writes to the animator only on a change; repeating the current
// value does nothing.
void HeroController::SetIsJumping(bool value) {
  if (_isJumping == value) return;
  _isJumping = value;
  WriteJumping();
}

void HeroController::SetIsDoubleJumping(bool value) {
  if (_isDoubleJumping == value) return;
  _isDoubleJumping = value;
  WriteJumping();
}

void HeroController::SetIsFalling(bool value) {
  if (_isFalling == value) return;
  _isFalling = value;
  WriteBool(&Params::Falling, value);
}

// Does not pick new variants; GetOnBoard and RemoveBoard do that after calling it.
void HeroController::SetHasBoard(bool value) {
  if (_hasBoard == value) return;
  _hasBoard = value;
  WriteBool(&Params::HasBoard, value);
}

void HeroController::SetHasElasticShoes(bool value) {
  if (_hasElasticShoes == value) return;
  _hasElasticShoes = value;
  WriteBool(&Params::HasElasticShoes, value);
}

void HeroController::SetHasMagnet(bool value) {
  if (_hasMagnet == value) return;
  _hasMagnet = value;
  WriteBool(&Params::HasMagnet, value);
}

void HeroController::SetHasJetpack(bool value) {
  if (_hasJetpack == value) return;
  _hasJetpack = value;
  WriteBool(&Params::HasJetpack, value);
  // Run and line-change variants depend on the jetpack, so they are picked again once the flag
  // holds its new value.
  RandomRun();
  RandomLineChange();
}

// Unlike the flag setters, writes through even when the value is unchanged.
void HeroController::SetSpeed(float value) {
  _speed = value;
  WriteFloat(&Params::Speed, value);
}

void HeroController::SetJumpSpeed(float value) {
  _jumpSpeed = value;
  WriteFloat(&Params::JumpSpeed, value);
}

int HeroController::CurrentRunSpeedIndex() { return GameManager::runSpeedIndex(); }

// The first match wins: jetpack, then board, then elastic shoes, then the speed table. On foot,
// step 4 reads variant 1, and step 12 is clamped to 8 and reads variant 3; a negative step reads
// entry 0.
void HeroController::RandomRun() {
  int variant;
  if (_hasJetpack) {
    variant = RandomOf(lstJetpackRuns);
  } else if (_hasBoard) {
    variant = RandomOf(lstBoardRuns);
  } else if (_hasElasticShoes) {
    variant = 4;
  } else {
    // A speed row longer than the table (refused at load, but a test or an old asset
    // may hold one) keeps the fastest variant.
    const int step = std::clamp(CurrentRunSpeedIndex(), 0, static_cast<int>(normalRunsIndexOfSpeed.size()) - 1);
    variant = normalRunsIndexOfSpeed[static_cast<size_t>(step)];
  }
  WriteFloat(&Params::RandomRun, static_cast<float>(variant));
}

// The jetpack outranks the board here too: a random pick from its list, otherwise 1 on a board and
// 0 on foot.
void HeroController::RandomLineChange() {
  const int variant = _hasJetpack ? RandomOf(lstJetpackChangeLines) : (_hasBoard ? 1 : 0);
  WriteFloat(&Params::RandomLineChange, static_cast<float>(variant));
}

void HeroController::RandomJump() {
  WriteFloat(&Params::RandomJump, static_cast<float>(RandomOf(_hasBoard ? lstBoardJumps : lstNormalJumps)));
}

// Depends on the board alone, so it is written by RandomAll when the board changes and not at each
// roll.
void HeroController::RandomRoll() { WriteFloat(&Params::RandomRoll, _hasBoard ? 1.0f : 0.0f); }

void HeroController::RandomAll() {
  RandomRun();
  RandomRoll();
  RandomJump();
  RandomLineChange();
}

// Puts flags and speeds back to their starting values; the status and the parachute are left as
// they are. RandomAll comes last so that it picks on-foot variants from the cleared flags.
void HeroController::Reset() {
  SetIsJumping(false);
  SetIsDoubleJumping(false);
  SetIsFalling(false);
  SetHasBoard(false);
  SetHasElasticShoes(false);
  SetHasMagnet(false);
  HasPogostick = false;
  SetHasJetpack(false);
  SetSpeed(1.0f);
  SetJumpSpeed(1.0f);
  if (engine::Node* shoes = objElasticShoes.get()) shoes->SetActive(false);
  RandomAll();
}

// The flag is set first so RandomAll picks board variants, and the trigger comes last so the
// mounting animation starts with them in place. With the default lists and no jetpack that gives
// run 5 or 6, jump 2 or 3, line change 1 and roll 1.
void HeroController::GetOnBoard() {
  SetHasBoard(true);
  RandomAll();
  Trigger(&Params::GetOnBoard);
}

void HeroController::RemoveBoard() {
  SetHasBoard(false);
  RandomAll();
  Trigger(&Params::RemoveBoard);
}

// The run variant becomes 4 only when neither jetpack nor board is held, since both outrank the
// shoes.
void HeroController::GetElasticShoes() {
  SetHasElasticShoes(true);
  if (engine::Node* shoes = objElasticShoes.get()) shoes->SetActive(true);
  RandomRun();
}

void HeroController::RemoveElasticShoes() {
  SetHasElasticShoes(false);
  if (engine::Node* shoes = objElasticShoes.get()) shoes->SetActive(false);
  RandomRun();
}

// Fixes the line-change variant at 2 instead of drawing one, and fires Right directly, so the
// stored status does not change.
void HeroController::JetpackRight() {
  WriteFloat(&Params::RandomLineChange, 2.0f);
  Trigger(&Params::Right);
}

// The type is written before the trigger so the stumble state can choose by it. The status is
// untouched.
void HeroController::Stumble(StumbleType type) {
  if (engine::Animator* anim = BoundAnimator(); anim && _params->StumbleType >= 0)
    anim->SetInt(_params->StumbleType, static_cast<int>(type));
  Trigger(&Params::Stumble);
}

// Without a show controller the current one stays. After a swap, the next parameter write looks
// the indices up again.
void HeroController::ChangeAnimToShow() {
  if (!showAnimCtl) return;
  if (engine::Animator* anim = animator.get()) anim->SetController(showAnimCtl.asset);
}

void HeroController::ShowShowNodes() {
  for (const auto& n : lstShowNodes)
    if (engine::Node* node = n.get()) node->SetActive(true);
}

void HeroController::HideShowNodes() {
  for (const auto& n : lstShowNodes)
    if (engine::Node* node = n.get()) node->SetActive(false);
}

// Overwrites each handle, so a part the model lacks ends up null even if it was assigned before.
void HeroController::AddNode() {
  engine::Node& self = node();
  boardNode = FindDeepChild(&self, "SkateBoarding");
  magnetNode = FindDeepChild(&self, "Prop_R");
  bagNode = FindDeepChild(&self, "Bag");
  otherNode = FindDeepChild(&self, "Other_Prop");
  headNode = FindDeepChild(&self, "HeadEnd_M");
  rootNode = FindDeepChild(&self, "Root_M");
  objElasticShoes = FindDeepChild(&self, "Elastic_Shoes");
}

engine::Node* HeroController::FindDeepChild(const engine::Node* aParent, std::string_view aName) {
  if (!aParent) return nullptr;
  for (const auto& child : aParent->children()) {
    // A destroyed child is passed over together with everything below it.
    if (child->IsDestroyed()) continue;
    if (child->name() == aName) return child.get();
    if (engine::Node* found = FindDeepChild(child.get(), aName)) return found;
  }
  return nullptr;
}

void HeroController::OnAnimEnter(const std::string& animName) { OnAnimEnterEvent.Invoke(animName); }

// Moves the status on when an animation ends. It assigns _status directly instead of calling
// SetStatus, so no trigger fires and no flag changes.
void HeroController::OnAnimExit(const std::string& animName) {
  // Listeners run first and may change the status; the branches below then work on what they left.
  OnAnimExitEvent.Invoke(animName);
  const HeroStatus before = _status;
  if (animName == "Start") {
    _status = HeroStatus::Run;
    RandomRun();
  } else if (animName == "Left" || animName == "Right") {
    // A line change made in the air returns to Fall, not Run, and keeps the run variant.
    if (_isFalling) {
      _status = HeroStatus::Fall;
    } else {
      _status = HeroStatus::Run;
      RandomRun();
    }
  } else if (animName == "Jump") {
    _status = HeroStatus::Fall;
  } else if (animName == "Land") {
    // Any status other than Fall is kept when the landing animation ends; only Fall turns into
    // Run.
    if (_status != HeroStatus::Fall) return;
    _status = HeroStatus::Run;
    RandomRun();
  } else if (animName == "Roll") {
    _status = HeroStatus::Run;
    RandomRun();
  } else if (_status == HeroStatus::Run) {
    RandomRun();
  }
  if (IsDebug)
    engine::LogWarning(engine::Format("Status：{0}=>{1} IsJumping:{2} IsFalling:{3} Anim:{4}", Name(before),
                                      Name(_status), Flag(IsJumping()), Flag(_isFalling), animName));
}

// The parachute. `_parachuteOpen` is what the last call asked for; a load or a delayed
// close that finishes later applies it, so the calls may come in any order and at any pace.
void HeroController::OpenParachute() {
  _parachuteOpen = true;
  // Invalidates a hide still waiting from an earlier put-away, which would otherwise switch off
  // the reopened parachute.
  ++_parachuteSerial;
  if (engine::Node* chute = parachute.get()) {
    // Drops a put-away trigger not yet consumed, so it cannot close the parachute as it reappears.
    if (engine::Animator* anim = chute->GetComponent<engine::Animator>()) anim->ResetAllTriggers();
    chute->SetActive(true);
    return;
  }
  // The load under way will read _parachuteOpen when it ends, so a second load would only produce
  // a duplicate.
  if (_parachuteLoading) return;
  // The holder is reused if it exists, for example after a failed load; a new one sits one unit
  // above the hero's origin.
  engine::Node* holder = node().Find("Parachute");
  if (!holder) {
    holder = node().CreateChild("Parachute");
    holder->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  }
  // Set before the load starts, so a load that finishes at once can still clear it.
  _parachuteLoading = true;
  LoadParachute(this, holder).Detach();
}

// Static and working through handles because the hero may be destroyed while the load is awaited;
// it is looked up again afterwards. If the hero is gone, the new instance is destroyed here.
engine::Task<> HeroController::LoadParachute(engine::Handle<HeroController> self, engine::Handle<engine::Node> holder) {
  engine::Node* instance = nullptr;
  if (HeroController* hero = self.get()) instance = co_await engine::Assets(hero->engine()).InstantiateAsync("Parachute", holder.get());
  HeroController* hero = self.get();
  if (!hero) {
    if (instance) engine::Destroy(instance);
    co_return;
  }
  // Cleared before the failure check, so after a failed load the next open tries again.
  hero->_parachuteLoading = false;
  if (!instance) co_return;
  hero->parachute = instance;
  // A put-away during the load leaves the new instance hidden.
  instance->SetActive(hero->_parachuteOpen);
}

void HeroController::CloseParachute() { PutAwayParachute("Close"); }

void HeroController::LevelParachute() { PutAwayParachute("Up"); }

// The wish is recorded before the early return, so it also reaches a parachute still loading. Each
// accepted call restarts the wait: closed at 0 ms with serial 2 and levelled at 200 ms with serial
// 3, the first task wakes at 500 ms, finds a mismatch and stops, and the second hides the node at
// about 700 ms.
void HeroController::PutAwayParachute(const char* trigger) {
  _parachuteOpen = false;
  engine::Node* chute = parachute.get();
  if (!chute || !chute->activeSelf()) return;
  if (engine::Animator* anim = chute->GetComponent<engine::Animator>()) anim->SetTrigger(trigger);
  HideParachuteLater(this, ++_parachuteSerial).Detach();
}

engine::Task<> HeroController::HideParachuteLater(engine::Handle<HeroController> self, uint32_t serial) {
  co_await engine::RealDelayMs{kParachuteCloseMs};
  // The hero may have been destroyed during the wait, so the handle is resolved only now.
  HeroController* hero = self.get();
  // An open since then owns the parachute now.
  if (!hero || hero->_parachuteSerial != serial) co_return;
  if (engine::Node* chute = hero->parachute.get()) chute->SetActive(false);
}

}  // namespace game
