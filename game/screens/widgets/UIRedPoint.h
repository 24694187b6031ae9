// A red-dot badge with an optional number.
#pragma once
#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class TextLabel;
}

namespace game {

class UIRedPoint : public UIBase {
 public:
  engine::Handle<engine::TextLabel> txtNumber;

  // The dot without a number.
  void Show() override;
  // The dot (shown only when it is not showing yet) with the number when it is above 0.
  void Show(int number);
  void Hide() override;
};

}  // namespace game
