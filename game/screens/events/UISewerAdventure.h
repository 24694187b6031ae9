// The challenge panels of the maps with a daily play limit: the daily high-score
// panel with one free play a day and extra plays bought with keys. The extreme
// challenge is the same panel on the Roof map (its template sets the map).
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/screens/events/UIDailyHighScore.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace game {

class UISewerAdventure : public UIDailyHighScore {
 public:
  engine::Handle<engine::TextLabel> textPlayCount;
  engine::Handle<engine::TextLabel> textKeyNeed;
  engine::Handle<engine::Button> btnKeyPlay;
  engine::Handle<engine::Button> btnAdPlay;
  engine::Handle<engine::Button> btnCheckPlay;
  engine::Handle<engine::Node> GoConnetError;

  // The base panel's show, then the plays left and the price, with the plays bound anew.
  void Show() override;

 protected:
  std::vector<engine::Button*> FocusButtons() const override;
};

class UIExtremeChallenge : public UISewerAdventure {};

}  // namespace game
