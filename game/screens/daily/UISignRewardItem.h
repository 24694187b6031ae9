// One day tile of the sign-in calendar: the day's reward and amount, its day
// number, and its look for claimed, claimable and future days. The claimable
// tile's button claims the day through the economy and reveals the reward.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Sprite;
class TextLabel;
}  // namespace engine

namespace game {

struct TbSignInReward;

class UISignRewardItem : public UIBase {
 public:
  enum class State { CanRewarded = 0, SignIn = 1, NotTime = 2 };

  engine::Handle<engine::Image> imgBG;
  engine::Handle<engine::Image> imgBGBottom;
  engine::Handle<engine::Image> imgReward;
  engine::Handle<engine::Image> imgCompeleted;
  engine::Handle<engine::TextLabel> textAmount;
  engine::Handle<engine::TextLabel> textDayCount;
  engine::Handle<engine::Button> btnReward;
  std::shared_ptr<engine::Sprite> yellowBG, greenBG, yellowBGBottom, greenBGBottom;

  // Loads the four background sprites.
  void Init();
  // Shows the row of the sign-in table at `rowIndex` in `state`; a claimable tile's
  // claim calls callBack after it succeeded.
  void SetData(int rowIndex, State state, std::function<void()> callBack);
  void SetUI(bool CanReward, bool isCompeleted);
  // The claim of a claimable tile; false (the tile stays claimable) when the economy refused it.
  bool Claim();

  State state() const { return _state; }
  int rowIndex() const { return _rowIndex; }

  void OnDestroyed() override;

 private:
  const TbSignInReward* Row() const;
  void DropClaim();

  int _rowIndex = -1;
  State _state = State::NotTime;
  std::function<void()> _callBack;
  engine::SignalId _claimListener = 0;
};

}  // namespace game
