// The level gauge of the run HUD: the rocket's uses on the left, the score
// multiplier's on the right, shown for a few seconds after each use.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class TextLabel;
}

namespace game {

class UIDashboard : public UIBase {
 public:
  engine::Handle<engine::Node> objLeft;   // the rocket side
  engine::Handle<engine::Node> objRight;  // the multiplier side
  std::vector<engine::Handle<engine::TextLabel>> txtLeftTexts;   // entry i marks level i + 1
  std::vector<engine::Handle<engine::TextLabel>> txtRightTexts;
  float showTime = 5.0f;
  float nowShowTime = 0.0f;

  void Show() override;
  void Hide() override;
  void SetLeftLevel(int lv);
  void SetRightLevel(int lv);

  void Update() override;
};

}  // namespace game
