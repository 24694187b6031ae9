/*
 * Runs a timed offer: Show fills the ring and the key counts, Update drains the time, and closing
 * or running out hides the dialog and then calls onTimeEnd. The key and advert buttons only call
 * their opener's callbacks, so the dialog stays open and the countdown goes on until the opener
 * hides it. _timeEnded marks the offer as over and stops the countdown, and the key listener lives
 * from Show to Hide or destruction.
 */
#include "game/screens/run/UIDlgRevive.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/RemoteConfig.h"
#include "game/device/SimulatorUI.h"
#include "game/run/GameManagerRun.h"

namespace game {

void UIDlgRevive::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { CloseAndEnd(); }, this);
  if (engine::Button* b = btnUseKey.get())
    b->onClick.Add(
        [this] {
          if (onUseKeyClick) onUseKeyClick();
        },
        this);
  if (engine::Button* b = btnWatchAd.get())
    b->onClick.Add(
        [this] {
          if (onWatchAdClick) onWatchAdClick();
        },
        this);
}

void UIDlgRevive::Show() {
  UIDialog::Show();
  if (engine::Image* ring = imgTimer.get()) ring->fillAmount = 1.0f;
  _showTime = RemoteConfig::reviveTime;
  _timeEnded = false;
  // Writes the owned count now, because the listener below reports only later changes.
  if (GameManager::playerData) OnKeyChange(GameManager::playerData->Key);
  const bool byKey = GameManager::CanReviveByKey();
  if (engine::Button* b = btnUseKey.get()) b->node().SetActive(byKey);
  if (byKey)
    if (engine::TextLabel* label = txtNeedKey.get()) label->text = std::to_string(GameManager::ReviveNeedKey());
  // One listener while the dialog shows, however often it is shown.
  if (_keyListener == 0) _keyListener = GameManager::onKeyChange.Add([this](int value) { OnKeyChange(value); }, this);
}

void UIDlgRevive::Hide() {
  UIDialog::Hide();
  // A hidden offer is over: its hide animation must not count down to a second end.
  _timeEnded = true;
  // The exchange zeroes the stored id while removing the listener, so the next Show sees 0 and
  // subscribes again.
  GameManager::onKeyChange.Remove(std::exchange(_keyListener, 0));
}

void UIDlgRevive::OnDestroyed() { GameManager::onKeyChange.Remove(std::exchange(_keyListener, 0)); }

void UIDlgRevive::OnEnabled() {
  UIDialog::OnEnabled();
  SimulatorUI::AddInputHandler(this);
}

void UIDlgRevive::OnDisabled() {
  UIDialog::OnDisabled();
  SimulatorUI::RemoveInputHandler(this);
}

bool UIDlgRevive::OnCancelClick() {
  // After the end, Cancel still returns true but does not run onTimeEnd a second time.
  if (!_timeEnded) CloseAndEnd();
  return true;
}

bool UIDlgRevive::OnSubmitClick() {
  const engine::Button* useKey = btnUseKey.get();
  // Submit does not go through the button, so it repeats the button's conditions: the offer is
  // still open and the key button is visible, which Show allows only when CanReviveByKey is true.
  if (!_timeEnded && onUseKeyClick && useKey && useKey->node().activeInHierarchy()) onUseKeyClick();
  return true;
}

void UIDlgRevive::SetMsg(const std::string& msg) {
  if (engine::TextLabel* label = txtNotify.get()) label->text = msg;
}

void UIDlgRevive::SetAdBuff(BuffType buff) {
  const char* name = engine::EnumToName(buff);
  // A value without a name falls back to its number, so the key is still well formed: a nameless 7
  // gives "Icon_7".
  const std::string key = "Icon_" + (name ? std::string(name) : std::to_string(static_cast<int>(buff)));
  std::shared_ptr<engine::SpriteAsset> icon = engine::Assets(engine()).LoadBlocking<engine::SpriteAsset>(key);
  // A failed load clears the image, so the icon of an earlier offer does not stay beside the new
  // text.
  if (engine::Image* image = imgAdBuffIcon.get()) image->sprite = icon ? icon->sprite : nullptr;
  if (!icon) engine::LogWarning("Load Icon Error. Name:" + key);
  if (engine::TextLabel* label = txtItemInfo.get()) label->text = "FREE " + GetBuffName(buff);
}

std::string UIDlgRevive::GetBuffName(BuffType buff) {
  if (buff == BuffType::Skateboard) return "Hoverboard";
  const char* name = engine::EnumToName(buff);
  return name ? name : std::to_string(static_cast<int>(buff));
}

void UIDlgRevive::OnKeyChange(int value) {
  if (engine::TextLabel* label = txtHaveKey.get()) label->text = std::to_string(value);
}

void UIDlgRevive::CloseAndEnd() {
  // Hide comes first because it sets _timeEnded, which stops Update from ending the offer again
  // during the hide animation.
  Hide();
  if (onTimeEnd) onTimeEnd();
}

void UIDlgRevive::OnPointerClick(engine::PointerEventData& event) {
  // Compares the pressed node with the dialog's own node, so a press that landed on a child does
  // not close it.
  if (event.rawPress.get() == &node()) CloseAndEnd();
}

void UIDlgRevive::Update() {
  // The dialog may stay active while its hide animation plays; its time ends once.
  if (_timeEnded) return;
  _showTime -= time().deltaTimeSec;
  if (_showTime > 0.0f) {
    // The ring shows the share left: with a revive time of 4 seconds and 1 left, it is filled to
    // 0.25.
    if (engine::Image* ring = imgTimer.get()) ring->fillAmount = _showTime / RemoteConfig::reviveTime;
    return;
  }
  _timeEnded = true;
  Hide();
  if (onTimeEnd) onTimeEnd();
}

}  // namespace game
