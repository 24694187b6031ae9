// The upgrades screen: the four upgradable power-ups' rows in a two-column grid,
// each bought a level at a time with gold. The gamepad moves a focus over the
// rows and Submit buys the focused one; Escape or Cancel closes the screen and
// the back stack brings back the one below. The top bar shows over it.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIFullPanel.h"
#include "game/player/PlayerTypes.h"
#include "game/screens/upgrades/UIUpgradeItem.h"

namespace engine {
class Button;
class GridLayoutGroup;
}  // namespace engine

namespace game {

// Fills a power-up's screen row from the table row of the player's level; a type
// without a table row leaves the screen row as it was. Shared with the upgrade dialog.
void FillUpgradeRow(UIUpgradeItem* row, UpgradeItemType type);

class UIUpgrade : public UIFullPanel, public ISimulatorInputHandler {
 public:
  // The screen width at which the grid is tightened and the rows drawn at 0.95.
  static constexpr int kNarrowScreenWidth = 904;

  engine::Handle<engine::GridLayoutGroup> gridLayoutGroup;
  engine::Handle<UIUpgradeItem> upgradeJetpack;
  engine::Handle<UIUpgradeItem> upgradeSuperSneakers;
  engine::Handle<UIUpgradeItem> upgradeMagnet;
  engine::Handle<UIUpgradeItem> upgradeMultiplier;
  std::vector<engine::Handle<UIUpgradeItem>> lstItems;  // gamepad order, two columns
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Button> btnOpenDlgUpgrade;  // the dialog with the rows and the consumables

  UIUpgradeItem* selectedItem() const { return _selectedItem.get(); }

  void Show() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

  void OnUpClick() override;
  void OnDownClick() override;
  void OnLeftClick() override;
  void OnRightClick() override;
  void OnLastClick() override {}
  void OnNextClick() override {}
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }

  // Moves the focus; a change from one row to another plays the selection sound.
  void SelectItem(UIUpgradeItem* item);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  int IndexOfSelected() const;
  void SelectAt(int index);

  engine::Handle<UIUpgradeItem> _selectedItem;
};

}  // namespace game
