#include "game/device/GamePadHooks.h"

#include "game/framework/AudioManager.h"
#include "game/framework/ServiceSlot.h"

namespace game {

GamePadHooks& GamePadHooks::Current() { return ServiceSlot<GamePadHooks>::Current(); }

GamePadHooks* GamePadHooks::Set(GamePadHooks* hooks) { return ServiceSlot<GamePadHooks>::Set(hooks); }

void GamePadHooks::PlaySelectSound() {
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayAudio("ui_select", 0, AudioChannel::None);
}

}  // namespace game
