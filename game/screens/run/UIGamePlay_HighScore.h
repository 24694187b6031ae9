// The HUD's score bubble: the points still missing to the player's best score.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

struct TopRunData;

class UIGamePlay_HighScore : public UIBase {
 public:
  engine::Handle<engine::TextLabel> txtName;
  engine::Handle<engine::Image> imgFrame;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::TextLabel> txtScore;

  void SetName(const std::string& name);
  void SetScore(int score);
  using UIBase::Show;
  void Show(const TopRunData& data);
};

}  // namespace game
