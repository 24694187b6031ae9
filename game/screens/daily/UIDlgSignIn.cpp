/*
 * Builds a calendar of day tiles and sets each one's state from the record's sign-in day and
 * whether today was claimed. OnStarted makes the tiles through CreateRewardsContent; later calls
 * from Show just refresh them. Claiming happens inside the tile, which then calls back here so
 * that UpdateRewardsImg can redraw the hint. Submit claims the ready tile, and a further Submit
 * closes the dialog, since no tile is claimable then.
 */
#include "game/screens/daily/UIDlgSignIn.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/player/GameManager.h"

namespace game {

void UIDlgSignIn::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  CreateRewardsContent();
}

void UIDlgSignIn::Show() {
  UIDialog::Show();
  // A day that became claimable while the game stayed open shows as claimable.
  if (_built) CreateRewardsContent();
  UpdateRewardsImg();
}

void UIDlgSignIn::CreateRewardsContent() {
  UISignRewardItem* first = uiSignRewardItem.get();
  if (!first || !GameManager::playerData) return;
  const int rows = static_cast<int>(TbSignInRewardList::List().size());
  const int days = std::min(rows, kDays);
  if (!_built) {
    _built = true;
    if (rows < kDays) engine::LogWarning(engine::Format("Sign-in: the reward table has {0} of {1} days", rows, kDays));
    engine::Node* parent = first->node().parent();
    for (int i = 0; i < days; ++i) {
      // Tile 0 is the template itself, so at most days - 1 copies are made; the template is hidden
      // when the table is empty.
      UISignRewardItem* item = first;
      if (i > 0) {
        engine::Node* copy = engine::Instantiate(first->node(), parent);
        item = copy ? copy->GetComponent<UISignRewardItem>() : nullptr;
        if (!item) continue;
      }
      item->node().SetActive(true);
      item->Init();
      uISignRewardItems.emplace_back(item);
    }
    if (days == 0) first->node().SetActive(false);
  }
  const PlayerData& record = *GameManager::playerData;
  const int d = record.signInDay;
  const bool claimedToday = record.IsSignInCurrentDay();
  for (size_t i = 0; i < uISignRewardItems.size(); ++i) {
    UISignRewardItem* item = uISignRewardItems[i].get();
    if (!item) continue;
    const int day = static_cast<int>(i);
    // With d = 3, tiles 0 to 2 show as claimed and tile 3 is claimable, or still waiting if
    // today's claim was made. At d = 0 the first tile is claimable whatever claimedToday says.
    if (day < d) {
      item->SetData(day, UISignRewardItem::State::SignIn, {});
    } else if (day == d && (day == 0 || !claimedToday)) {
      // The tile changes its own look on a claim, so the callback has just the hint to refresh.
      item->SetData(day, UISignRewardItem::State::CanRewarded, [this] { UpdateRewardsImg(); });
    } else {
      item->SetData(day, UISignRewardItem::State::NotTime, {});
    }
  }
}

void UIDlgSignIn::UpdateRewardsImg() {
  if (!GameManager::playerData) return;
  const int d = GameManager::playerData->signInDay;
  // index is the zero-based table row and dayNumber the day named to the player: d = 5 picks row
  // 6, named as day 7. Past day 15 the hint keeps its last content.
  int index = 0;
  int dayNumber = 0;
  bool board = false;
  if (d < 2) {
    index = 1, dayNumber = 2;
  } else if (d < 8) {
    index = 6, dayNumber = 7, board = true;
  } else if (d <= kDays) {
    index = 14, dayNumber = 15;
  } else {
    return;
  }
  const std::vector<TbSignInReward>& rows = TbSignInRewardList::List();
  if (index >= static_cast<int>(rows.size())) {
    engine::LogWarning(engine::Format("Sign-in: no reward row for day {0}", dayNumber));
    return;
  }
  const TbSignInReward& row = rows[index];
  std::string name;
  if (board) {
    name = daily::ItemName(row.ItemId);
  } else if (const TbCharacterSkin* skin = TbCharacterSkinList::GetData(row.ItemId)) {
    name = daily::SkinName(*skin);
    engine::LogInfo(engine::Format("Sign-in: day {0} gives {1}", dayNumber, name));
  } else {
    // A row with no matching skin is named through the item table instead.
    name = daily::ItemName(row.ItemId);
  }
  daily::SetText(textRewardDetail,
                 engine::Format(daily::Text("DlgSignIn/BG/Content/Down/ImageBG/Left/TextBottomTitle",
                                            "Sign in on day {0} to get {1}!"),
                                dayNumber, name));
  daily::ShowSprite(imgBottomReward, row.Image);
}

UISignRewardItem* UIDlgSignIn::ClaimableItem() const {
  for (const engine::Handle<UISignRewardItem>& handle : uISignRewardItems)
    if (UISignRewardItem* item = handle.get(); item && item->state() == UISignRewardItem::State::CanRewarded)
      return item;
  return nullptr;
}

bool UIDlgSignIn::OnCancelClick() {
  Hide();
  return true;
}

bool UIDlgSignIn::OnSubmitClick() {
  if (!_built) return true;  // the calendar is made on the dialog's first frame
  if (UISignRewardItem* item = ClaimableItem())
    item->Claim();
  else
    Hide();
  return true;
}

}  // namespace game
