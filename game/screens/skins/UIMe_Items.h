// The skins screen's small parts: a grid cell (UIMe_ViewItem), a skill line with its
// hover bubble (UIMe_SkillItem) and a toggle tile with a lock (UIMe_SkinItem).
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Image;
class Node;
class RectTransform;
class TextLabel;
class Toggle;
}  // namespace engine

namespace game {

// UISkins tells cells apart by two numbers: _id takes the character or board id of the table row,
// _skinId the row's own id. A click goes back through onClickEvent with the cell itself, and the
// screen reads SkinId() to choose what to preview.
class UIMe_ViewItem : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Node> objClicked;
  engine::Handle<engine::Node> objHad;
  engine::Handle<engine::Node> objSelected;
  // NewItem in UISkins sets this right after copying the template, and the pointer passed along
  // becomes the screen's clicked cell.
  std::function<void(UIMe_ViewItem*)> onClickEvent;

  int Id() const { return _id; }
  int SkinId() const { return _skinId; }

  void SetData(int id, const std::string& assetName, bool had, bool selected);
  void SetData(int id, int skinId, const std::string& assetName, bool had, bool selected);
  void SetClicked(bool clicked);
  void SetHad(bool had);
  void SetSelected(bool selected);

  void OnCreated() override;
  void OnPointerClick(engine::PointerEventData& event) override;

 private:
  int _id = 0;
  int _skinId = 0;
};

// PointerEnter and PointerExit take no event, so code without a pointer can drive the same hover
// handling; the two overrides below just forward to them.
class UIMe_SkillItem : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  engine::Handle<engine::Image> imgSkill;
  engine::Handle<engine::Node> rectBulletContent;
  engine::Handle<engine::TextLabel> textSkillDetail;

  // The icon's sprite, and the localised text of `skillDesc` with {0} = skillNum.
  void SetData(const std::string& iconStr, const std::string& skillDesc, const std::string& skillNum);
  void PointerEnter();
  void PointerExit();

  void OnPointerEnter(engine::PointerEventData&) override { PointerEnter(); }
  void OnPointerExit(engine::PointerEventData&) override { PointerExit(); }
};

class UIMe_SkinItem : public UIBase {
 public:
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Node> objLock;
  std::function<void(int)> onSelectEvent;

  // Can be null, since it resolves a handle: test it before use.
  engine::Toggle* toggle() const { return _toggle.get(); }
  int Id() const { return _id; }
  // The class keeps no lock flag among its fields, so a change here has only objLock and the
  // toggle to work with.
  bool Lock() const;
  void SetLock(bool locked);

  void SetData(int id, const std::string& iconName, bool canUnlock);

  void OnCreated() override;

 private:
  engine::Handle<engine::Toggle> _toggle;
  int _id = 0;
};

}  // namespace game
