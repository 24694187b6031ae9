// The pieces of the daily high-score panel's ladder: a tier's reward tile, its
// threshold mark, one reward icon, and the panel's help dialog.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/motion/Ease.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIDialog.h"
#include "game/player/DailyRewardsConfig.h"
#include "game/player/PlayerTypes.h"
#include "game/screens/events/ScreenInputFocus.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
class TextLabel;
}  // namespace engine

namespace game {

// One reward: its item's icon and the count.
class UIPropItem : public engine::Component {
 public:
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::TextLabel> txtCount;

  const RewardItem& reward() const { return _reward; }
  // Stores the reward, writes the count and loads the item's icon; an item missing from
  // the item table leaves the icon as it was. The last load to arrive wins.
  void SetData(const RewardItem& reward);

 private:
  RewardItem _reward;
};

// One tier's reward tile: tapped when reached and not yet claimed, it claims the tier.
class DHS_RewardItem : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Image> _image;
  std::shared_ptr<engine::Sprite> _imgNormal;
  std::shared_ptr<engine::Sprite> _imgFinished;
  engine::Handle<engine::Button> btnAd;
  engine::Handle<engine::Animator> adAnimator;
  engine::Handle<UIPropItem> objPropTemplate;
  engine::Handle<engine::Node> objTaked;
  float clickScale = 0.9f;
  float scaleHalfTime = 0.3f;
  engine::Ease scaleInEase = engine::Ease::OutQuad;
  engine::Ease scaleOutEase = engine::Ease::InQuad;

  int _index = 0;
  bool _finished = false;
  bool _taked = false;
  MapType _mapType = MapType::Normal;
  std::vector<engine::Handle<UIPropItem>> lstProps;

  void SetData(const HighScoreReward& hsReward, int index, bool finished, bool taked, MapType mapType);
  // The claim came through: marks the tile, counts the challenge and flies the rewards to the top bar.
  void OnTakedReward();

  void OnCreated() override;
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerClick(engine::PointerEventData& event) override;
};

// One tier's threshold mark on the ladder.
class DHS_ScaleItem : public engine::Component {
 public:
  engine::Handle<engine::Image> _image;
  std::shared_ptr<engine::Sprite> _normal;
  std::shared_ptr<engine::Sprite> _finished;
  engine::Handle<engine::TextLabel> txtScore;

  void SetData(int score, bool finished);
};

class DHS_DlgHelp : public UIDialog, public ScreenInputFocus {
 public:
  engine::Handle<engine::Button> btnClose;
  void OnStarted() override;
  void OnEnabled() override { TakeInputFocus(); }
  void OnDisabled() override { ReleaseInputFocus(); }

 protected:
  void CloseByCancel() override { Hide(); }
  std::vector<engine::Button*> FocusButtons() const override;
};

}  // namespace game
