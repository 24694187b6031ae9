// The events hub: one tile per map challenge (the Normal map's daily high score, the
// Sewer adventure, the extreme challenge), unlocked with the player's level four
// levels a tile, and the ways to the missions, the lucky wheel, the daily advert
// rewards and the sign-in.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIBase.h"
#include "game/player/DailyRewardsConfig.h"
#include "game/player/PlayerTypes.h"
#include "game/screens/events/ScreenInputFocus.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class TextLabel;
}  // namespace engine

namespace game {

class UIEvent_MapDailyScore : public engine::Component {
 public:
  MapType mapType = MapType::Normal;
  engine::Handle<engine::Image> ImgRewards0;
  engine::Handle<engine::Image> ImgRewards1;
  engine::Handle<engine::Node> goMask;
  engine::Handle<engine::Node> goTimeBG;
  engine::Handle<engine::Button> btnToHighScore;
  engine::Handle<engine::Button> btnUpGrade;
  engine::Handle<engine::TextLabel> textTime;
  engine::Handle<engine::TextLabel> textHighScore;
  engine::Handle<engine::TextLabel> textRewardsProgress;
  engine::Handle<engine::TextLabel> textPlayCount;
  engine::Handle<engine::Node> rectLeft;  // a rectangle

  void SetUI(bool enable, std::function<void()> openUIAct);
  void SetRewards();
  // The rewards of the next tier not yet reached, or nullptr when every tier is;
  // RewardsLv = the number of tiers reached.
  const std::vector<RewardItem>* GetHighScoreRewards(int& RewardsLv, const std::vector<HighScoreReward>& rewardsConfig) const;

  void OnStarted() override;
};

class UIEvent_Mask : public engine::Component {
 public:
  engine::Handle<engine::Node> Mask;
  engine::Handle<engine::Button> UpGrade;

  void OnStarted() override;
};

class UIEvent : public UIPanel, public ScreenInputFocus {
 public:
  engine::Handle<engine::Image> ImgRewards0;
  engine::Handle<engine::Image> ImgRewards1;
  engine::Handle<engine::Button> btnToDailyHighScore;
  engine::Handle<engine::TextLabel> textTime;
  engine::Handle<engine::TextLabel> textHighScore;
  engine::Handle<engine::TextLabel> textRewardsProgress;
  std::vector<engine::Handle<UIEvent_MapDailyScore>> golstDailyScoreItem;
  engine::Handle<engine::Button> btnClose;
  // The hub's ways to the daily screens of the other families, opened by class name.
  engine::Handle<engine::Button> btnMission;
  engine::Handle<engine::Button> btnLuckyWheel;
  engine::Handle<engine::Button> btnDailyAd;
  engine::Handle<engine::Button> btnSignIn;

  void Show() override;
  // Refreshes every tile: tile i is unlocked when i < the player's level / 4.
  void ControlItem();
  // The opener of tile i's challenge panel; empty for an index without one.
  std::function<void()> SetAction(int i);

  void OnStarted() override;
  void OnEnabled() override { TakeInputFocus(); }
  void OnDisabled() override { ReleaseInputFocus(); }

 protected:
  void CloseByCancel() override { Hide(); }
  std::vector<engine::Button*> FocusButtons() const override;
};

}  // namespace game
