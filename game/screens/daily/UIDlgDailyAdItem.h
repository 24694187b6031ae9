// One tile of the day's advert reward ladder: the reward's icon and amount, and
// which of its three parts shows (taken today, the next one, later).
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Node;
class TextLabel;
}  // namespace engine

namespace game {

struct TbDailyAdRewards;

class UIDlgDailyAdItem : public engine::Component {
 public:
  enum class State { Compeleted = 0, CanGet = 1, Wait = 2 };

  engine::Handle<engine::Image> imgRewardIcon;
  engine::Handle<engine::Image> imgSeleted;
  engine::Handle<engine::Image> imgSeletedBG;
  engine::Handle<engine::Button> btnGet;  // no action: there is no advertising service
  engine::Handle<engine::TextLabel> textRewardCount;
  engine::Handle<engine::Button> btnConnetionError;
  engine::Handle<engine::Node> rectCompeletedContent;
  engine::Handle<engine::Node> rectCanGetContent;
  engine::Handle<engine::Node> rectWaitContent;

  void SetData(State state, const TbDailyAdRewards& dailyRewards, int index, std::function<void()> compeletedCallback);
  State state() const { return _state; }

  void OnStarted() override;

 private:
  State _state = State::Wait;
};

}  // namespace game
