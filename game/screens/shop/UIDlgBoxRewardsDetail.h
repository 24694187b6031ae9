// The odds of a box: its icon and name, and one row per reward with its icon, name,
// amount (or amount range) and chance. Rows are copies of a template row; made rows are
// kept for reuse and only the ones a box needs show.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/ui/UIDialog.h"
#include "game/player/PlayerTypes.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

struct TbBoxRewardsConfigs;

class UIBoxRewardChancesItem : public engine::Component {
 public:
  engine::Handle<engine::Image> imgRewardIcon;
  engine::Handle<engine::TextLabel> textRewardName;
  engine::Handle<engine::TextLabel> textRewardAmount;
  engine::Handle<engine::TextLabel> textRewardChances;

  // False (and one log line, the row left empty) when the row's item is not in the item table.
  bool SetData(const TbBoxRewardsConfigs& row);
};

class UIDlgBoxRewardsDetail : public UIDialog {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Image> ImgBoxIcon;
  engine::Handle<engine::TextLabel> textBoxName;
  engine::Handle<UIBoxRewardChancesItem> boxRewardChancesItem;
  std::vector<engine::Handle<UIBoxRewardChancesItem>> boxRewardChancesItemList;

  using UIDialog::Show;
  void Show(BoxType boxType, const std::string& boxName);
  void Hide() override;

  void OnStarted() override;
};

// "P2": a fraction as a percentage with two decimals in the current culture (0.125: 12.50%).
std::string FormatP2(double fraction);

}  // namespace game
