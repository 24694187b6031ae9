/*
 * Offers one consumable at a time, with its stock, its gold price and buttons to buy it or watch
 * an advert. Show(type) rebinds both action buttons to the type, then fills the labels from the
 * player record. A purchase refreshes only the gold and stock labels. ShowRunItemOffer wraps the
 * dialog for use during a run: it pauses the run, hooks the resume onto the dialog's hide and then
 * shows it.
 */
#include "game/screens/shop/UIDlgGetBoard.h"

#include <functional>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/ScreenText.h"
#include "game/screens/shop/ShopWidgets.h"

namespace game {

namespace {
// The title and icon slot of a consumable: 0 hoverboard, 1 rocket, 2 score multiplier.
int SlotOf(UpgradeItemType type) {
  // The slots index txtTops and ImgItemIcons, so this mapping and the order of those lists must
  // change together. A type without a slot gives -1, which Show takes as "nothing to offer".
  switch (type) {
    case UpgradeItemType::Skateboard: return 0;
    case UpgradeItemType::Rocket: return 1;
    case UpgradeItemType::ScoreMultipy: return 2;
    default: return -1;
  }
}

int StockOf(const PlayerData& player, UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Skateboard: return player.SkateBoard;
    case UpgradeItemType::ScoreMultipy: return player.Multiple;
    case UpgradeItemType::Rocket: return player.Rocket;
    default: return 0;
  }
}

// Turns on the entry at `slot` and turns off the others: slot 1 of three leaves 0 and 2 inactive.
// With -1 no index matches, so all are hidden.
template <class T>
void ShowOnly(const std::vector<engine::Handle<T>>& items, int slot) {
  for (size_t i = 0; i < items.size(); ++i)
    if (T* item = items[i].get()) item->node().SetActive(static_cast<int>(i) == slot);
}
}  // namespace

void UIDlgGetBoard::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnConnectionError.get()) b->onClick.Add([] { ShowConnectionError(); }, this);
  // The stock text follows a language switch while the dialog shows.
  LocalManager::Instance().OnUpdateEvents.Add(
      [this] {
        if (IsShowing()) ShowHave(_stock);
      },
      this);
}

// Keeps the number as well as showing it, because the language-switch handler has to format the
// same stock again.
void UIDlgGetBoard::ShowHave(int stock) {
  _stock = stock;
  if (engine::TextLabel* label = txtHave.get()) label->text = engine::Format(UIStrings::HaveBoardStr, stock);
}

void UIDlgGetBoard::Show() { Show(UpgradeItemType::Skateboard); }

void UIDlgGetBoard::Show(UpgradeItemType upgradeItemType) {
  engine::Button* buy = btnGoldBuy.get();
  engine::Button* watch = btnWatch.get();
  // The dialog is reused for different types, so the previous handlers go first; otherwise one
  // click on buy would also purchase the type shown before.
  if (buy) buy->onClick.Clear();
  if (watch) watch->onClick.Clear();
  const int slot = SlotOf(upgradeItemType);
  ShowOnly(txtTops, slot);
  ShowOnly(ImgItemIcons, slot);
  const PlayerData* player = GameManager::playerData.get();
  const int stock = player && slot >= 0 ? StockOf(*player, upgradeItemType) : 0;
  if (slot >= 0) {
    if (buy) buy->onClick.Add([this, upgradeItemType] { GoldBuyItem(upgradeItemType); }, this);
    if (watch) watch->onClick.Add([this, upgradeItemType] { WatchAdByItem(upgradeItemType); }, this);
  }
  UIDialog::Show();
  if (engine::TextLabel* label = txtKey.get()) label->text = FormatN0(player ? player->Key : 0);
  if (engine::TextLabel* label = txtGold.get()) label->text = FormatN0(player ? player->Gold : 0);
  ShowHave(stock);
  if (engine::TextLabel* label = txtGoldNeed.get())
    label->text = std::to_string(slot >= 0 ? GameManager::ItemCoinNeed(upgradeItemType) : 0);
}

void UIDlgGetBoard::GoldBuyItem(UpgradeItemType type) {
  int count = 0;
  // A refused purchase leaves the labels as they were. On success `count` is shown as the new
  // stock.
  if (!GameManager::BuyItem(type, count)) return;
  const PlayerData* player = GameManager::playerData.get();
  if (engine::TextLabel* label = txtGold.get()) label->text = FormatN0(player ? player->Gold : 0);
  ShowHave(count);
}

void UIDlgGetBoard::WatchAdByItem(UpgradeItemType type) { GameManager::WatchAd_AddItem(type, nullptr); }

void ShowRunItemOffer(UpgradeItemType type, std::function<void()> afterHide) {
  if (GameManager::gameState() != GameState::Play || !UISystem::haveInstance()) return;
  UIDlgGetBoard* dialog = UISystem::Instance()->LoadUI<UIDlgGetBoard>();
  // Without the dialog the run is not paused at all, so it can never be left paused.
  if (!dialog) return;
  GameManager::GamePause(PauseOwner::BoardOffer);
  engine::Handle<UIDlgGetBoard> handle(dialog);
  // Drops a hook left from an earlier offer, so one hide resumes the run once.
  dialog->onHide.ClearHooks();
  dialog->onHide.Add([handle, afterHide = std::move(afterHide)] {
    // One-shot: taken off before the run resumes, so a later show of the dialog
    // (from a screen, with no run paused) never continues a run.
    if (UIDlgGetBoard* d = handle.get()) d->onHide.ClearHooks();
    GameManager::GameContinue(true);
    if (afterHide) afterHide();
  });
  // Shown last, when the pause and the resume hook are both in place.
  dialog->Show(type);
}

}  // namespace game
