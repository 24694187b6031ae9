/*
 * Turns the economy's requests into calls on whatever UI exists at that moment, and skips or falls
 * back when it is absent. Top bar and toast requests look the UI up on every call, so no pointer
 * to a screen is kept. The two reveals run as detached coroutines: load on the preview viewer,
 * show it, then open the reveal panel. InstallScreensHooks must run before the economy's calls can
 * arrive here.
 */
#include "game/screens/ScreensHooks.h"

#include "engine/core/Node.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/preview/RevealPanel.h"
#include "game/run/HeroController.h"

namespace game {

void ScreensEconomyHooks::UpdateTopBar() {
  if (!UISystem::haveInstance()) return;
  if (UITopBar* bar = UISystem::Instance()->FindUI<UITopBar>()) bar->UpdateValues();
}

void ScreensEconomyHooks::ShowHint(const std::string& text) {
  if (!UISystem::haveInstance()) return;
  if (DlgHint* hint = UISystem::Instance()->ShowPanel<DlgHint>()) hint->Show(text);
}

void ScreensEconomyHooks::ShowChangeExp(const LvUpData& data, std::function<void()> callBack) {
  UITopBar* bar = UISystem::haveInstance() ? UISystem::Instance()->FindUI<UITopBar>() : nullptr;
  if (bar && bar->node().activeInHierarchy()) {
    bar->ShowChangeExp(data, std::move(callBack));
    return;
  }
  if (callBack) callBack();
}

void ScreensEconomyHooks::ShowChrarcter(const std::string& prefab, const std::string& name) {
  ShowChrarcterAsync(prefab, name).Detach();
}

void ScreensEconomyHooks::ShowBoard(const std::string& characterPrefab, const std::string& boardPrefab,
                                    const std::string& name) {
  ShowBoardAsync(characterPrefab, boardPrefab, name).Detach();
}

// Both strings are taken by value because the detached coroutine can outlive the references its
// caller held.
engine::Task<> ShowChrarcterAsync(std::string prefab, std::string name) {
  if (!ActorViewer::haveInstance()) co_return;
  engine::Handle<ActorViewer> viewer(ActorViewer::Instance());
  co_await viewer.get()->LoadActorAsync(prefab);
  // The handle is read again after the await, since the viewer may be gone once loading ends; the
  // reveal panel opens either way.
  if (ActorViewer* v = viewer.get()) v->Show(ActorViewer::ViewMode::Show, true, true);
  ShowRevealPanel(name, false);
}

engine::Task<> ShowBoardAsync(std::string prefab, std::string boardPrefab, std::string name) {
  if (!ActorViewer::haveInstance()) co_return;
  engine::Handle<ActorViewer> viewer(ActorViewer::Instance());
  // A false result skips only the board: the viewer, if still there, is shown and the panel opens
  // as usual.
  if (co_await viewer.get()->LoadActorAsync(prefab)) {
    // The viewer releases the board it staged before, so boards never pile under one hero.
    if (ActorViewer* v = viewer.get()) co_await v->LoadBoardAsync(boardPrefab);
  }
  if (ActorViewer* v = viewer.get()) v->Show(ActorViewer::ViewMode::OnBoard, true, false);
  ShowRevealPanel(name, true);
}

void InstallScreensHooks() {
  // Static, so the pointer given to EconomyHooks stays valid after this returns; a second call
  // sets the same object again.
  static ScreensEconomyHooks hooks;
  EconomyHooks::Set(&hooks);
}

}  // namespace game
