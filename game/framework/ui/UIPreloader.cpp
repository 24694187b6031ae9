/*
 * Requests the listed panels from the UI system and counts the callbacks; the one that brings the
 * count to the length of the list raises OnLoadFinish.
 */
#include "game/framework/ui/UIPreloader.h"

#include "game/framework/ui/UISystem.h"

namespace game {

void UIPreloader::OnStarted() {
  if (LoadInStart) LoadAll();
}

void UIPreloader::LoadAll() {
  // Reset before the requests, because LoadUI calls back at once for a panel that is already
  // registered.
  _loadedCount = 0;
  UISystem* ui = UISystem::Instance();
  if (!ui) return;
  const engine::Handle<UIPreloader> self(this);
  for (const std::string& name : types)
    ui->LoadUI(name, [self] {
      if (UIPreloader* preloader = self.get()) preloader->LoadFinish();
    });
}

void UIPreloader::LoadAll(std::function<void()> callback) {
  OnLoadFinish = std::move(callback);
  LoadAll();
}

void UIPreloader::LoadFinish() {
  ++_loadedCount;
  if (_loadedCount == static_cast<int>(types.size()) && OnLoadFinish) OnLoadFinish();
}

}  // namespace game
