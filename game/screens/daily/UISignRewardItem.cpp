/*
 * Draws one calendar tile and carries out its claim. SetData first drops the previous claim
 * listener and callback, then picks the row, the look and, for a claimable tile, a new listener on
 * the button. Claim asks the economy first, shows the reward in a popup chosen by item class, and
 * last turns the tile to claimed and runs the callback. It can be reached by the button or by a
 * direct call, so it checks the state itself.
 */
#include "game/screens/daily/UISignRewardItem.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"
#include "game/screens/daily/DailyCommon.h"

namespace game {

namespace {
// Values of the item's Class that get their own reveal in Claim; other classes use the plain item
// popup.
constexpr int kItemClassCharacterSkin = 4;
constexpr int kItemClassBoardSkin = 5;
}  // namespace

void UISignRewardItem::Init() {
  greenBG = daily::SpriteOf("green");
  yellowBG = daily::SpriteOf("yellow");
  yellowBGBottom = daily::SpriteOf("yellow_bottom");
  greenBGBottom = daily::SpriteOf("green_bottom");
}

// Null for the initial index of -1 and for an index past the table's end; otherwise a pointer into
// the table, not a copy.
const TbSignInReward* UISignRewardItem::Row() const {
  const std::vector<TbSignInReward>& rows = TbSignInRewardList::List();
  return _rowIndex >= 0 && _rowIndex < static_cast<int>(rows.size()) ? &rows[_rowIndex] : nullptr;
}

void UISignRewardItem::DropClaim() {
  const engine::SignalId listener = std::exchange(_claimListener, 0);
  if (engine::Button* b = btnReward.get()) b->onClick.Remove(listener);
  _callBack = nullptr;
}

void UISignRewardItem::SetData(int rowIndex, State state, std::function<void()> callBack) {
  // Tiles are refilled when the dialog is shown again, so without this a press could call Claim
  // through several listeners.
  DropClaim();
  _rowIndex = rowIndex;
  _state = state;
  const TbSignInReward* row = Row();
  if (!row) {
    engine::LogWarning(engine::Format("Sign-in: no reward row {0}", rowIndex));
    SetUI(false, false);
    return;
  }
  daily::ShowSprite(imgReward, row->Image);
  daily::SetText(textAmount, std::to_string(row->Amount));
  daily::SetText(textDayCount, engine::Format(daily::Text("UIDlgSignIn/Day", "Day {0}"), row->INDEX + 1));
  switch (state) {
    case State::NotTime: SetUI(false, false); break;
    case State::SignIn: SetUI(true, true); break;
    case State::CanRewarded:
      SetUI(true, false);
      _callBack = std::move(callBack);
      if (engine::Button* b = btnReward.get()) _claimListener = b->onClick.Add([this] { Claim(); }, this);
      break;
  }
}

// A future day is (false, false): green and not pressable. Claimable is (true, false): yellow and
// pressable. Claimed is (true, true): yellow, marked and not pressable.
void UISignRewardItem::SetUI(bool CanReward, bool isCompeleted) {
  if (engine::Button* b = btnReward.get()) b->interactable = CanReward && !isCompeleted;
  if (engine::Image* bg = imgBG.get()) bg->sprite = CanReward ? yellowBG : greenBG;
  if (engine::Image* bottom = imgBGBottom.get()) bottom->sprite = CanReward ? yellowBGBottom : greenBGBottom;
  if (engine::Image* mark = imgCompeleted.get()) mark->node().SetActive(CanReward && isCompeleted);
}

bool UISignRewardItem::Claim() {
  const TbSignInReward* row = Row();
  if (_state != State::CanRewarded || !row || !GameManager::playerData) return false;
  if (!GameManager::GetSignInReward(row)) return false;
  EconomyHooks& hooks = EconomyHooks::Current();
  const TbItem* item = TbItemList::GetData(row->ItemId);
  const int itemClass = item ? item->Class : 0;
  if (itemClass == kItemClassBoardSkin) {
    const TbCharacterSkin* hero = TbCharacterSkinList::GetData(GameManager::playerData->selectedSkin);
    const TbBoardSkin* board = TbBoardSkinList::GetData(row->ItemId);
    hooks.ShowBoard(hero ? hero->Prefab : std::string(), board ? board->Prefab : std::string(),
                    daily::ItemName(row->ItemId));
  } else if (itemClass == kItemClassCharacterSkin) {
    const TbCharacterSkin* skin = TbCharacterSkinList::GetData(row->ItemId);
    hooks.ShowChrarcter(skin ? skin->ShowPrefab : std::string(), skin ? daily::SkinName(*skin) : daily::ItemName(row->ItemId));
  } else {
    hooks.ShowGetProp(row->PrefabPath, engine::Format("{0} {1}", row->Amount, daily::ItemName(row->ItemId)), {});
  }
  // Moved out before DropClaim empties the member, and called after the state changes, so the
  // callback finds the tile already claimed.
  std::function<void()> callBack = std::move(_callBack);
  DropClaim();
  _state = State::SignIn;
  SetUI(true, true);
  if (callBack) callBack();
  return true;
}

// The listener captures this, so it must not outlive the tile.
void UISignRewardItem::OnDestroyed() { DropClaim(); }

}  // namespace game
