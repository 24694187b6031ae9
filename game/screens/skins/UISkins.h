// The skins screen: two tabs (characters, boards), a grid of skin cells, the hero on the
// preview renderer, the name of the skin on display, the gold owned, an in-use mark and
// the select and buy buttons. Every model change carries a serial number: a load that
// completes after a newer change, a tab switch or Hide puts nothing on the preview.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/device/ISimulatorInputHandler.h"
#include "game/framework/ui/UIFullPanel.h"

namespace engine {
class Button;
class Image;
class Node;
class RawImage;
class RectTransform;
class ScrollRect;
class TextLabel;
class Toggle;
}  // namespace engine

namespace game {

class EffectController;
class HeroController;
class UIMe_SkillItem;
class UIMe_ViewItem;
struct TbBoardSkin;
struct TbCharacterSkin;

enum class ViewType { Charaters = 0, Boards = 1 };

class UISkins : public UIFullPanel, public ISimulatorInputHandler {
 public:
  // Set in the template.
  engine::Handle<engine::Image> Imgmask;
  engine::Handle<engine::RawImage> actorView;
  engine::Handle<engine::Toggle> toggleCharacters;
  engine::Handle<engine::Toggle> toggleBoards;
  engine::Handle<engine::TextLabel> txtName;
  engine::Handle<engine::TextLabel> txtSkinName;
  engine::Handle<engine::TextLabel> txtGold;
  engine::Handle<engine::Node> objTipsA;  // optional
  engine::Handle<engine::Node> objSelected;
  engine::Handle<engine::Button> btnSelect;
  engine::Handle<engine::Button> btnGoldBuy;
  engine::Handle<engine::TextLabel> txtBuyGold;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Node> ItemsContent;  // the rect the cells go under
  engine::Handle<UIMe_ViewItem> objItemTemplate;
  engine::Handle<engine::Node> objRightRoot;
  std::vector<engine::Handle<UIMe_SkillItem>> lstSkillItems;
  engine::Handle<engine::TextLabel> txtLabelHero;
  engine::Handle<engine::TextLabel> txtLabelBoard;

  std::vector<engine::Handle<UIMe_ViewItem>> _lstViewItems;
  engine::Handle<UIMe_ViewItem> _clickedItem;
  engine::Handle<UIMe_ViewItem> _selectedItem;
  ViewType viewType = ViewType::Charaters;
  engine::Handle<HeroController> hero;
  engine::Handle<EffectController> heroShowEffect;
  engine::Handle<engine::Node> objBoard;
  const TbCharacterSkin* selectedCharacter = nullptr;
  const TbBoardSkin* selectedBoard = nullptr;

  bool SelectChangeCompeleted() const { return _selectChangeCompeleted; }
  void SetSelectChangeCompeleted(bool value);
  bool viewBoard() const { return viewType == ViewType::Boards; }

  void Show() override;
  void Hide() override;
  void ShowCharacters();
  void ShowBoards();
  void OnChangeCharacter(int skinId);
  void OnChangeBoard(int skinId);
  void UpdateCenterBottons(bool selected, bool had, int getMode, int intVal, const std::string& strVal);
  void OnItemClick(UIMe_ViewItem* cell);
  void SelectItem(UIMe_ViewItem* cell);
  void OnSelectClick();
  void OnBuyButtonClick();
  void OnGoldChange(int gold);
  UIMe_ViewItem* NewItem();
  void ClearItems();
  void UpdateCharacterSkillUI(const TbCharacterSkin& row);
  void UpdateBoardSkillUI(const TbBoardSkin& row);

  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

  void OnUpClick() override;
  void OnDownClick() override;
  void OnLeftClick() override;
  void OnRightClick() override;
  void OnLastClick() override;
  void OnNextClick() override;
  bool OnCancelClick() override;
  bool OnSubmitClick() override;
  bool OnButtonStartClick() override { return false; }
  bool OnButtonPowerClick() override { return false; }

  // Bumped by every model change, tab build and Hide (tests read it).
  uint32_t changeSerial() const { return _changeSerial; }

 protected:
  void OnStart() override;

 private:
  static engine::Task<> ChangeCharacter(engine::Handle<UISkins> self, const TbCharacterSkin* row, uint32_t serial);
  static engine::Task<> ChangeBoard(engine::Handle<UISkins> self, const TbBoardSkin* row, uint32_t serial);
  static engine::Task<> BuildBoards(engine::Handle<UISkins> self, uint32_t serial);
  static engine::Task<> ScrollToSelectedLater(engine::Handle<UISkins> self);
  void RemoveShowEffect();
  void ReleaseBoard();
  void MoveBy(int step);
  int ClickedIndex() const;

  bool _selectChangeCompeleted = true;
  uint32_t _changeSerial = 0;
  uint64_t _goldListener = 0;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ViewType> {
  using T = game::ViewType;
  static constexpr std::array<std::pair<T, const char*>, 2> values{{{T::Charaters, "Charaters"}, {T::Boards, "Boards"}}};
};
