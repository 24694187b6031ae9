/*
 * Adds a daily play limit and a key price to the daily high-score panel. Show lets the base panel
 * fill itself first, then uses the map's play count to choose between the free and the paid
 * buttons. Both working plays take their cost through ChallengePlay before the inherited
 * ChangeMapAndPlay is called, and a refused play leaves the panel open.
 */
#include "game/screens/events/UISewerAdventure.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/events/ChallengePlay.h"

namespace game {

std::vector<engine::Button*> UISewerAdventure::FocusButtons() const {
  return {btnCheckPlay.get(), btnKeyPlay.get(), btnAdPlay.get(), btnHint.get(), btnClose.get()};
}

void UISewerAdventure::Show() {
  UIDailyHighScore::Show();
  if (!GameManager::playerData) return;
  const HighScoreDataItem& entry = GameManager::playerData->highScoreData.GetHighScoreByMap(mapType);
  // A count of 1 shows only the free play; 0 or less shows the paid buttons and GoConnetError
  // instead.
  const bool paid = entry.playCount <= 0;
  if (engine::Button* b = btnKeyPlay.get()) b->node().SetActive(paid);
  if (engine::Button* b = btnAdPlay.get()) b->node().SetActive(paid);
  if (engine::Node* n = GoConnetError.get()) n->SetActive(paid);
  if (engine::Button* b = btnCheckPlay.get()) b->node().SetActive(!paid);
  if (engine::TextLabel* label = textPlayCount.get()) label->text = engine::Format("{0}/1", entry.playCount);
  if (engine::TextLabel* label = textKeyNeed.get()) label->text = std::to_string(entry.keyNeed);

  if (engine::Button* b = btnKeyPlay.get()) {
    b->onClick.Clear();
    b->onClick.Add([this] {
      // The map is read from the panel at click time, not stored at binding.
      if (!ScreenFlow::RunStartPending() && ChallengePlay::TakeKeyPlay(mapType)) ChangeMapAndPlay();
    }, this);
  }
  // Adverts grant nothing: the advert play starts no run.
  if (engine::Button* b = btnAdPlay.get()) b->onClick.Clear();
  if (engine::Button* b = btnCheckPlay.get()) {
    b->onClick.Clear();
    b->onClick.Add([this] {
      if (!ScreenFlow::RunStartPending() && ChallengePlay::TakeFreePlay(mapType)) ChangeMapAndPlay();
    }, this);
  }
}

}  // namespace game
