/*
 * Builds and refreshes the rows of the language dialog. OnCreate turns the template row and its
 * copies into UI_LanItem rows, and Show calls UpdateItems, which fills them from LanguageListEx
 * and the stored LanIndex. Each named row calls UpdateItems again after a confirmed switch, so
 * names and mark follow the new language. The dialog is registered as an input handler between
 * OnEnabled and OnDisabled.
 */
#include "game/screens/settings/UIDlgLanguage.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/device/SimulatorUI.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LanguageList.h"
#include "game/player/GameSettings.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/settings/UI_LanItem.h"

namespace game {

void UIDlgLanguage::OnCreate() {
  UIDialog::OnCreate();
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  engine::Node* templateRow = objLanItem.get();
  if (!templateRow) return;
  const int count = static_cast<int>(LanguageListEx::List().size());
  // The copies are made before the template row gets its component, so each row finds its own children.
  std::vector<engine::Node*> rows{templateRow};
  // Starts at 1 because the template already serves as row 0: four languages need three copies,
  // and an empty list still leaves one row.
  for (int i = 1; i < count; ++i)
    if (engine::Node* copy = engine::Instantiate(*templateRow, templateRow->parent())) rows.push_back(copy);
  for (size_t i = 0; i < rows.size(); ++i) {
    UI_LanItem* item = rows[i]->AddComponent<UI_LanItem>();
    item->Index = static_cast<int>(i);
    lanItems.emplace_back(item);
  }
}

void UIDlgLanguage::OnEnabled() { SimulatorUI::AddInputHandler(this); }

void UIDlgLanguage::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

bool UIDlgLanguage::OnCancelClick() {
  // Swallows Cancel while the question is up, so this dialog does not close beneath it.
  if (UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<DlgYesOrNo>()) return true;
  if (engine::Button* b = btnClose.get())
    b->onClick.Invoke();
  else
    Hide();
  return true;
}

void UIDlgLanguage::Show() {
  UIDialog::Show();
  UpdateItems();
}

void UIDlgLanguage::UpdateItems() {
  const std::vector<Language>& languages = LanguageListEx::List();
  const int rowCount = static_cast<int>(lanItems.size());
  // Keeps a stored index within the rows: with 5 rows, 9 becomes 4. The inner max keeps the upper
  // bound at 0 when there are no rows, since std::clamp needs bounds in order.
  const int index = std::clamp(GameSettings::settings.LanIndex, 0, std::max(0, rowCount - 1));
  // Emptied first, so no earlier row stays selected when none matches.
  selectedItem = {};
  for (size_t idx = 0; idx < languages.size() && idx < lanItems.size(); ++idx) {
    UI_LanItem* row = lanItems[idx].get();
    if (!row) continue;
    const Language& language = languages[idx];
    // A short line of the language list has no name for this row: the row shows nothing.
    if (idx >= language.Names.size() || static_cast<size_t>(index) >= language.Names.size()) {
      engine::LogWarning(engine::Format("[UIDlgLanguage] language {0} ({1}) has {2} names; its row stays empty", idx,
                                        language.Key, language.Names.size()));
      row->SetData({}, {}, false);
      row->onClick = nullptr;
      row->node().SetActive(false);
      continue;
    }
    // Brings back a row that an earlier pass hid.
    row->node().SetActive(true);
    // The mark goes by the entry's INDEX field, while the names go by list position, so both must
    // agree for the right row to be marked.
    const bool selected = index == language.INDEX;
    row->SetData(language.Names[idx], language.Names[index], selected);
    row->onClick = [this] { UpdateItems(); };
    if (selected) selectedItem = lanItems[idx];
  }
  // Rows made for a longer list than there is now show nothing.
  for (size_t idx = languages.size(); idx < lanItems.size(); ++idx)
    if (UI_LanItem* row = lanItems[idx].get()) row->node().SetActive(false);
  // Uses the clamped index, as the rows do.
  if (engine::TextLabel* label = txtLanName.get()) label->text = LanguageListEx::GetLanName(index);
  engine::LogInfo(engine::Format("AAA:{0}/{1}", index, GameSettings::settings.LanIndex));
}

}  // namespace game
