// The challenge panel of one map: the map's score against a ladder of reward tiers
// that the player claims once each, the tokens owned, the time left in the day, the
// help dialog and the start of a run on the map. On the Normal map it also carries the
// daily total-gold track in pages. The panel's map is set in its template.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/motion/Ease.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"
#include "game/player/DailyRewardsConfig.h"
#include "game/player/PlayerTypes.h"
#include "game/screens/events/ScreenInputFocus.h"

namespace engine {
class Button;
class RectTransform;
class TextLabel;
}  // namespace engine

namespace game {

class DHS_RewardItem;
class DHS_ScaleItem;
class UIGoldRewardsBar;
class UIGoldRewardsHint;

struct RewardNode {
  engine::Handle<DHS_RewardItem> item;
  engine::Handle<DHS_ScaleItem> scale;
};

class UIDailyHighScore : public UIPanel, public engine::IPointerDownHandler, public ScreenInputFocus {
 public:
  MapType mapType = MapType::Normal;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Button> btnPlay;
  engine::Handle<engine::Button> btnHint;
  engine::Handle<engine::TextLabel> txtToken;
  engine::Handle<engine::TextLabel> txtTime;
  engine::Handle<engine::TextLabel> txtHighScore;
  engine::Handle<DHS_RewardItem> objRewardTemplate;
  engine::Handle<DHS_ScaleItem> objScaleTemplate;
  engine::Handle<engine::Node> objTokenIcon;
  std::vector<RewardNode> lstNodes;
  engine::Handle<engine::TextLabel> txtHighGold;
  engine::Handle<engine::TextLabel> txtGoldRewardsPage;
  engine::Handle<engine::Button> btnGoldRewardsPageUp;
  engine::Handle<engine::Button> btnGoldRewardsPageDown;
  engine::Handle<engine::Node> goldRewardsContent;  // a rectangle
  engine::Handle<UIGoldRewardsBar> objGoldRewardsBar;
  engine::Handle<UIGoldRewardsHint> uiGoldRewardsHint;
  float pageMoveTime = 0.6f;
  engine::Ease pageMoveEase = engine::Ease::InQuad;
  int _goldRewardsPageCount = 0;
  int _goldRewardsPageIndex = 0;
  std::vector<engine::Handle<UIGoldRewardsBar>> lstGoldRewardsBars;

  // The tier list of the panel's map; empty for a map without one.
  const std::vector<HighScoreReward>& HighScoreRewards() const;

  void Show() override;
  void Hide() override;

  void InithighScoreUI();
  void InitHighScoreGoldRewards();
  void UpdateHighScoreUI();
  // The threshold of a tier: scaled by the level multiplier on the Normal map.
  int ClacTrueScore(int score) const;
  void OnGoldRewardsPageChange();
  void UpdateHighGold(int highGold);
  void UpdateHighScoreGoldRewards();
  void ShowGoldRewards(const HighGoldReward& goldReward, engine::Node* target);
  void OnTokenChange(int token);
  void OnPointerDown(engine::PointerEventData& event) override;

  // Switches the track to the panel's map and starts a run there with the map's music.
  virtual void ChangeMapAndPlay();

  void OnStarted() override;
  void OnEnabled() override { TakeInputFocus(); }
  void OnDisabled() override { ReleaseInputFocus(); }

 protected:
  void OnCreate() override;
  void CloseByCancel() override { Hide(); }
  std::vector<engine::Button*> FocusButtons() const override;

 private:
  engine::SignalId _tokenListener = 0;
};

}  // namespace game
