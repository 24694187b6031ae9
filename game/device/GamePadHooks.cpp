/*
 * Default answers for the gamepad components, taken from the panel system and the audio manager.
 * Both may be absent, so each is checked before use: no panel system means no quit dialog, and no
 * audio manager means silence.
 */
#include "game/device/GamePadHooks.h"

#include "engine/core/Node.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ServiceSlot.h"
#include "game/framework/ui/UISystem.h"

namespace game {

GamePadHooks& GamePadHooks::Current() { return ServiceSlot<GamePadHooks>::Current(); }

GamePadHooks* GamePadHooks::Set(GamePadHooks* hooks) { return ServiceSlot<GamePadHooks>::Set(hooks); }

bool GamePadHooks::IsQuitDialogShowing() {
  if (!UISystem::haveInstance()) return false;
  const UIPanel* quit = UISystem::Instance()->FindUI("DlgQuitPanel");
  return quit && quit->IsShowing();
}

engine::Component* GamePadHooks::FindPanel(engine::Node& node) { return node.GetComponent<UIPanel>(); }

// The cast is unchecked and relies on FindPanel having looked the component up as a UIPanel.
void GamePadHooks::HidePanel(engine::Component& panel) { static_cast<UIPanel&>(panel).Hide(); }

void GamePadHooks::PlaySelectSound() {
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayAudio("ui_select", 0, AudioChannel::None);
}

}  // namespace game
