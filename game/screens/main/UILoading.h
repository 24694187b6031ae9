// The loading screen: a progress bar with its percentage, the app's version and a
// notice shown only in the first language.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UILoading : public UIPanel {
 public:
  engine::Handle<engine::Image> imgFill;
  engine::Handle<engine::TextLabel> txtPrograss;
  engine::Handle<engine::TextLabel> txtVersion;  // optional
  engine::Handle<engine::Node> objCN;            // optional

  void Show() override;
  // value from 0 to 100.
  void SetPrograss(int value);

 protected:
  void OnCreate() override;
};

}  // namespace game
