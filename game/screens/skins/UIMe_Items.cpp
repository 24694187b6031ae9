/*
 * Fills the cells and rows of the skin screens: picture cells with clicked, owned and selected
 * marks, skill rows with a pop-up bubble, and toggle rows with a lock. Each SetData stores the id
 * and redraws the marks; clicks and toggles are passed on through callbacks that the owner sets.
 */
#include "game/screens/skins/UIMe_Items.h"

#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/framework/AssetsManager.h"
#include "game/localisation/LocalManager.h"

namespace game {

namespace {
// Gives null for an empty key, a missing assets manager or an unknown sprite, and callers assign
// that null to the image, so an old picture does not linger.
std::shared_ptr<engine::Sprite> SkinSprite(const std::string& key) {
  if (key.empty() || !AssetsManager::haveInstance()) return nullptr;
  auto asset = AssetsManager::Instance()->GetSpriteAs<engine::SpriteAsset>(key);
  return asset ? asset->sprite : nullptr;
}

void ShowNode(const engine::Handle<engine::Node>& handle, bool on) {
  if (engine::Node* n = handle.get()) n->SetActive(on);
}
}  // namespace

void UIMe_ViewItem::OnCreated() { ShowNode(objClicked, false); }

void UIMe_ViewItem::SetData(int id, const std::string& assetName, bool had, bool selected) {
  _id = id;
  if (engine::Image* img = image.get()) img->sprite = SkinSprite(assetName);
  // A cell filled again starts unclicked, whatever its last use left.
  SetClicked(false);
  SetHad(had);
  SetSelected(selected);
}

void UIMe_ViewItem::SetData(int id, int skinId, const std::string& assetName, bool had, bool selected) {
  SetData(id, assetName, had, selected);
  _skinId = skinId;
}

void UIMe_ViewItem::SetClicked(bool clicked) { ShowNode(objClicked, clicked); }
void UIMe_ViewItem::SetHad(bool had) { ShowNode(objHad, had); }
void UIMe_ViewItem::SetSelected(bool selected) { ShowNode(objSelected, selected); }

void UIMe_ViewItem::OnPointerClick(engine::PointerEventData&) {
  if (onClickEvent) onClickEvent(this);
}

void UIMe_SkillItem::SetData(const std::string& iconStr, const std::string& skillDesc, const std::string& skillNum) {
  if (engine::Image* img = imgSkill.get()) img->sprite = SkinSprite(iconStr);
  // `skillDesc` is a localisation key; `skillNum` goes into the {0} of the translated text.
  if (engine::TextLabel* label = textSkillDetail.get())
    label->text = engine::Format(LocalManager::Instance().GetLocalText(skillDesc), skillNum);
}

void UIMe_SkillItem::PointerEnter() {
  ShowNode(rectBulletContent, true);
}

void UIMe_SkillItem::PointerExit() {
  ShowNode(rectBulletContent, false);
}

void UIMe_SkinItem::OnCreated() {
  _toggle = node().GetComponent<engine::Toggle>();
  if (engine::Toggle* t = _toggle.get())
    t->onValueChanged.Add(
        [this](bool on) {
          // The toggle reports both directions; only switching on counts as a selection. `_id` is
          // read when the event fires, so a row filled again reports its new id.
          if (on && onSelectEvent) onSelectEvent(_id);
        },
        this);
  SetLock(false);
}

// The lock node's own active flag is the only record of the state; a row without that node counts
// as unlocked.
bool UIMe_SkinItem::Lock() const {
  const engine::Node* lock = objLock.get();
  return lock && lock->activeSelf();
}

void UIMe_SkinItem::SetLock(bool locked) { ShowNode(objLock, locked); }

void UIMe_SkinItem::SetData(int id, const std::string& iconName, bool canUnlock) {
  // Brings back a row that was hidden earlier.
  if (!IsShowing()) Show();
  _id = id;
  if (engine::Image* img = imgIcon.get()) img->sprite = SkinSprite(iconName);
  SetLock(!canUnlock);
}

}  // namespace game
