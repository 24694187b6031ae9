// The reward popups. UIGetProp shows one won item or prop on the prop preview with a
// caption, the keys and gold owned and a turning glow; a hook on onHide turns the close
// into "show the next reward" for chained grants. UIGetBox is the same popup for a closed
// reward box: a click opens it, draws and grants the content, and shows it or hands over
// to the reveal panel for a skin.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/PointerEvents.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIDialog.h"
#include "game/player/PlayerTypes.h"

namespace engine {
class Node;
class RawImage;
class TextLabel;
}  // namespace engine

namespace game {

class UIGetProp : public UIDialog, public engine::IPointerClickHandler, public ISimulatorInputHandler {
 public:
  engine::Handle<engine::RawImage> propView;
  engine::Handle<engine::TextLabel> txtNameAndNum;
  engine::Handle<engine::TextLabel> txtKey;
  engine::Handle<engine::TextLabel> txtCoin;
  engine::Handle<engine::Node> transGlow;
  float rotateSpeed = -15.0f;  // degrees per second
  float showTime = 0.0f;       // seconds since the popup was shown

  using UIDialog::Show;
  // Shows the prop of asset key `propName` with the caption, on the animated stage.
  virtual void Show(const std::string& propName, const std::string& nameAndNum);
  // With a hook on onHide, runs the hooks and stays; otherwise hides and releases the prop.
  void Hide() override;

  void OnPointerClick(engine::PointerEventData& event) override;
  void Update() override;

  // A gamepad's or keyboard's Submit or Cancel is the player's tap; the rest does nothing.
  void OnUpClick() override {}
  void OnDownClick() override {}
  void OnLeftClick() override {}
  void OnRightClick() override {}
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override { return TapByKey(); }
  bool OnSubmitClick() override { return TapByKey(); }
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Caption, keys, gold and the prop preview's texture; shared by both popups' Show.
  void ShowTexts(const std::string& nameAndNum);
  void ResetGlow();

 private:
  bool TapByKey();
};

class UIGetBox : public UIGetProp {
 public:
  using BoxType = game::BoxType;

  BoxType boxType = BoxType::NormalBox;
  bool isOpen = false;
  bool isCompeleted = false;
  bool isHasAnim = false;

  // Shows the closed box of that type, without the stage animation and without caption.
  void ShowBox(BoxType boxType);
  using UIGetProp::Show;
  void Show(const std::string& propName, const std::string& nameAndNum) override;

  void OnPointerClick(engine::PointerEventData& event) override;

 private:
  static engine::Task<> OpenAndDraw(engine::Handle<UIGetBox> self, uint32_t serial);
  // Draws and grants the box, then shows the item or hands over to the reveal panel.
  static engine::Task<> Draw(engine::Handle<UIGetBox> self, uint32_t serial);
  // Lets the player close the popup when the draw or its showing failed.
  void FinishWithoutItem();

  // Bumped by every ShowBox: an opening from an earlier box stops where it is.
  uint32_t _serial = 0;
};

}  // namespace game
