// A check button: a click of the primary pointer button flips it; its background
// sprite and its two icons show the state, and onValueChanged reports changes.
// The view changes only with the state: at first it shows what the template shows.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/ui/UITwoStateButton.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class UICheckButton : public UITwoStateButton {
 public:
  engine::Handle<engine::Image> imgBg;
  std::shared_ptr<engine::Sprite> spNormalBg;  // imgBg's sprite before the first change when not set
  std::shared_ptr<engine::Sprite> spSelectedBg;
  engine::Handle<engine::Image> imgIcon;          // shown while off
  engine::Handle<engine::Image> imgSelectedIcon;  // shown while on

 private:
  void UpdateView() override;

  // Taken once: an image without a sprite must not take the selected one as its normal look.
  bool normalBgTaken_ = false;
};

}  // namespace game
