/*
 * Deals out ranking rows from a pool: lstItems holds the known rows, lstIdles those waiting and
 * lstShows those on screen. The public AddItem overloads get a row from the private one, which
 * reuses an idle row or copies the template, then fill and colour it. Call HideAll before a
 * refill, or the new rows join those still shown.
 */
#include "game/screens/daily/UITopRun_Class.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

void UITopRun_Class::HideAll() {
  // Rebuilt from lstItems rather than appended to, so a second HideAll does not queue a row twice.
  lstIdles.clear();
  for (const engine::Handle<UITopRun_Item>& item : lstItems)
    if (item.get()) lstIdles.push_back(item);
  lstShows.clear();
  for (const engine::Handle<UITopRun_Item>& handle : lstItems)
    if (UITopRun_Item* item = handle.get()) item->Hide();
}

UITopRun_Item* UITopRun_Class::AddItem() {
  UITopRun_Item* item = nullptr;
  // A row destroyed while idle leaves an empty handle; such entries are dropped until a live one
  // turns up.
  while (!item && !lstIdles.empty()) {
    item = lstIdles.front().get();
    lstIdles.pop_front();
  }
  if (!item) {
    engine::Node* source = objItemTemplate.get();
    engine::Node* copy = source ? engine::Instantiate(*source, source->parent()) : nullptr;
    item = copy ? copy->GetComponent<UITopRun_Item>() : nullptr;
    if (!item) {
      engine::LogWarning("Ranking: the class has no row template");
      return nullptr;
    }
    // HideAll finds rows through lstItems, so a copy not entered here would never be hidden or
    // reused.
    lstItems.emplace_back(item);
  }
  item->Show();
  lstShows.emplace_back(item);
  return item;
}

// The row is already in lstShows here, so the first one sees size 1 and takes color1, the second
// sees 2 and takes color2.
void UITopRun_Class::ColourByCount(UITopRun_Item& item) { item.SetBgColor(lstShows.size() % 2 == 1 ? color1 : color2); }

UITopRun_Item* UITopRun_Class::AddItem(const std::string& head, const std::string& name, int score) {
  UITopRun_Item* item = AddItem();
  if (!item) return nullptr;
  item->SetData(head, name, score);
  ColourByCount(*item);
  return item;
}

UITopRun_Item* UITopRun_Class::AddItem(std::shared_ptr<engine::Sprite> head, const std::string& name, int score) {
  UITopRun_Item* item = AddItem();
  if (!item) return nullptr;
  item->SetData(std::move(head), name, score);
  ColourByCount(*item);
  return item;
}

UITopRun_Item* UITopRun_Class::AddItem(const TopRunData& data, int index) {
  UITopRun_Item* item = AddItem();
  if (!item) return nullptr;
  item->SetData(data);
  item->SetBgColor(index % 2 != 0 ? color2 : color1);
  return item;
}

}  // namespace game
