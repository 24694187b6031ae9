/*
 * Shows the power-up rows and moves a selection among them by direction keys, with submit buying
 * the selected one. Showing fills the rows from the player's levels and the upgrade table;
 * enabling selects the first item and registers for input, and disabling undoes both. The
 * direction handlers work out an index from lstItems and pass it through SelectAt to SelectItem,
 * the one place that changes _selectedItem.
 */
#include "game/screens/upgrades/UIUpgrade.h"

#include "engine/core/Node.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/config/ConfigTables.h"
#include "game/device/SimulatorUI.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/upgrades/UIDlgUpgrade.h"
#include "game/screens/upgrades/UIUpgradeItem.h"

namespace game {

namespace {

// The level saved for a power-up. No record, or a type outside these four, counts as level 0.
int RecordLevel(UpgradeItemType type) {
  const PlayerData* record = GameManager::playerData.get();
  if (!record) return 0;
  switch (type) {
    case UpgradeItemType::Jetpack: return record->JetpackLv;
    case UpgradeItemType::ElasticShoes: return record->SuperSneakersLv;
    case UpgradeItemType::Magnet: return record->MagnetLv;
    case UpgradeItemType::DoubleScore: return record->DoubleScoreLv;
    default: return 0;
  }
}

bool UpgradeQuitDialogShows() { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<DlgQuitPanel>(); }

}  // namespace

// Looks the row up by type and current level together. When the table has no such pair, the widget
// keeps what it showed before; a null widget is accepted, so callers can pass an unresolved
// handle's result.
void FillUpgradeRow(UIUpgradeItem* row, UpgradeItemType type) {
  if (!row) return;
  if (const TbUpgradeItem* data = TbUpgradeItemList::FindItem(static_cast<int>(type), RecordLevel(type)))
    row->SetData(data->Level, data->KeepTime, data->UpgradeGold);
}

void UIUpgrade::OnCreate() {
  UIFullPanel::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnOpenDlgUpgrade.get())
    b->onClick.Add([] { if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIDlgUpgrade>(); }, this);
}

void UIUpgrade::OnStart() {
  UIFullPanel::OnStart();
  // The tighter grid applies at exactly this width; any other leaves the template's layout
  // untouched.
  if (engine::Canvas::screenSize().x != kNarrowScreenWidth) return;
  engine::GridLayoutGroup* grid = gridLayoutGroup.get();
  if (!grid) return;
  grid->padding.left = 16;
  grid->spacing = glm::vec2(-2.0f, 10.0f);
  // Scales only the children present at start to 95 percent; cells added later would keep their
  // full size.
  for (const auto& child : grid->node().children()) child->transform().SetLocalScale(glm::vec3(0.95f));
}

void UIUpgrade::Show() {
  UIFullPanel::Show();
  if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UITopBar>();
  FillUpgradeRow(upgradeJetpack.get(), UpgradeItemType::Jetpack);
  FillUpgradeRow(upgradeSuperSneakers.get(), UpgradeItemType::ElasticShoes);
  FillUpgradeRow(upgradeMagnet.get(), UpgradeItemType::Magnet);
  FillUpgradeRow(upgradeMultiplier.get(), UpgradeItemType::DoubleScore);
}

void UIUpgrade::OnEnabled() {
  if (!lstItems.empty()) SelectItem(lstItems.front().get());
  SimulatorUI::AddInputHandler(this);
}

void UIUpgrade::OnDisabled() {
  // Clearing the selection here also makes the next OnEnabled silent, as there is no previous item
  // for the sound to react to.
  SelectItem(nullptr);
  SimulatorUI::RemoveInputHandler(this);
}

void UIUpgrade::Update() {
  const engine::InputSystem* input = engine().Get<engine::InputSystem>();
  if (input && input->input().GetKeyDown(engine::KeyCode::Escape)) OnCancelClick();
}

// The sound needs a previous and a different new item, so neither the first selection nor clearing
// plays it. The old item is unselected before the new one is selected, which leaves an item
// selected when it is chosen again.
void UIUpgrade::SelectItem(UIUpgradeItem* item) {
  UIUpgradeItem* previous = _selectedItem.get();
  if (previous && item && previous != item && AudioManager::haveInstance())
    AudioManager::Instance()->PlayAudio("ui_select", 0, AudioChannel::None);
  if (previous) previous->OnUnSelected();
  _selectedItem = engine::Handle<UIUpgradeItem>(item);
  if (item) item->OnSelected();
}

int UIUpgrade::IndexOfSelected() const {
  const UIUpgradeItem* selected = _selectedItem.get();
  for (size_t i = 0; i < lstItems.size(); ++i)
    if (selected && lstItems[i].get() == selected) return static_cast<int>(i);
  return -1;
}

// Drops an index outside the list, which covers what the wrapping in the direction handlers does
// not bring into range.
void UIUpgrade::SelectAt(int index) {
  if (index >= 0 && index < static_cast<int>(lstItems.size())) SelectItem(lstItems[index].get());
}

void UIUpgrade::OnUpClick() {
  const int n = static_cast<int>(lstItems.size());
  if (n == 0) return;
  // Up wraps by adding the count: with 4 items, item 0 gives -2 and lands on 2, the bottom of the
  // same column in a grid two wide.
  int i = IndexOfSelected() - 2;
  if (i < 0) i += n;
  SelectAt(i);
}

void UIUpgrade::OnDownClick() {
  const int n = static_cast<int>(lstItems.size());
  if (n == 0) return;
  int i = IndexOfSelected() + 2;
  // The remainder keeps the column when wrapping to the top: with 4 items, item 3 gives 5 and
  // lands on 1.
  if (i >= n) i %= 2;
  SelectAt(i);
}

void UIUpgrade::OnLeftClick() {
  const int n = static_cast<int>(lstItems.size());
  if (n == 0) return;
  int i = IndexOfSelected() - 1;
  // With nothing selected the index is -1, so left goes to the last item, and right in
  // OnRightClick to the first.
  if (i < 0) i = n - 1;
  SelectAt(i);
}

void UIUpgrade::OnRightClick() {
  const int n = static_cast<int>(lstItems.size());
  if (n == 0) return;
  int i = IndexOfSelected() + 1;
  if (i >= n) i = 0;
  SelectAt(i);
}

bool UIUpgrade::OnCancelClick() {
  if (UpgradeQuitDialogShows()) return false;
  Hide();
  return true;
}

bool UIUpgrade::OnSubmitClick() {
  if (UpgradeQuitDialogShows()) return false;
  // Without a selected item nothing is bought, yet the press still returns true.
  if (UIUpgradeItem* item = _selectedItem.get()) item->OnBuyClick();
  return true;
}

}  // namespace game
