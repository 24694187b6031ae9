/*
 * Presents the figures of a finished run and offers the ways on from it: home, another run,
 * upgrades or a multiplier on the rewards. OnCreate binds the buttons; Show(bool) then reads
 * GameManager's run data, passes the pending experience to AddExp and animates the buttons in. The
 * multiplier opens a dialog whose answer comes back through OnMutiplied, which rewrites the labels
 * and applies the extra experience. Player data and the hero preview are shared with other code
 * and may be absent, so they are checked before use.
 */
#include "game/screens/run/UISettlement.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/screens/events/ChallengePlay.h"
#include "game/screens/events/UIDlgSewerRestart.h"
#include "game/screens/main/PanelOpener.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/run/UIDlgScoreMutiply.h"
#include "game/track/TerrainManager.h"

namespace game {

namespace {
// Falls back to level 1 while there is no player data.
int CurrentLevel() { return GameManager::playerData ? GameManager::playerData->expData.CurrentLv : 1; }
}  // namespace

void UISettlement::OnCreate() {
  UIFullPanel::OnCreate();
  if (engine::Button* b = btnHomePage.get()) b->onClick.Add([this] { OnHomeClick(); }, this);
  if (engine::Button* b = btnPlay.get()) b->onClick.Add([this] { OnPlayClick(); }, this);
  if (engine::Button* b = btnUpgrade.get()) b->onClick.Add([this] { ShowPanelByName("UIUpgrade", this); }, this);
  if (engine::Button* b = btnMutiply.get()) b->onClick.Add([this] { OnMutiplyClick(); }, this);
}

void UISettlement::OnHomeClick() {
  if (!TerrainManager::haveInstance()) return;
  // The map change finishes in a callback, and this panel may be gone by then; the handle turns
  // that case into a null check.
  engine::Handle<UISettlement> self(this);
  TerrainManager::Instance()->ChangeTerrian(MapType::Normal, [self] {
    if (TerrainManager::haveInstance()) {
      TerrainManager* track = TerrainManager::Instance();
      // The track is initialised and configured for the player's level before GameManager::Init
      // runs; the main screen opens last, after this panel has hidden.
      track->Init(false);
      track->TryChangeTerrainConfig(CurrentLevel());
    }
    GameManager::Init(false, false);
    if (UISettlement* panel = self.get()) panel->Hide();
    if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIMain>();
  });
}

void UISettlement::OnPlayClick() {
  // A map with a daily play limit plays again for its free play, else through the paid retry.
  if (ChallengePlay::HasPlayLimit(GameManager::mapType) && !ChallengePlay::TakeFreePlay(GameManager::mapType)) {
    // The short-circuit in the condition means TakeFreePlay is not called for a map without a
    // limit. Once the retry dialog has been asked for, this click does not restart the run itself.
    if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIDlgSewerRestart>();
    return;
  }
  if (TerrainManager::haveInstance()) {
    TerrainManager* track = TerrainManager::Instance();
    // Play again after a tutorial run is a normal run: the track and the locks leave the tutorial.
    if (GameManager::IsGuide) {
      track->Init(false);
      GameManager::IsGuide = false;
      GameManager::GuideOpLimitLeft = false;
      GameManager::GuideOpLimitRight = false;
      GameManager::GuideOpLimitDoubleClick = false;
    }
    // The config is chosen again for a replay because the experience applied on this screen may
    // have raised the level, and it must be in place before the run restarts.
    track->TryChangeTerrainConfig(CurrentLevel());
  }
  ScreenFlow::RestartRun();
}

void UISettlement::Show() {
  UIFullPanel::Show();
  if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UITopBar>();
  if (GamePlayer* player = GameManager::gamePlayer.get()) player->ResetPos();
}

void UISettlement::Show(bool showViewer) {
  Show();
  const PlayGameData& run = GameManager::playGameData;
  if (engine::TextLabel* label = txtPlayScore.get()) label->text = FormatN0(run.Score());
  if (engine::TextLabel* label = txtPlayGold.get()) label->text = FormatN0(run.Gold());
  if (engine::TextLabel* label = txtPlayExp.get()) label->text = FormatN0(run.Exp);
  ActorViewer* viewer = ActorViewer::haveInstance() ? ActorViewer::Instance() : nullptr;
  if (engine::RawImage* view = actorView.get()) {
    view->texture = viewer ? viewer->renderTexture() : nullptr;
    // Without a staged hero the results show no picture rather than a stale one.
    view->node().SetActive(viewer && viewer->nowHero.get());
  }
  if (viewer && showViewer) viewer->Show(ActorViewer::ViewMode::Normal, true, false);
  if (GameManager::playerData) {
    ExpData& exp = GameManager::playerData->expData;
    // The pending amount is taken out and zeroed before AddExp, so a second showing of the same
    // results does not hand in the same experience twice.
    const int pending = exp.SaveExp;
    exp.SaveExp = 0;
    GameManager::AddExp(pending, nullptr, true);
  }
  // Each run's results offer the multiplier once.
  if (engine::Button* b = btnMutiply.get()) b->node().SetActive(true);
  for (const engine::Handle<engine::Button>* handle : {&btnHomePage, &btnPlay, &btnUpgrade, &btnMutiply})
    if (engine::Button* b = handle->get()) {
      // Starting from zero gives the tween its full way to 1 even when an earlier showing left the
      // button at full size.
      b->transform().SetLocalScale(glm::vec3(0.0f));
      engine::Tween::Scale(b->transform(), 1.0f, buttonsShowTime).SetEase(buttonsShowEase);
    }
}

void UISettlement::OnMutiplyClick() {
  UIDlgScoreMutiply* dialog = UISystem::haveInstance() ? UISystem::Instance()->LoadUI<UIDlgScoreMutiply>() : nullptr;
  if (!dialog) return;
  const PlayGameData& run = GameManager::playGameData;
  engine::Handle<UISettlement> self(this);
  dialog->Show();
  // The dialog gets the run's own experience and gold, in that order and not yet multiplied; the
  // chosen factor comes back through the handle.
  dialog->AddCallBack(
      [self](int mutiply) {
        if (UISettlement* panel = self.get()) panel->OnMutiplied(mutiply);
      },
      run.Exp, run.Gold());
}

void UISettlement::OnMutiplied(int mutiply) {
  // Left without stopping the pointer: nothing was paid and the offer stays.
  if (mutiply <= 1) return;
  // The offer stays closed until Show(bool) switches the button on again.
  if (engine::Button* b = btnMutiply.get()) b->node().SetActive(false);
  const PlayGameData& run = GameManager::playGameData;
  // The labels are worked out from the run's figures, which this method leaves unchanged: 1200
  // gold with a factor of 3 shows 3600.
  if (engine::TextLabel* label = txtPlayGold.get()) label->text = FormatN0(run.Gold() * mutiply);
  if (engine::TextLabel* label = txtPlayExp.get()) label->text = FormatN0(run.Exp * mutiply);
  // The dialog paid the gold and left the extra experience pending: it is applied here,
  // as the results applied the run's own.
  if (GameManager::playerData) {
    ExpData& exp = GameManager::playerData->expData;
    const int pending = exp.SaveExp;
    exp.SaveExp = 0;
    GameManager::AddExp(pending, nullptr, true);
  }
}

void UISettlement::Hide() {
  UIFullPanel::Hide();
  if (ActorViewer::haveInstance()) ActorViewer::Instance()->Hide();
}

}  // namespace game
