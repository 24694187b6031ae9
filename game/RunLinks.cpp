/*
 * Implements the run core's hook interface by forwarding each call to the track manager, a UI
 * panel or the actor viewer. The class keeps no data: every call looks its target up again, so a
 * manager or panel may come and go between calls. When the target is absent, commands do nothing
 * and queries give false, zero or nullptr. Where the run waits for a completion callback from the
 * track, the countdown or the revive dialog, that callback is run at once instead, so the run does
 * not stall.
 */
#include "game/RunLinks.h"

#include "engine/core/Component.h"
#include "engine/ui/Button.h"  // UIMain.h reads a button handle inline
#include "game/framework/ui/UISystem.h"
#include "game/player/HighScoreData.h"
#include "game/run/GameManagerRun.h"
#include "game/run/RunHooks.h"
#include "game/screens/daily/DailyOpeners.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/main/UILoading.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/run/UIBuffTimer.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISceneChange.h"
#include "game/screens/run/UISettlement.h"
#include "game/track/MapItem.h"
#include "game/track/TerrainManager.h"

namespace game {
namespace {

// The haveInstance test comes first, so Instance is not called while there is no UI system.
UISystem* Ui() { return UISystem::haveInstance() ? UISystem::Instance() : nullptr; }

// Nullptr stands both for a missing UI system and for a panel that FindUI does not return, so
// callers need a single test.
template <class T>
T* Find() {
  UISystem* ui = Ui();
  return ui ? ui->FindUI<T>() : nullptr;
}

template <class T>
T* Load() {
  UISystem* ui = Ui();
  return ui ? ui->LoadUI<T>() : nullptr;
}

TerrainManager* Track() { return TerrainManager::haveInstance() ? TerrainManager::Instance() : nullptr; }

// The run core holds timer bars as plain components. A null handle, or a component of another
// type, becomes nullptr here and makes the calls below do nothing; any other handle must point at
// a live object, because the cast reads it.
UIBuffTimer* Bar(engine::Component* bar) { return dynamic_cast<UIBuffTimer*>(bar); }

class Links final : public RunHooks {
 public:
  bool HasTrack() override { return Track() != nullptr; }
  void TrackInit(bool guide) override {
    if (TerrainManager* t = Track()) t->Init(guide);
  }
  void TrackRestart() override {
    if (TerrainManager* t = Track()) t->OnRestart();
  }
  void TrackRevive(const glm::vec3& playerPos) override {
    if (TerrainManager* t = Track()) t->OnRevive(playerPos);
  }
  // The else belongs to the track test: with a track the callback is handed over, without one it
  // runs before this method returns.
  void TrackDoBack(std::function<void()> callback) override {
    if (TerrainManager* t = Track())
      t->DoBack(std::move(callback));
    else if (callback)
      callback();
  }
  void SetTrackRunning(bool running) override {
    if (TerrainManager* t = Track()) t->isRunning = running;
  }
  void TrackStart() override {
    if (TerrainManager* t = Track()) t->OnStart();
  }
  // Without a track there is nothing to load, so onFinish runs straight away and onProgress is not
  // called at all.
  void PreloadAllTerrains(std::function<void()> onFinish, std::function<void(float)> onProgress) override {
    if (TerrainManager* t = Track())
      t->PreloadAllTerrains(std::move(onFinish), std::move(onProgress));
    else if (onFinish)
      onFinish();
  }
  void TryChangeTerrainConfig(int level) override {
    if (TerrainManager* t = Track()) t->TryChangeTerrainConfig(level);
  }
  void MakeJetpackCoins(float keepTime, bool fromRocket) override {
    if (TerrainManager* t = Track()) t->MakeJetpackCoins(keepTime, fromRocket);
  }
  void RemoveJetpackCoins() override {
    if (TerrainManager* t = Track()) t->RemoveJetpackCoins();
  }
  void MakePogostickCoins() override {
    if (TerrainManager* t = Track()) t->MakePogostickCoins();
  }
  // Only marks the item; moving it is left to whoever reads flyToPlayer. With anyItem false just
  // coins are marked, and objects without a MapItem are ignored.
  void AttractToMagnet(engine::Node& other, bool anyItem) override {
    MapItem* item = other.GetComponent<MapItem>();
    if (item && (anyItem || item->itemType == ItemType::Coin)) item->flyToPlayer = true;
  }

  void ShowLoading() override {
    if (UISystem* ui = Ui()) ui->ShowPanel<UILoading>();
  }
  void SetLoadingProgress(int value) override {
    if (UILoading* loading = Find<UILoading>()) loading->SetPrograss(value);
  }
  void RemoveLoading() override {
    if (UISystem* ui = Ui()) ui->RemovePanel<UILoading>();
  }
  void ShowMain() override {
    if (UISystem* ui = Ui()) ui->ShowPanel<UIMain>();
    // Comes after the menu panel has been requested, and runs even when there is no UI system.
    ShowDailyOpeners();  // only start-up shows the menu through here
  }
  void HideMain() override {
    if (UISystem* ui = Ui()) ui->HidePanel<UIMain>();
  }
  void HideTopBar() override {
    if (UISystem* ui = Ui()) ui->HidePanel<UITopBar>();
  }

