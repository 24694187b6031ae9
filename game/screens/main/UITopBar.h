// The bar over the menu screens: level, experience bar and text, gold and keys
// with their plus buttons (which open the get-gold and get-key dialogs). Wallet
// changes refresh it, experience grants play its level-up animation, and reward
// screens fly gold icons into it.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "game/framework/ui/UIBase.h"
#include "game/player/ExpData.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIGetItemEffect;
struct TbItem;

class UITopBar : public UIPanel {
 public:
  engine::Handle<engine::TextLabel> txtLv;
  engine::Handle<engine::TextLabel> txtExp;
  engine::Handle<engine::TextLabel> txtGold;
  engine::Handle<engine::Image> ImgExpSlider;
  engine::Handle<engine::Node> objGold;  // its image's sprite flies; its position is the target
  engine::Handle<UIGetItemEffect> uiGetItemEffect;
  engine::Handle<engine::TextLabel> txtKey;
  engine::Handle<engine::Button> btnAddGold;  // opens "UIDlgGetGold"
  engine::Handle<engine::Button> btnAddKey;   // opens "UIDlgGetKey"
  engine::Handle<engine::Button> btnShop;     // the gold box itself: opens "UIShop"

  // Shown in front of the other panels of its canvas, with fresh values.
  void Show() override;
  void UpdateValues();
  void UpdateExpUI();
  void ShowGetGoldEffect(int gold, const glm::vec3& position);
  void ShowGetItemEffect(int itemId, int count, const glm::vec3& position);
  void ShowGetItemEffect(const TbItem& tbItem, int count, const glm::vec3& position);
  // Animates a grant whose levels and keys the record has already; callBack at the end.
  void ShowChangeExp(const LvUpData& lvUpData, std::function<void()> callBack);

  // How many gold icons fly for a gold amount: 1 to 10.
  static int GoldIconCount(int gold);

  void OnStarted() override;

 protected:
  void OnCreate() override;

 private:
  engine::Routine ChangeExpUI(LvUpData lvUpData, std::function<void()> callBack);
  int NeedOf(int level) const;
  void WriteExp(int exp, int maxExp);
  void StartBarAnim(int startExp, int endExp, int maxExp);

  // The bar animation's counted value and time, read by the routine.
  int _animExp = 0;
  bool _animRunning = false;
};

}  // namespace game
