/*
 * Drives the run HUD by polling and by calls: Update compares the run statistics with the last
 * shown numbers and rewrites only labels that changed, while clicks on the consumables check the
 * game state and stock before using an item. OnCreate wires the buttons once, and Show resets the
 * display for a run and subscribes to the board stock until Hide. Timer bars form a pool searched
 * by power-up type, and a bar's end callback puts back the multiplier colour before telling the
 * caller. The resume countdown is a coroutine whose id in _countDown marks it as running.
 */
#include "game/screens/run/UIGamePlay.h"

#include <cstdio>
#include <type_traits>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/run/UIBuffTimer.h"
#include "game/screens/run/UIDashboard.h"
#include "game/screens/run/UIGamePlay_HighScore.h"
#include "game/screens/run/UIGuide.h"
#include "game/screens/run/UIStartSkill.h"
#include "game/screens/shop/UIDlgGetBoard.h"
#include "game/track/TerrainManager.h"

namespace game {

namespace {

constexpr glm::vec4 kMultipleYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr glm::vec4 kMultipleGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr int kMaxUseLevel = 3;

// "D8": at least eight digits, zero-filled.
std::string ScoreText(int score) {
  char buffer[16];
  // The sign is written apart from the digits so that both cases keep eight: 1234 gives "00001234"
  // and -42 gives "-00000042". Longer numbers are not cut, and ten digits with a sign still fit
  // the buffer.
  std::snprintf(buffer, sizeof buffer, score < 0 ? "-%08d" : "%08d", score < 0 ? -score : score);
  return buffer;
}

PlayerData* Player() { return GameManager::playerData.get(); }

template <class T>
void SetActive(const engine::Handle<T>& handle, bool active) {
  // A node is switched directly, while a component is switched through the node it sits on. The
  // choice is made at compile time because a Node handle must not reach the node() call.
  if constexpr (std::is_same_v<T, engine::Node>) {
    if (engine::Node* n = handle.get()) n->SetActive(active);
  } else {
    if (T* c = handle.get()) c->node().SetActive(active);
  }
}

}  // namespace

void UIGamePlay::OnCreate() {
  UIPanel::OnCreate();
  SetActive(objTask, false);
  if (UIGamePlay_HighScore* bubble = uiHighScore.get()) bubble->Hide();
  if (UIGamePlay_HighScore* bubble = uiTopRun.get()) bubble->Hide();
  // Hiding the bars at creation leaves them with type None, so AddBuffTimer finds them free.
  for (const auto& handle : uiBuffTimers)
    if (UIBuffTimer* bar = handle.get()) bar->Hide();
  if (engine::Button* b = btnPause.get()) b->onClick.Add([] { GameManager::GamePause(true); }, this);
  if (UIStartSkill* b = uiAddMultiple.get()) b->OnClickEvent = [this] { OnAddMultipleClick(); };
  if (UIStartSkill* b = uiRocket.get()) {
    b->OnClickEvent = [this] { OnRocketClick(); };
    b->OnCloseEvent = [this] { OnRocketClose(); };
  }
  if (UIStartSkill* b = uiBoard.get()) b->OnClickEvent = [this] { OnBoardClick(); };
  SetActive(objCountDown, false);
}

void UIGamePlay::Show() {
  UIPanel::Show();
  // One listener while the panel shows, however often it is shown.
  if (_boardNumListener == 0)
    _boardNumListener = GameManager::onBoardNumChange.Add(
        [this](int) {
          if (PlayerData* player = Player()) UpdateBoardCount(player->SkateBoard);
        },
        this);
  if (GameManager::IsGuide) {
    SetActive(uiHighScore, false);
    SetActive(uiBoard, false);
  } else {
    // The qualified call runs the base Show, not an override in the bubble's class. Its number is
    // filled in by Update.
    if (UIGamePlay_HighScore* bubble = uiHighScore.get()) bubble->UIBase::Show();
    ShowSkill();
  }
  SetActive(uiTopRun, false);
  if (GameManager::mapType == MapType::Sewer) SetActive(uiRocket, false);
  SetMultipleColour(false);
  SetActive(objCountDown, false);
  // Resetting the remembered values makes the next Update write the labels again, even if the new
  // run starts with the numbers the last one ended on.
  _shownMultiple = _shownScore = _shownGold = _shownLeft = -1;
}

void UIGamePlay::Hide() {
  UIBase::Hide();
  // The id is zeroed as it is removed, so the next Show subscribes again.
  GameManager::onBoardNumChange.Remove(std::exchange(_boardNumListener, 0));
  // A run that ends (a quit tutorial run too) takes the tutorial overlay with it.
  if (UISystem::haveInstance()) UISystem::Instance()->HidePanel<UIGuide>();
}

void UIGamePlay::ShowOnRevive() { UIPanel::Show(); }

void UIGamePlay::ShowSkill() {
  addMultipleLv = 0;
  rocketLv = 0;
  const PlayerData* player = Player();
  if (!player) return;
  // Every run starts with its three buttons and the stocks of now; they close themselves later.
  if (UIStartSkill* b = uiBoard.get()) b->Show(player->SkateBoard);
  if (UIStartSkill* b = uiAddMultiple.get()) b->Show(player->Multiple);
  // The rocket button is left alone on the Sewer map, where Show switches it off.
  if (GameManager::mapType != MapType::Sewer)
    if (UIStartSkill* b = uiRocket.get()) b->Show(player->Rocket);
}

void UIGamePlay::ControlSpeedPs(bool isOpen) {
  engine::ParticleSystem* lines = ps.get();
  if (!lines) return;
  if (isOpen)
    lines->Play();
  else
    lines->Stop();
}

void UIGamePlay::UpdateBoardCount(int count) {
  if (UIStartSkill* b = uiBoard.get()) b->UpdateCount(count);
}

void UIGamePlay::SetMultipleColour(bool doubled) {
  if (engine::TextLabel* label = txtScoreMultiple.get()) label->color = doubled ? kMultipleGreen : kMultipleYellow;
}

void UIGamePlay::Update() {
  const PlayGameData& run = GameManager::playGameData;
  if (run.Multiple() != _shownMultiple) {
    _shownMultiple = run.Multiple();
    if (engine::TextLabel* label = txtScoreMultiple.get()) label->text = "x" + std::to_string(_shownMultiple);
  }
  if (run.Score() != _shownScore) {
    _shownScore = run.Score();
    if (engine::TextLabel* label = txtScore.get()) label->text = ScoreText(_shownScore);
  }
  if (run.Gold() != _shownGold) {
    _shownGold = run.Gold();
    if (engine::TextLabel* label = txtGold.get()) label->text = std::to_string(_shownGold);
  }
  if (UIGamePlay_HighScore* bubble = uiHighScore.get(); bubble && bubble->IsShowing()) {
    // With a best score of 5000 and 4200 points so far, the bubble shows 800. Reaching 5000
    // exactly gives 0 and hides it, as does passing it. Without player data the best counts as 0.
    const int left = (Player() ? Player()->TopScore() : 0) - run.Score();
    if (left <= 0) {
      bubble->Hide();
      TryShowTopRun(3.0f);
    } else if (left != _shownLeft) {
      _shownLeft = left;
      bubble->SetScore(left);
    }
  }
  if (UIGamePlay_HighScore* bubble = uiTopRun.get(); bubble && bubble->IsShowing()) {
    bubble->Hide();
    TryShowTopRun(3.0f);
  }
}

void UIGamePlay::OnAddMultipleClick() {
  if (GameManager::gameState() != GameState::Play) return;
  PlayerData* player = Player();
  if (!player) return;
  // Stock is checked before the level, so an empty stock leads to the offer and uses up no level.
  if (player->Multiple <= 0) {
    OfferItem(UpgradeItemType::ScoreMultipy, uiAddMultiple, &PlayerData::Multiple);
    return;
  }
  if (addMultipleLv >= kMaxUseLevel) return;
  // The level rises first because the gauge and UseAddMultiple both take the number of this use, 1
  // to 3.
  addMultipleLv += 1;
  if (UIDashboard* gauge = uiDashboard.get()) gauge->SetRightLevel(addMultipleLv);
  player->Multiple -= 1;
  if (UIStartSkill* b = uiAddMultiple.get()) b->SetCount(player->Multiple);
  GameManager::UseAddMultiple(addMultipleLv);
  if (addMultipleLv == kMaxUseLevel)
    if (UIStartSkill* b = uiAddMultiple.get()) b->UIBase::Hide();
}

void UIGamePlay::OnRocketClick() {
  if (GameManager::gameState() != GameState::Play) return;
  PlayerData* player = Player();
  if (!player) return;
  if (player->Rocket <= 0) {
    OfferItem(UpgradeItemType::Rocket, uiRocket, &PlayerData::Rocket);
    return;
  }
  if (rocketLv >= kMaxUseLevel) return;
  rocketLv += 1;
  if (UIDashboard* gauge = uiDashboard.get()) gauge->SetLeftLevel(rocketLv);
  player->Rocket -= 1;
  if (UIStartSkill* b = uiRocket.get()) b->SetCount(player->Rocket);
  GameManager::UseRocket(rocketLv);
  if (rocketLv == kMaxUseLevel) {
    // Follows UseRocket because the coins depend on the rocket bar's remaining time as that call
    // leaves it. A button that closes before the third use reaches the same step through
    // OnCloseEvent.
    MakeRocketCoins();
    if (UIStartSkill* b = uiRocket.get()) b->UIBase::Hide();
  }
}

// None in stock: the offer dialog pauses the run; when it hides the run resumes and the
// button shows the stock it left.
void UIGamePlay::OfferItem(UpgradeItemType type, engine::Handle<UIStartSkill>& button, int PlayerData::*stock) {
  // The callback runs after this call has returned, so it holds its own copy of the handle, not
  // the reference. The member pointer tells it which stock to read, and the read happens at that
  // time, so items gained in the dialog are counted.
  engine::Handle<UIStartSkill> target = button;
  ShowRunItemOffer(type, [target, stock] {
    const PlayerData* player = Player();
    if (UIStartSkill* b = target.get(); b && player) b->UpdateCount(player->*stock);
  });
}

void UIGamePlay::OnRocketClose() { MakeRocketCoins(); }

void UIGamePlay::MakeRocketCoins() {
  const UIBuffTimer* bar = GetBuffTimer(BuffType::Rocket);
  // GetBuffTimer finds only a showing bar, so without a running rocket, or without the terrain, no
  // coins are laid.
  if (!bar || !TerrainManager::haveInstance()) return;
  TerrainManager::Instance()->MakeJetpackCoins(bar->NowTime(), true);
}

void UIGamePlay::OnBoardClick() {
  if (GameManager::gameState() != GameState::Play) return;
  const PlayerData* player = Player();
  if (!player) return;
  if (player->SkateBoard <= 0) {
    OfferItem(UpgradeItemType::Skateboard, uiBoard, &PlayerData::SkateBoard);
    return;
  }
  if (GameManager::GuideOpLimitDoubleClick) return;
  // The power-up refuses a board while one rides, or while the jetpack or the pogostick flies.
  GameManager::AddBuff(BuffType::Skateboard, false);
}

UIBuffTimer* UIGamePlay::AddBuffTimer(BuffType buffType, float time, std::function<void(BuffType)> onFinish) {
  UIBuffTimer* bar = nullptr;
  for (const auto& handle : uiBuffTimers)
    if (UIBuffTimer* b = handle.get(); b && b->buffType() == buffType) {
      bar = b;
      break;
    }
  // A free bar is taken only after the whole pool was searched for the type. With a free bar first
  // and a Rocket bar second, a new Rocket restarts the second bar and does not occupy both.
  if (!bar)
    for (const auto& handle : uiBuffTimers)
      if (UIBuffTimer* b = handle.get(); b && !b->IsShowing()) {
        bar = b;
        break;
      }
  // Leaves before the colour changes: with no bar there would be no end callback to turn the
  // multiplier yellow again.
  if (!bar) return nullptr;
  const bool doubled = buffType == BuffType::ScoreX2;
  if (doubled) SetMultipleColour(true);
  // The bar keeps the callback below, which may run after this HUD is gone, so it reaches the HUD
  // through a handle and not through this.
  engine::Handle<UIGamePlay> self(this);
  // Restarting a bar drops its old callback uncalled, so a second ScoreX2 keeps the multiplier
  // green until the new time ends. The wrapper restores the colour even when onFinish is empty.
  bar->Show(buffType, time, [self, doubled, onFinish = std::move(onFinish)](BuffType type) {
    if (doubled)
      if (UIGamePlay* hud = self.get()) hud->SetMultipleColour(false);
    if (onFinish) onFinish(type);
  });
  return bar;
}

UIBuffTimer* UIGamePlay::GetBuffTimer(BuffType buffType) const {
  for (const auto& handle : uiBuffTimers)
    if (UIBuffTimer* bar = handle.get(); bar && bar->IsShowing() && bar->buffType() == buffType) return bar;
  return nullptr;
}

void UIGamePlay::BuffTimerPause(BuffType buffType) {
  // Only the enabled state changes: the bar keeps its type and callback, so BuffTimerContinue can
  // find it again as long as it is showing.
  if (UIBuffTimer* bar = GetBuffTimer(buffType)) bar->SetEnabled(false);
}

void UIGamePlay::BuffTimerContinue(BuffType buffType) {
  if (UIBuffTimer* bar = GetBuffTimer(buffType)) bar->SetEnabled(true);
}

void UIGamePlay::ClearBuffs() {
  for (const auto& handle : uiBuffTimers)
    if (UIBuffTimer* bar = handle.get(); bar && bar->IsShowing()) bar->Hide();
}

void UIGamePlay::RemoveBoardBuff() {
  UIBuffTimer* bar = GetBuffTimer(BuffType::Skateboard);
  if (!bar) return;
  // The crash broke the board already: its end must not remove a board a second time.
  bar->onComplete = nullptr;
  // StartCDTime leaves a pending callback in place, so it has to be dropped before this call. The
  // bar stays claimed by the board until it is hidden.
  bar->StartCDTime();
}

void UIGamePlay::ShowCountDown(std::function<void()> callback) {
  // One countdown at a time: a second one replaces the first and its callback.
  if (_countDown != 0) StopRoutine(std::exchange(_countDown, 0));
  SetActive(objCountDown, true);
  _countDown = StartRoutine(CountDown(3, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine across the waits. From 3 at one
// second each, the label shows 3, 2 and 1, and the callback runs after three seconds.
engine::Routine UIGamePlay::CountDown(int from, std::function<void()> callback) {
  for (int n = from; n >= 1; --n) {
    if (engine::TextLabel* label = txtCountDown.get()) {
      // Each number starts at scale 1 again, otherwise it would begin at the size the previous one
      // had grown to.
      label->transform().SetLocalScale(glm::vec3(1.0f));
      label->text = std::to_string(n);
      engine::Tween::Scale(label->transform(), countDownScale, countDownDeltaTime).SetEase(countDownEase);
    }
    co_await engine::WaitSeconds{countDownDeltaTime};
  }
  // Cleared before the callback, so that IsCountingDown is already false there and a new countdown
  // started from it does not try to stop this coroutine.
  _countDown = 0;
  SetActive(objCountDown, false);
  if (callback) callback();
}

void UIGamePlay::HideCountDown() {
  // The early return leaves the node untouched when no countdown runs, including after one has
  // finished by itself.
  if (_countDown == 0) return;
  StopRoutine(std::exchange(_countDown, 0));
  SetActive(objCountDown, false);
}

void UIGamePlay::TryShowTopRun(float delay) { StartRoutine(WaitTopRun(delay)); }

engine::Routine UIGamePlay::WaitTopRun(float delay) { co_await engine::WaitSeconds{delay}; }

}  // namespace game