  void ShowGamePlay() override {
    if (UISystem* ui = Ui()) ui->ShowPanel<UIGamePlay>();
  }
  void HideGamePlay() override {
    if (UISystem* ui = Ui()) ui->HidePanel<UIGamePlay>();
  }
  void HideReviveDialog() override {
    if (UISystem* ui = Ui()) ui->HidePanel<UIDlgRevive>();
  }
  void ShowOnRevive() override {
    if (UIGamePlay* hud = Find<UIGamePlay>()) hud->ShowOnRevive();
  }
  void RemoveBoardBuff() override {
    if (UIGamePlay* hud = Find<UIGamePlay>()) hud->RemoveBoardBuff();
  }
  void ControlSpeedPs(bool on) override {
    if (UIGamePlay* hud = Find<UIGamePlay>()) hud->ControlSpeedPs(on);
  }
  // Without a HUD the countdown counts as already over, so onEnd is called immediately.
  void ShowCountDown(std::function<void()> onEnd) override {
    if (UIGamePlay* hud = Find<UIGamePlay>())
      hud->ShowCountDown(std::move(onEnd));
    else if (onEnd)
      onEnd();
  }
  void HideCountDown() override {
    if (UIGamePlay* hud = Find<UIGamePlay>()) hud->HideCountDown();
  }
  // The returned bar is the handle for the timer calls below, which also accept the nullptr given
  // when there is no HUD.
  engine::Component* AddBuffTimer(BuffType buffType, float seconds, std::function<void(BuffType)> onFinish) override {
    UIGamePlay* hud = Find<UIGamePlay>();
    return hud ? hud->AddBuffTimer(buffType, seconds, std::move(onFinish)) : nullptr;
  }
  engine::Component* GetBuffTimer(BuffType buffType) override {
    UIGamePlay* hud = Find<UIGamePlay>();
    return hud ? hud->GetBuffTimer(buffType) : nullptr;
  }
  // Zero for a missing bar, the same answer as for a timer that has run out.
  float BuffTimeLeft(engine::Component* bar) override {
    UIBuffTimer* b = Bar(bar);
    return b ? b->NowTime() : 0.0f;
  }
  void SetBuffCount(engine::Component* bar, int count) override {
    if (UIBuffTimer* b = Bar(bar)) b->SetCount(count);
  }
  void SetBuffCdTime(engine::Component* bar, float cdTime) override {
    if (UIBuffTimer* b = Bar(bar)) b->SetCDTime(cdTime);
  }
  void HideBuffTimer(engine::Component* bar) override {
    if (UIBuffTimer* b = Bar(bar)) b->Hide();
  }
  void ClearBuffTimers() override {
    if (UIGamePlay* hud = Find<UIGamePlay>()) hud->ClearBuffs();
  }

  void ShowPauseDialog(std::function<void(bool)> callback) override {
    if (DlgPause* dialog = Load<DlgPause>()) dialog->Show(std::move(callback));
  }
  bool PauseDialogShows() override {
    UISystem* ui = Ui();
    return ui && ui->CheckUIShow<DlgPause>();
  }
  void ShowQuitDialog(std::function<void(bool)> callback) override {
    if (DlgQuitPanel* dialog = Load<DlgQuitPanel>()) {
      // An empty callback selects the Show call without arguments instead of passing an empty
      // function on.
      if (callback)
        dialog->Show(std::move(callback));
      else
        dialog->Show();
    }
  }
  bool QuitDialogShows() override {
    UISystem* ui = Ui();
    return ui && ui->CheckUIShow<DlgQuitPanel>();
  }
  void ShowError(const std::string& message) override {
    // The message needs no answer, so the reply handler is an empty function.
    if (DlgYesOrNo* dialog = Load<DlgYesOrNo>()) dialog->Show(message, [](bool) {});
  }

  // If the dialog cannot be had, the run goes on as though the player had let the time run out.
  void ShowReviveDialog(std::function<void()> onUseKey, std::function<void()> onEnd) override {
    UIDlgRevive* dialog = Load<UIDlgRevive>();
    if (!dialog) {
      if (onEnd) onEnd();
      return;
    }
    // The handlers are set before Show, so the dialog opens with those of this call and not with
    // any left from an earlier one.
    dialog->onUseKeyClick = std::move(onUseKey);
    dialog->onWatchAdClick = nullptr;  // no adverts in this build: the button grants nothing
    dialog->onTimeEnd = std::move(onEnd);
    dialog->Show();
  }

  void ShowSceneChange(float seconds) override {
    if (UISceneChange* fade = Load<UISceneChange>()) fade->Show(seconds);
  }
  // The name is taken by value so that it lives in the coroutine's own frame while the load is
  // suspended; a reference could outlive the caller's string.
  engine::Task<bool> LoadActor(std::string prefab) override {
    if (!ActorViewer::haveInstance()) co_return false;
    // The await binds tighter than the comparison: the loaded pointer is awaited first, then
    // turned into true or false.
    co_return co_await ActorViewer::Instance()->LoadActorAsync(std::move(prefab)) != nullptr;
  }
  void ShowSettlement(bool showPreview) override {
    if (UISettlement* results = Load<UISettlement>()) results->Show(showPreview);
  }
  void ShowHighScore(MapType mapType) override {
    UIHighScore* high = Load<UIHighScore>();
    // Player data is a pointer that may still be null, and the table shown below is read through
    // it.
    if (!high || !GameManager::playerData) return;
    high->Show(GameManager::playerData->highScoreData.GetHighScoreByMap(mapType).TopScoreData);
  }
};

}  // namespace

// The static object is built on the first call and lasts until the program ends, so the pointer
// given to RunHooks stays valid; later calls pass the same one.
void InstallRunLinks() {
  static Links links;
  RunHooks::Set(&links);
}

}  // namespace game
