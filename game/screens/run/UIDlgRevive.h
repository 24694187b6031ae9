// The revive offer after a crash: a countdown ring over the revive time, the keys
// owned and needed, and three callbacks its opener sets. The time-out ends it once.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIDialog.h"
#include "game/run/RunTypes.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIDlgRevive : public UIDialog, public engine::IPointerClickHandler, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Image> imgTimer;
  engine::Handle<engine::TextLabel> txtNotify;
  engine::Handle<engine::TextLabel> txtHaveKey;
  engine::Handle<engine::Button> btnUseKey;
  engine::Handle<engine::Button> btnWatchAd;
  engine::Handle<engine::TextLabel> txtNeedKey;
  engine::Handle<engine::TextLabel> txtItemInfo;
  engine::Handle<engine::Image> imgAdBuffIcon;
  float _showTime = 0.0f;  // seconds left
  std::function<void()> onUseKeyClick;
  std::function<void()> onWatchAdClick;
  std::function<void()> onTimeEnd;

  void Show() override;
  void Hide() override;
  void SetMsg(const std::string& msg);
  void SetAdBuff(BuffType buff);
  static std::string GetBuffName(BuffType buff);
  void OnKeyChange(int value);
  void CloseAndEnd();

  void OnPointerClick(engine::PointerEventData& event) override;
  void Update() override;
  void OnDestroyed() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // Keys while it shows: Submit uses keys, Cancel closes; moves go nowhere.
  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return true; }
  bool OnButtonPowerClick() override { return false; }

 protected:
  void OnCreate() override;

 private:
  engine::SignalId _keyListener = 0;
  bool _timeEnded = false;
};

}  // namespace game
