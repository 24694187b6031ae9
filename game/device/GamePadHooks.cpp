#include "game/device/GamePadHooks.h"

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

}  // namespace game
