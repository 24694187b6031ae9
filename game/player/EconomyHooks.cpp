#include "game/player/EconomyHooks.h"

namespace game {
namespace {

EconomyHooks*& Installed() {
  static EconomyHooks* installed = nullptr;
  return installed;
}

}  // namespace

EconomyHooks& EconomyHooks::Current() {
  static EconomyHooks nullHooks;
  EconomyHooks* installed = Installed();
  return installed ? *installed : nullHooks;
}

EconomyHooks* EconomyHooks::Set(EconomyHooks* hooks) {
  EconomyHooks* previous = Installed();
  Installed() = hooks;
  return previous;
}

}  // namespace game
