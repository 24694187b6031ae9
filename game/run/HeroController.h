// The animation side of one hero model: turns the runner's movement status and flags into
// animator parameters and triggers, picks the animation variants, relays the animator's
// state notices to the runner, knows the model's attachment nodes, switches to the menu's
// show controller and opens and puts away the parachute.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/assets/AssetRef.h"
#include "engine/motion/AnimatorController.h"
#include "engine/core/Task.h"
#include "game/framework/ActorController.h"
#include "game/run/RunTypes.h"

namespace game {

enum class HeroStatus { Idle, Start, Run, Left, Right, Jump, DoubleJump, Fall, Land, Roll, Pogostick, Fly, Win, Lose };

class HeroController : public ActorController {
 public:
  HeroController();
  ~HeroController() override;

  engine::AssetRef<engine::AnimatorController> showAnimCtl;
  std::vector<engine::Handle<engine::Node>> lstShowNodes;
  engine::Handle<engine::Node> boardNode;
  engine::Handle<engine::Node> magnetNode;
  engine::Handle<engine::Node> bagNode;
  engine::Handle<engine::Node> otherNode;
  engine::Handle<engine::Node> headNode;
  engine::Handle<engine::Node> rootNode;
  engine::Handle<engine::Node> objElasticShoes;

  bool HasPogostick = false;

  std::vector<int> lstNormalJumps{0, 1};
  std::vector<int> lstBoardJumps{2, 3};
  std::vector<int> lstBoardRuns{5, 6};
  std::vector<int> lstJetpackRuns{7, 8};
  std::vector<int> lstJetpackChangeLines{2, 3};
  std::vector<int> lstDoubleJumps{4};
  // The run variant on foot by speed step; a longer speed row reads its last entry.
  static constexpr std::array<int, 9> normalRunsIndexOfSpeed{0, 0, 0, 1, 1, 2, 2, 3, 3};

  engine::Signal<const std::string&> OnAnimEnterEvent;
  engine::Signal<const std::string&> OnAnimExitEvent;
  bool IsDebug = false;
  engine::Handle<engine::Node> parachute;

  HeroStatus Status() const { return _status; }
  void SetStatus(HeroStatus value);
  bool IsJumping() const { return _isJumping; }
  void SetIsJumping(bool value);
  bool IsDoubleJumping() const { return _isDoubleJumping; }
  void SetIsDoubleJumping(bool value);
  bool IsFalling() const { return _isFalling; }
  void SetIsFalling(bool value);
  bool HasBoard() const { return _hasBoard; }
  void SetHasBoard(bool value);
  bool HasElasticShoes() const { return _hasElasticShoes; }
  void SetHasElasticShoes(bool value);
  bool HasMagnet() const { return _hasMagnet; }
  void SetHasMagnet(bool value);
  bool HasJetpack() const { return _hasJetpack; }
  void SetHasJetpack(bool value);
  float Speed() const { return _speed; }
  void SetSpeed(float value);
  float JumpSpeed() const { return _jumpSpeed; }
  void SetJumpSpeed(float value);

  void Reset();
  void GetOnBoard();
  void RemoveBoard();
  void GetElasticShoes();
  void RemoveElasticShoes();
  void JetpackRight();
  void Stumble(StumbleType type);
  void ChangeAnimToShow();
  void ShowShowNodes();
  void HideShowNodes();
  // Fills the nodes from the model's named parts (an authoring aid).
  void AddNode();
  // Depth first over the children in order: the first node named aName below aParent
  // (aParent itself is not compared), or nullptr.
  static engine::Node* FindDeepChild(const engine::Node* aParent, std::string_view aName);

  void OpenParachute();
  void CloseParachute();
  void LevelParachute();

  void OnAnimEnter(const std::string& animName) override;
  void OnAnimExit(const std::string& animName) override;

  // The run variant for the current speed step, board, shoes and jetpack.
  void RandomRun();
  void RandomLineChange();
  void RandomJump();
  void RandomRoll();

 protected:
  void OnCreate() override;

 private:
  struct Params;
  engine::Animator* BoundAnimator();
  void Trigger(int Params::*which);
  void WriteBool(int Params::*which, bool value);
  void WriteFloat(int Params::*which, float value);
  void WriteJumping();
  void RandomAll();
  static int CurrentRunSpeedIndex();
  void PutAwayParachute(const char* trigger);
  static engine::Task<> LoadParachute(engine::Handle<HeroController> self, engine::Handle<engine::Node> holder);
  static engine::Task<> HideParachuteLater(engine::Handle<HeroController> self, uint32_t serial);

  std::unique_ptr<Params> _params;
  bool _parachuteOpen = false;     // what the last open or put-away asked for
  bool _parachuteLoading = false;
  uint32_t _parachuteSerial = 0;   // bumped by every open and put-away
  HeroStatus _status = HeroStatus::Idle;
  bool _isJumping = false;
  bool _isDoubleJumping = false;
  bool _isFalling = false;
  bool _hasBoard = false;
  bool _hasElasticShoes = false;
  bool _hasMagnet = false;
  bool _hasJetpack = false;
  float _speed = 1.0f;
  float _jumpSpeed = 1.0f;
};

}  // namespace game

template <>
struct engine::EnumNames<game::HeroStatus> {
  using T = game::HeroStatus;
  static constexpr std::array<std::pair<T, const char*>, 14> values{{{T::Idle, "Idle"},
                                                                     {T::Start, "Start"},
                                                                     {T::Run, "Run"},
                                                                     {T::Left, "Left"},
                                                                     {T::Right, "Right"},
                                                                     {T::Jump, "Jump"},
                                                                     {T::DoubleJump, "DoubleJump"},
                                                                     {T::Fall, "Fall"},
                                                                     {T::Land, "Land"},
                                                                     {T::Roll, "Roll"},
                                                                     {T::Pogostick, "Pogostick"},
                                                                     {T::Fly, "Fly"},
                                                                     {T::Win, "Win"},
                                                                     {T::Lose, "Lose"}}};
};
