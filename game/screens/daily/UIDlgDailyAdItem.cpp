/*
 * Draws one advert reward tile from a state and a table row, switching on the part that matches
 * the state and hiding the others. The connection-error button shows a hint through the UI system.
 * The index and callback passed to SetData are ignored.
 */
#include "game/screens/daily/UIDlgDailyAdItem.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/UIStrings.h"
#include "game/screens/daily/DailyCommon.h"
#include "game/screens/main/UITopHint.h"

namespace game {

void UIDlgDailyAdItem::OnStarted() {
  if (engine::Button* b = btnConnetionError.get())
    b->onClick.Add(
        [] {
          if (UISystem::haveInstance())
            if (UITopHint* hint = UISystem::Instance()->LoadUI<UITopHint>()) hint->Show(UIStrings::ConnectionError);
        },
        this);
}

void UIDlgDailyAdItem::SetData(State state, const TbDailyAdRewards& dailyRewards, int, std::function<void()>) {
  _state = state;
  const TbItem* item = TbItemList::GetData(dailyRewards.ItemId);
  // An unknown item keeps whatever icon the tile had, while the amount and state are still filled
  // in.
  if (!item) engine::LogWarning("Daily advert: no item " + std::to_string(dailyRewards.ItemId));
  if (item) daily::ShowSprite(imgRewardIcon, item->Icon);
  daily::SetText(textRewardCount, std::to_string(dailyRewards.Amount));
  const bool canGet = state == State::CanGet;
  const bool done = state == State::Compeleted;
  if (engine::Image* image = imgSeletedBG.get()) image->node().SetActive(canGet);
  daily::SetShown(rectCanGetContent.get(), canGet);
  if (engine::Image* image = imgSeleted.get()) image->node().SetActive(done);
  daily::SetShown(rectCompeletedContent.get(), done);
  daily::SetShown(rectWaitContent.get(), state == State::Wait);
  // Leaves the button without listeners, so pressing it on a ready tile claims nothing.
  if (engine::Button* b = btnGet.get()) b->onClick.Clear();
}

}  // namespace game
