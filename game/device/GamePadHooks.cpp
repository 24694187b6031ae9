#include "game/device/GamePadHooks.h"

#include "game/framework/AudioManager.h"

namespace game {
namespace {

GamePadHooks*& Installed() {
  static GamePadHooks* installed = nullptr;
  return installed;
}

}  // namespace

GamePadHooks& GamePadHooks::Current() {
  static GamePadHooks nullHooks;
  GamePadHooks* installed = Installed();
  return installed ? *installed : nullHooks;
}

GamePadHooks* GamePadHooks::Set(GamePadHooks* hooks) {
  GamePadHooks* previous = Installed();
  Installed() = hooks;
  return previous;
}

void GamePadHooks::PlaySelectSound() {
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayAudio("ui_select", 0, AudioChannel::None);
}

}  // namespace game
