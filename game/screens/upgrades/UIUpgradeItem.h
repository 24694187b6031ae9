// One power-up's row on the upgrades screen: a six-segment level bar with the
// current level green, the power-up's duration at that level on it, the price of
// the next level and a buy button, or the finished panel at the last level.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIFields.h"
#include "game/framework/ui/UIGamePadItem.h"
#include "game/player/PlayerTypes.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIUpgradeItem : public UIGamePadItem {
 public:
  // The level from which a row shows its finished panel: the table's last level.
  static constexpr int kLastLevel = 6;

  UpgradeItemType itemType = UpgradeItemType::Unknow;
  engine::Handle<engine::TextLabel> txtGold;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Node> objFinishPanel;
  engine::Handle<engine::TextLabel> txtNum;  // only a hoverboard row shows a count
  std::vector<engine::Handle<engine::Image>> progressImages;
  engine::Handle<engine::TextLabel> progressNumber;
  std::vector<SpriteRef> progressBlues;   // [0] the first segment, [1] the others
  std::vector<SpriteRef> progressGreens;  // [0] the first segment, [1] the middle ones, [2] the sixth

  int level() const { return _level; }
  int time() const { return _time; }
  int gold() const { return _gold; }

  // Stores the level, its duration in seconds and the next level's price, and draws the row.
  void SetData(int level, int time, int gold);
  // Upgrades the power-up for gold and draws the new level; a consumable row only logs.
  void OnBuyClick();

  void OnCreated() override;
  void OnStarted() override;

 private:
  void Draw();

  int _level = 0;
  int _time = 10;
  int _gold = 1000;
};

}  // namespace game
