// The daily total-gold track of the Normal map's challenge panel: one bar per page
// with its gold targets, each a box that opens once the day's collected gold reaches
// it, and the hint that shows a target's rewards.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIWidgets.h"
#include "game/player/DailyRewardsConfig.h"

namespace engine {
class Button;
class RectTransform;
class Sprite;
class TextLabel;
}  // namespace engine

namespace game {

class UIPropItem;

class UIGoldRewardsTarget : public engine::Component {
 public:
  engine::Handle<engine::Node> objBoxNormal;
  engine::Handle<engine::Node> objBoxOpen;
  engine::Handle<engine::Node> objAdIcon;
  engine::Handle<engine::Node> objAdError;
  engine::Handle<engine::TextLabel> txtTargetGold;
  engine::Handle<engine::Node> popPos;  // a rectangle

  const HighGoldReward& reward() const { return _reward; }
  bool isFinished = false;  // the day's gold reached it

  void SetData(const HighGoldReward& reward, bool isOpened);
  void OnStarted() override;

 private:
  void OnClick();
  HighGoldReward _reward;
};

class UIGoldRewardsBar : public UIProgressBar {
 public:
  std::shared_ptr<engine::Sprite> spriteNormal;
  std::shared_ptr<engine::Sprite> spriteFull;
  engine::Handle<UIGoldRewardsTarget> objTargetTemplate;
  std::vector<engine::Handle<UIGoldRewardsTarget>> lstTargets;

  int maxGold() const { return _maxGold; }
  int baseGold() const { return _baseGold; }

  // One target per reward, placed along the bar by its gold between the page's base and
  // its largest target. A page whose largest target is its base puts every target at
  // the bar's end and logs; an empty list hides the template target and logs.
  void SetRewards(const std::vector<const HighGoldReward*>& rewards);
  // The fill and every target's reached flag for the day's gold; a page whose largest
  // target is its base is full once the gold reaches it, a page without targets empty.
  void OnHighGoldChange(int highGold);
  void SetProgress(float value) override;

  template <class T>
  static void GoldRewardsBarFields(engine::FieldTable<T>& f) {
    ProgressBarFields(f);
  }

 private:
  int _maxGold = 0;
  int _baseGold = 0;
  bool _hasRewards = false;
};

class UIGoldRewardsHint : public UIBase {
 public:
  engine::Handle<engine::TextLabel> txtRewardsHint;
  engine::Handle<UIPropItem> uiReward1;
  engine::Handle<UIPropItem> uiReward2;

  void SetData(const std::vector<RewardItem>& rewards);
};

}  // namespace game
