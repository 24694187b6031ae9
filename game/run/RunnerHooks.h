// What the runner asks of the track and the screens, which sit above it: what a touched
// map object is, and the run HUD's timer bars and tutorial overlay. The game installs
// the real links at start-up (game/RunnerLinks.cpp); the null default knows no map
// objects and has no HUD, so the runner never asks whether they exist.
#pragma once
#include <string>

#include "engine/core/Node.h"
#include "game/player/PlayerTypes.h"
#include "game/run/RunTypes.h"

namespace game {

class RunnerHooks {
 public:
  virtual ~RunnerHooks() = default;

  // The installed hooks, or the null ones.
  static RunnerHooks& Current();
  // Installs hooks (nullptr restores the null ones); returns the previous hooks.
  static RunnerHooks* Set(RunnerHooks* hooks);

  // The object's pickup kind (a MapItem on it); false when it is no pickup.
  virtual bool GetItemType(const engine::Node& object, ItemType& type) { return false; }
  // The object's tutorial step (a GuideTrigger on it); false when it has none.
  virtual bool GetGuide(const engine::Node& object, GuideType& type, std::string& text) { return false; }
  // The object's barrier (a MapBarrier on it) and whether its group drives at the runner.
  virtual bool GetBarrier(const engine::Node& object, BarrierType& type, bool& isMovingTrain) { return false; }
  // Whether the object belongs to an obstacle group (on it or above it) that moves at all.
  virtual bool InMovingGroup(const engine::Node& object) { return false; }

  // UIGuide.ShowGuide, loading the overlay first.
  virtual void ShowGuide(GuideType type, const std::string& text) {}
  // UIGamePlay.BuffTimerPause / BuffTimerContinue when the HUD is loaded.
  virtual void BuffTimerPause(BuffType type) {}
  virtual void BuffTimerContinue(BuffType type) {}
  // A roll out of a flight: the Rocket and Jetpack bars, when shown, are hidden (which
  // ends those power-ups), then the HUD's HideSkill.
  virtual void EndFlightBars() {}
};

}  // namespace game
