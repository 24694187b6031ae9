/*
 * Offers another run on the current map and settles its cost before the run starts. Show reads the
 * map's score entry, shows either the free play or the paid ones, and binds the plays to that map.
 * A click first takes the play through ChallengePlay, and only if that succeeds does
 * ChangeMapAndPlay hide the dialog and have ScreenFlow restart the run.
 */
#include "game/screens/events/UIDlgSewerRestart.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/events/ChallengePlay.h"

namespace game {

void UIDlgSewerRestart::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
}

std::vector<engine::Button*> UIDlgSewerRestart::FocusButtons() const {
  return {btnCheckPlay.get(), btnKeyPlay.get(), btnAdPlay.get(), btnClose.get()};
}

void UIDlgSewerRestart::Show() {
  UIDialog::Show();
  if (!GameManager::playerData) return;
  const MapType map = GameManager::mapType;
  const HighScoreDataItem& entry = GameManager::playerData->highScoreData.GetHighScoreByMap(map);
  const bool free = entry.CanPlay();
  for (const engine::Handle<engine::Button>* paid : {&btnKeyPlay, &btnAdPlay})
    if (engine::Button* b = paid->get()) b->node().SetActive(!free);
  if (engine::Button* b = btnCheckPlay.get()) b->node().SetActive(free);
  if (engine::TextLabel* label = textPlayCount.get()) label->text = engine::Format("{0}/1", entry.playCount);
  if (engine::TextLabel* label = textKeyNeed.get()) label->text = std::to_string(entry.keyNeed);

  if (engine::Button* b = btnKeyPlay.get()) {
    // Show binds again at each opening, so the old handler has to go first; otherwise handlers
    // would pile up and one click would run them all.
    b->onClick.Clear();
    b->onClick.Add([this, map] {
      // The pending test stands first so that a click during a run start does not take another
      // play.
      if (!ScreenFlow::RunStartPending() && ChallengePlay::TakeKeyPlay(map)) ChangeMapAndPlay();
    }, this);
  }
  if (engine::Button* b = btnAdPlay.get()) b->onClick.Clear();
  if (engine::Button* b = btnCheckPlay.get()) {
    b->onClick.Clear();
    b->onClick.Add([this, map] {
      if (!ScreenFlow::RunStartPending() && ChallengePlay::TakeFreePlay(map)) ChangeMapAndPlay();
    }, this);
  }
}

void UIDlgSewerRestart::ChangeMapAndPlay() {
  Hide();
  // The results and anything over them go with the run's restart.
  ScreenFlow::RestartRun();
}

}  // namespace game
