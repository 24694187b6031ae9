// The shop's widgets: the consumable buy row (also in the upgrades dialog), the paid box
// tile, the free box tile (one normal box every four hours), the advert box tile (three
// boxes in a row after ten counted adverts), and the advert button that only tells the
// player there is no connection. Each shows what the player record holds when told to.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"
#include "game/player/PlayerTypes.h"

namespace engine {
class Button;
class Image;
class Node;
class TextLabel;
}  // namespace engine

namespace game {

class ShopData;

class UIUpgradeItemBuy : public UIBase {
 public:
  UpgradeItemType itemType = UpgradeItemType::Skateboard;
  engine::Handle<engine::TextLabel> txtCount;
  engine::Handle<engine::Button> btnWatch;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Button> btnConnectionError;

  // Write-only: the stock shown.
  void Count(int value);
  void OnWatchClick();
  // Buys one for gold; the stock shows the new count. Short of gold: the toast, no change.
  void OnBuyClick();

  void OnStarted() override;
};

class UIBoxBuyItem : public engine::Component {
 public:
  bool isGold = true;  // false: priced in keys
  int costAmount = 0;
  BoxType boxType = BoxType::NormalBox;
  engine::Handle<engine::TextLabel> textBoxName;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Button> btnLookRewardChance;

  // Pays and opens the box popup; short: the toast and nothing opens.
  void OnBuyClick();
  void OnLookRewardChanceClick();

  void OnStarted() override;
};

class UIFreeBoxBuyItem : public engine::Component {
 public:
  engine::Handle<engine::Node> imgCompeleted;
  engine::Handle<engine::Button> btnFreeGet;
  engine::Handle<engine::Node> rectTimeContent;
  engine::Handle<engine::TextLabel> textTime;
  engine::Handle<engine::TextLabel> textBoxName;
  engine::Handle<engine::Button> btnLookRewardChance;

  void SetData(ShopData& shopData);
  // Stamps the free box as taken (saved at once), opens a normal box, refreshes the tile.
  void GetReward();
};

class UIAdFreeBoxItem : public engine::Component {
 public:
  engine::Handle<engine::TextLabel> textProgress;
  engine::Handle<engine::Image> imgSlider;
  engine::Handle<engine::Button> btnRewardsGet;
  engine::Handle<engine::Node> rectProcessContent;
  engine::Handle<engine::Node> rectRewardsGetContent;

  void SetData(ShopData& shopData);
  // Resets the advert count and opens a normal, a secret and a super secret box in a row.
  void OnRewardsGetClick();

  void OnStarted() override;
};

class UIAdReward : public UIBase {
 public:
  engine::Handle<engine::Node> objWatchBtn;
  engine::Handle<engine::Button> objErrorBtn;

  void OnStarted() override;
};

// Shows the box popup for `boxType`; with `followUp`, closing that popup runs it (once)
// in place of hiding, so one popup can show the next box.
void OpenBox(BoxType boxType, std::function<void()> followUp = {});
// The top toast with the connection-error text.
void ShowConnectionError();

}  // namespace game
