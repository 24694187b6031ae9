// The run HUD, shown over the game scene while a run plays: the multiplier, the
// score and the coins (read from the run statistics every frame), the bubble of
// points left to the best score, the pool of power-up timer bars, the three
// consumable buttons with their level gauge, the pause button, the 3-2-1 resume
// countdown and the speed lines. The run core and the runner drive its timer
// bars and countdown.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/motion/Ease.h"
#include "game/framework/ui/UIBase.h"
#include "game/player/PlayerTypes.h"
#include "game/run/RunTypes.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class TextLabel;
}  // namespace engine

namespace game {

class PlayerData;
class UIBuffTimer;
class UIDashboard;
class UIGamePlay_HighScore;
class UIStartSkill;

class UIGamePlay : public UIPanel {
 public:
  engine::Handle<engine::Button> btnPause;
  engine::Handle<engine::Node> objTask;
  engine::Handle<engine::Image> imgTaskIcon;
  engine::Handle<engine::TextLabel> txtTaskNumber;
  engine::Handle<engine::TextLabel> txtScoreMultiple;
  engine::Handle<engine::TextLabel> txtScore;
  engine::Handle<engine::TextLabel> txtGold;
  engine::Handle<UIGamePlay_HighScore> uiHighScore;
  engine::Handle<UIGamePlay_HighScore> uiTopRun;  // stays hidden
  std::vector<engine::Handle<UIBuffTimer>> uiBuffTimers;
  engine::Handle<UIStartSkill> uiAddMultiple;
  engine::Handle<UIStartSkill> uiRocket;
  engine::Handle<UIStartSkill> uiBoard;
  engine::Handle<UIDashboard> uiDashboard;
  engine::Handle<engine::Node> objCountDown;
  engine::Handle<engine::TextLabel> txtCountDown;
  float countDownDeltaTime = 1.0f;  // seconds per number
  float countDownScale = 2.0f;      // the scale each number grows to
  engine::Ease countDownEase = engine::Ease::OutQuad;
  engine::Handle<engine::ParticleSystem> ps;  // the speed lines
  int addMultipleLv = 0;  // uses of the score multiplier this run, 0 to 3
  int rocketLv = 0;       // uses of the rocket this run, 0 to 3

  // Shows the panel, subscribes the board stock once and sets the run's buttons up.
  void Show() override;
  // Hides the panel and drops the board stock subscription.
  void Hide() override;
  // The plain panel show after a revive: no subscription, no reset.
  void ShowOnRevive();

  // Resets the consumable levels and shows the three buttons with the current stocks
  // (the rocket not on the Sewer map).
  void ShowSkill();
  void HideSkill() {}
  void ControlSpeedPs(bool isOpen);
  void UpdateBoardCount(int count);

  // A bar for the power-up: the one that holds it already (restarted with the new time,
  // its earlier callback dropped), else the first free one; nullptr when all are busy.
  UIBuffTimer* AddBuffTimer(BuffType buffType, float time, std::function<void(BuffType)> onFinish);
  // The showing bar of that type, or nullptr.
  UIBuffTimer* GetBuffTimer(BuffType buffType) const;
  void BuffTimerPause(BuffType buffType);
  void BuffTimerContinue(BuffType buffType);
  // Frees every showing bar; each fires its pending callback once.
  void ClearBuffs();
  // A showing board bar starts its cooldown display (a crash on a board was absorbed).
  void RemoveBoardBuff();

  // The 3-2-1 countdown, then callback.
  void ShowCountDown(std::function<void()> callback);
  // Stops a running countdown without its callback; nothing when none runs.
  void HideCountDown();
  bool IsCountingDown() const { return _countDown != 0; }
  void TryShowTopRun(float delay);

  void Update() override;

 protected:
  void OnCreate() override;

 private:
  engine::Routine CountDown(int from, std::function<void()> callback);
  engine::Routine WaitTopRun(float delay);
  void OnAddMultipleClick();
  void OnRocketClick();
  void OnRocketClose();
  void OnBoardClick();
  void OfferItem(UpgradeItemType type, engine::Handle<UIStartSkill>& button, int PlayerData::*stock);
  void MakeRocketCoins();
  void SetMultipleColour(bool doubled);

  engine::RoutineId _countDown = 0;
  engine::SignalId _boardNumListener = 0;
  // What the labels show, so a label is written only when its number changes.
  int _shownMultiple = -1;
  int _shownScore = -1;
  int _shownGold = -1;
  int _shownLeft = -1;
};

}  // namespace game
