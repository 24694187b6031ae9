/*
 * Shows won props and reward boxes on the shared prop preview. UIGetProp loads a prop, turns its
 * glow and closes on a tap, unless a hook on onHide replaces the close with the next reward.
 * UIGetBox adds stages: ShowBox presents the closed box, the first click starts a delayed draw,
 * and the result is either shown in the same popup or handed to the skin reveal. A serial number
 * ties each pending opening to the box it was started for.
 */
#include "game/screens/shop/UIGetProp.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/device/GamePadHooks.h"
#include "game/device/SimulatorUI.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"
#include "game/screens/ScreenText.h"
#include "game/screens/preview/PropViewer.h"
#include "game/screens/shop/ShopText.h"

namespace game {

namespace {
// Item classes that Draw sends to the reveal panel instead of showing them in this popup.
constexpr int kItemClassCharacterSkin = 4;
constexpr int kItemClassBoardSkin = 5;
// Milliseconds between opening the box and drawing its content.
constexpr int kOpenWaitMs = 1500;
// Milliseconds the won item stays up before a click can close it.
constexpr int kShowItemWaitMs = 1000;

PropViewer* PropStage() { return PropViewer::haveInstance() ? PropViewer::Instance() : nullptr; }
}  // namespace

void UIGetProp::ShowTexts(const std::string& nameAndNum) {
  if (engine::TextLabel* label = txtNameAndNum.get()) label->text = nameAndNum;
  const PlayerData* player = GameManager::playerData.get();
  if (engine::TextLabel* label = txtKey.get()) label->text = std::to_string(player ? player->Key : 0);
  if (engine::TextLabel* label = txtCoin.get()) label->text = FormatN0(player ? player->Gold : 0);
  if (engine::RawImage* image = propView.get())
    if (PropViewer* viewer = PropStage()) image->texture = viewer->renderTexture();
}

void UIGetProp::ResetGlow() {
  if (engine::Node* glow = transGlow.get()) glow->transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void UIGetProp::Show(const std::string& propName, const std::string& nameAndNum) {
  UIDialog::Show();
  ShowTexts(nameAndNum);
  ResetGlow();
  if (PropViewer* viewer = PropStage()) {
    viewer->LoadAsync(propName);
    viewer->Show();
  }
  // Restarts the one-second guard in OnPointerClick for this reward.
  showTime = 0.0f;
}

void UIGetProp::Hide() {
  // A chained grant: the hook shows the next reward in this popup, which stays.
  if (onHide.HasHooks()) {
    // Returns without hiding, so whoever adds a hook must also remove it, or the popup never
    // closes.
    onHide.InvokeHooks();
    return;
  }
  UIDialog::Hide();
  if (PropViewer* viewer = PropStage()) viewer->Hide();
}

void UIGetProp::OnPointerClick(engine::PointerEventData& /*event*/) {
  // Ignores taps in the first second, so a tap meant for the previous screen does not skip the
  // reward: at 0.6 s nothing happens, at 1.2 s it closes.
  if (showTime >= 1.0f) Hide();
}

void UIGetProp::OnEnabled() { SimulatorUI::AddInputHandler(this); }

void UIGetProp::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

bool UIGetProp::TapByKey() {
  // The quit dialog answers its own Submit and Cancel.
  if (GamePadHooks::Current().IsQuitDialogShowing()) return false;
  engine::PointerEventData event;
  // The call is virtual, so a key press follows UIGetBox's stages too; the blank event is enough
  // as neither handler reads it.
  OnPointerClick(event);
  return true;
}

void UIGetProp::Update() {
  const float dt = time().deltaTimeSec;
  if (engine::Node* glow = transGlow.get()) glow->transform().Rotate(glm::vec3(0.0f, 0.0f, rotateSpeed * dt));
  showTime += dt;
}

void UIGetBox::ShowBox(BoxType type) {
  // Makes any opening still waiting for an earlier box stale. The flags below are reset before
  // Show, which reads isHasAnim to pick the still stage.
  ++_serial;
  ResetGlow();
  isOpen = false;
  isCompeleted = false;
  isHasAnim = false;
  boxType = type;
  // The box type's number doubles as its item id.
  const TbItem* row = TbItemList::GetData(static_cast<int>(type));
  if (!row) engine::LogError(engine::Format("UIGetBox: no item row for box {0}", static_cast<int>(type)));
  Show(row ? row->Model : std::string(), "");
}

void UIGetBox::Show(const std::string& propName, const std::string& nameAndNum) {
  UIDialog::Show();
  ShowTexts(nameAndNum);
  if (PropViewer* viewer = PropStage()) {
    // Without a model name nothing new is loaded, but the stage and texts are still shown.
    if (!propName.empty()) viewer->LoadAsync(propName);
    if (isHasAnim)
      viewer->Show();
    else
      viewer->ShowNoAnim();
  }
}

void UIGetBox::OnPointerClick(engine::PointerEventData& /*event*/) {
  if (isCompeleted) {
    UIGetProp::Hide();
    return;
  }
  // Clicks between the opening and the end of the item's display are swallowed, so one box is
  // drawn once.
  if (isOpen) return;
  isOpen = true;
  if (PropViewer* viewer = PropStage()) viewer->OpenBox();
  OpenAndDraw(engine::Handle<UIGetBox>(this), _serial).Detach();
}

engine::Task<> UIGetBox::OpenAndDraw(engine::Handle<UIGetBox> self, uint32_t serial) {
  co_await engine::DelayMs{kOpenWaitMs};
  UIGetBox* box = self.get();
  // If ShowBox ran during the wait, say serial 3 became 4, this opening ends before the draw and
  // grants nothing.
  if (!box || box->_serial != serial) co_return;
  co_await Draw(self, serial);
}

engine::Task<> UIGetBox::Draw(engine::Handle<UIGetBox> self, uint32_t serial) {
  UIGetBox* box = self.get();
  if (!box) co_return;
  const std::optional<std::pair<int, int>> drawn = GameManager::GetBoxItem(static_cast<int>(box->boxType));
  if (!drawn) {
    engine::LogWarning(engine::Format("UIGetBox: box {0} drew nothing", static_cast<int>(box->boxType)));
    box->FinishWithoutItem();
    co_return;
  }
  const auto [itemId, amount] = *drawn;
  const TbItem* item = TbItemList::GetData(itemId);
  if (!item) {
    engine::LogError(engine::Format("Can't find item. Id:{0}", itemId));
    box->FinishWithoutItem();
    co_return;
  }
  if (item->Class == kItemClassCharacterSkin) {
    if (const TbCharacterSkin* skin = TbCharacterSkinList::GetData(itemId))
      EconomyHooks::Current().ShowChrarcter(skin->ShowPrefab, skin->Name);
    else
      engine::LogError(engine::Format("UIGetBox: no character skin row {0}", itemId));
    // Hide still honours a chain: with a hook on onHide the next reward follows instead of a
    // close.
    box->Hide();
    co_return;
  }
  if (item->Class == kItemClassBoardSkin) {
    const TbBoardSkin* board = TbBoardSkinList::GetData(itemId);
    const PlayerData* player = GameManager::playerData.get();
    // The board is revealed with the selected character; without a player or skin row the
    // character's prefab name is empty.
    const TbCharacterSkin* wearer = player ? TbCharacterSkinList::GetData(player->selectedSkin) : nullptr;
    if (board)
      EconomyHooks::Current().ShowBoard(wearer ? wearer->Prefab : std::string(), board->Prefab, board->Name);
    else
      engine::LogError(engine::Format("UIGetBox: no board skin row {0}", itemId));
    box->Hide();
    co_return;
  }
  // Set before Show so that the item gets the animated stage, unlike the closed box. An amount of
  // 3 gives a caption of "3" followed by the localised name.
  box->isHasAnim = true;
  box->Show(item->Model, engine::Format("{0} {1}", amount, LocalisedName(item->Name)));
  co_await engine::DelayMs{kShowItemWaitMs};
  box = self.get();
  // The popup may have been destroyed or given another box during the wait; a stale opening must
  // not mark the new box as completed.
  if (!box || box->_serial != serial) co_return;
  box->isCompeleted = true;
}

void UIGetBox::FinishWithoutItem() {
  // Nothing to show: close (or run the chain's next step) so the player is never stuck.
  isCompeleted = true;
  Hide();
}

}  // namespace game
