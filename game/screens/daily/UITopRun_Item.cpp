/*
 * Fills a ranking row and keeps count of the sprites it loaded by key. The SetData overloads that
 * change the avatar first call DropSprites, which gives back the held keys and raises _generation;
 * those that load by key then go through LoadInto. A finished load compares the generation it
 * started with against the row's present one and writes only when they match. The overload with
 * just a name and a score touches the texts alone.
 */
#include "game/screens/daily/UITopRun_Item.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/LeaderBoard.h"
#include "game/screens/ScreenText.h"

namespace game {

glm::vec4 UITopRun_Item::bgColor() const {
  const engine::Image* bg = imgBG.get();
  // A row without a background image reports opaque white.
  return bg ? bg->color : glm::vec4(1.0f);
}

void UITopRun_Item::SetBgColor(const glm::vec4& color) {
  if (engine::Image* bg = imgBG.get()) bg->color = color;
}

void UITopRun_Item::Show() { UIBase::Show(); }

void UITopRun_Item::Hide() {
  UIBase::Hide();
  DropSprites();
}

void UITopRun_Item::DropSprites() {
  // Makes loads still under way out of date: one started at generation 4 finds 5 on completion and
  // gives its key back.
  ++_generation;
  if (engine::Image* head = imgHead.get()) head->sprite = nullptr;
  // The frame is cleared only if this row loaded it, so one that came with the layout stays. The
  // avatar is always cleared, since it may be a caller's sprite that has no key.
  if (!_heldFrame.empty())
    if (engine::Image* frame = imgHeadFrame.get()) frame->sprite = nullptr;
  engine::AssetStore& store = engine::Assets(engine());
  // The exchange empties the key as it is released, so Hide followed by OnDestroyed does not
  // release it twice.
  for (std::string* held : {&_heldHead, &_heldFrame})
    if (!held->empty()) store.Release(std::exchange(*held, std::string()));
}

void UITopRun_Item::SetData(const std::string& name, int score) {
  if (engine::TextLabel* label = txtName.get()) label->text = name;
  if (engine::TextLabel* label = txtScore.get()) label->text = FormatN0(score);
}

void UITopRun_Item::SetData(const std::string& headName, const std::string& name, int score) {
  DropSprites();
  LoadInto(Slot::Head, headName);
  SetData(name, score);
}

void UITopRun_Item::SetData(std::shared_ptr<engine::Sprite> head, const std::string& name, int score) {
  DropSprites();
  // A sprite handed in has no key: _heldHead stays empty and the store is not asked to release it.
  if (engine::Image* image = imgHead.get()) image->sprite = std::move(head);
  SetData(name, score);
}

void UITopRun_Item::SetData(const TopRunData& data) {
  DropSprites();
  // HeadId 3 gives "toprun_head_3", while HeadFrameId 3 gives "head_frame3", with no underscore
  // before the number.
  LoadInto(Slot::Head, "toprun_head_" + std::to_string(data.HeadId));
  LoadInto(Slot::Frame, "head_frame" + std::to_string(data.HeadFrameId));
  SetData(data.Name, data.Score);
}

void UITopRun_Item::LoadInto(Slot slot, const std::string& key) {
  engine::AssetStore* store = &engine::Assets(engine());
  // The callback keeps a handle instead of this, because the row may be destroyed before the load
  // completes.
  engine::Handle<UITopRun_Item> self(this);
  const int generation = _generation;
  store->LoadAsync<engine::SpriteAsset>(key).OnCompleted(
      [store, self, generation, slot, key](std::shared_ptr<engine::SpriteAsset> sprite) {
        if (!sprite) return;  // a failed load holds nothing and leaves the previous sprite
        UITopRun_Item* row = self.get();
        if (!row || row->_generation != generation) {
          store->Release(key);
          return;
        }
        engine::Image* image = (slot == Slot::Head ? row->imgHead : row->imgHeadFrame).get();
        std::string& held = slot == Slot::Head ? row->_heldHead : row->_heldFrame;
        // A key still held in the slot is given back before it is overwritten, as its reference
        // could not be found afterwards.
        if (!held.empty()) store->Release(held);
        held = key;
        if (image) image->sprite = sprite->sprite;
      });
}

// Covers a row destroyed while shown, which never went through Hide.
void UITopRun_Item::OnDestroyed() { DropSprites(); }

}  // namespace game
