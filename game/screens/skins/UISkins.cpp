/*
 * Fills a grid with the skins of one tab, previews the clicked one on the staged hero, and puts it
 * to use or buys it. Building a tab makes the cells and then calls OnChangeCharacter or
 * OnChangeBoard, the same entry points a click takes; these update labels and buttons at once and
 * leave the model to a detached coroutine. The coroutines carry the _changeSerial they began with
 * and give up after a load if the field has moved on. _clickedItem is the cell on display,
 * _selectedItem the cell in use. Hide drops the cells, rows and handles again.
 */
#include "game/screens/skins/UISkins.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/config/ConfigTables.h"
#include "game/device/SimulatorUI.h"
#include "game/framework/AudioManager.h"
#include "game/framework/effects/EffectController.h"
#include "game/framework/effects/EffectManager.h"
#include "game/framework/ui/ScrollViewEx.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/player/GameSettings.h"
#include "game/run/HeroController.h"
#include "game/screens/ScreenText.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/preview/PreviewStage.h"
#include "game/screens/preview/RevealPanel.h"
#include "game/screens/skins/UIMe_Items.h"

namespace game {

namespace {

// Null when there is no viewer. Callers ask again after a co_await instead of keeping the pointer,
// because the viewer can go away during the wait.
ActorViewer* Viewer() { return ActorViewer::haveInstance() ? ActorViewer::Instance() : nullptr; }

bool Owns(const std::vector<int>& owned, int id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); }

// A skin row by id; an id without a row logs and gives nothing, so the screen skips it.
const TbCharacterSkin* CharacterRow(int id) {
  TbCharacterSkinList::Datas();
  const TbCharacterSkin* row = TbCharacterSkinList::GetData(id);
  if (!row) engine::LogWarning("UISkins: no character skin row " + std::to_string(id));
  return row;
}

// Gives null for an unknown id, as CharacterRow does, so callers test the result before reading
// it.
const TbBoardSkin* BoardRow(int id) {
  TbBoardSkinList::Datas();
  const TbBoardSkin* row = TbBoardSkinList::GetData(id);
  if (!row) engine::LogWarning("UISkins: no board skin row " + std::to_string(id));
  return row;
}

// Returns pointers into `rows`, so the table must outlive the result. Equal OrderIndex values keep
// their table order thanks to the stable sort. With hideNegative, indices 2, -1, 0 come out as 0,
// 2; without it as -1, 0, 2.
template <class Row>
std::vector<const Row*> Sorted(const std::vector<Row>& rows, bool hideNegative) {
  std::vector<const Row*> out;
  for (const Row& row : rows)
    if (!hideNegative || row.OrderIndex >= 0) out.push_back(&row);
  std::stable_sort(out.begin(), out.end(), [](const Row* a, const Row* b) { return a->OrderIndex < b->OrderIndex; });
  return out;
}

void SetNodeActive(const engine::Handle<engine::Node>& handle, bool on) {
  if (engine::Node* n = handle.get()) n->SetActive(on);
}

// Switches the whole node that carries the component, not just the component. An empty handle is
// skipped, which lets optional template parts stay unset.
template <class T>
void SetActive(const engine::Handle<T>& handle, bool on) {
  if (T* c = handle.get()) c->node().SetActive(on);
}

// Reads the node's own flag and not its parents'. An empty handle counts as inactive.
template <class T>
bool IsActive(const engine::Handle<T>& handle) {
  const T* c = handle.get();
  return c && c->node().activeSelf();
}

// A number as the default format writes it: no trailing zeros (1.2, 2).
std::string DefaultNumber(float value) {
  // %g keeps six significant digits, which hides the float's rounding: 1.2f widens to about
  // 1.20000005 and still prints 1.2. From a million up it switches to exponent form, so 1000000
  // prints as 1e+06.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool QuitDialogShows() { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<DlgQuitPanel>(); }

}  // namespace

// Keeps the flag and the mask in step: the mask shows exactly while a change is unfinished. Set
// the flag through here, or the mask and the guard in OnItemClick will disagree.
void UISkins::SetSelectChangeCompeleted(bool value) {
  _selectChangeCompeleted = value;
  SetActive(Imgmask, !value);
}

void UISkins::OnStart() {
  UIFullPanel::OnStart();
  if (engine::Toggle* t = toggleCharacters.get())
    t->onValueChanged.Add(
        [this](bool on) {
          // The tab being switched off also reports a change; acting on that would build the tab
          // the player is leaving.
          if (on) ShowCharacters();
        },
        this);
  if (engine::Toggle* t = toggleBoards.get())
    t->onValueChanged.Add(
        [this](bool on) {
          if (on) ShowBoards();
        },
        this);
  if (engine::Button* b = btnSelect.get()) b->onClick.Add([this] { OnSelectClick(); }, this);
  if (engine::Button* b = btnGoldBuy.get()) b->onClick.Add([this] { OnBuyButtonClick(); }, this);
  // The template stays in the scene as the source for NewItem, which has to activate each copy
  // because the original is inactive.
  SetActive(objItemTemplate, false);
  // The traditional Chinese tab labels run to two lines: they sit closer together.
  if (GameSettings::settings.LanIndex == 2)
    for (const engine::Handle<engine::TextLabel>* label : {&txtLabelHero, &txtLabelBoard})
      if (engine::TextLabel* l = label->get()) l->lineSpacing = 0.5f;
}

void UISkins::Show() {
  UIFullPanel::Show();
  engine::Toggle* characters = toggleCharacters.get();
  // Switching the tab on builds the list through its listener; a tab already on, or the
  // first show (the listener comes with the panel's start, after it), builds it here.
  const bool wasOn = characters && characters->isOn();
  if (characters) characters->SetIsOn(true);
  if (!characters || wasOn || viewType != ViewType::Charaters || _lstViewItems.empty()) ShowCharacters();
  if (engine::TextLabel* label = txtGold.get())
    label->text = GameManager::KMToString(static_cast<float>(GameManager::playerData ? GameManager::playerData->Gold : 0));
  // Removing the old listener first keeps a second Show without a Hide between from registering
  // two.
  GameManager::onGoldChange.Remove(_goldListener);
  _goldListener = GameManager::onGoldChange.Add([this](int gold) { OnGoldChange(gold); }, this);
  if (ActorViewer* viewer = Viewer()) {
    if (engine::RawImage* view = actorView.get()) view->texture = viewer->renderTexture();
    viewer->Show(ActorViewer::ViewMode::Show, true, true);
  }
  SetSelectChangeCompeleted(true);
}

void UISkins::OnGoldChange(int gold) {
  if (engine::TextLabel* label = txtGold.get()) label->text = GameManager::KMToString(static_cast<float>(gold));
}

void UISkins::ShowCharacters() {
  // Outdates loads started by the board tab before the cells are rebuilt; OnChangeCharacter below
  // takes a further number for its own load.
  ++_changeSerial;
  viewType = ViewType::Charaters;
  if (!GameManager::playerData) return;
  const PlayerData& player = *GameManager::playerData;
  // The display starts from the skin in use, not from the one last looked at. If its row is
  // missing, the grid is still filled but no cell is clicked and no model change starts.
  selectedCharacter = CharacterRow(player.selectedSkin);
  ClearItems();
  for (const TbCharacterSkin* row : Sorted(TbCharacterSkinList::List(), true)) {
    UIMe_ViewItem* cell = NewItem();
    if (!cell) break;
    // The character id and the skin row's id are separate values; ownership, use and later clicks
    // all go by the row's id.
    cell->SetData(row->characterId, row->Id, row->Image, Owns(player.skins, row->Id), row->Id == player.selectedSkin);
    if (selectedCharacter && row->Id == selectedCharacter->Id) {
      _clickedItem = cell;
      _selectedItem = cell;
      cell->SetClicked(true);
    }
  }
  ScrollToSelectedLater(engine::Handle<UISkins>(this)).Detach();
  ReleaseBoard();
  if (selectedCharacter) OnChangeCharacter(selectedCharacter->Id);
}

// Static and given a handle, so that a panel destroyed during the wait is noticed instead of
// touched.
engine::Task<> UISkins::ScrollToSelectedLater(engine::Handle<UISkins> self) {
  co_await engine::DelayMs{100};
  UISkins* skins = self.get();
  // The tab and the cell are read after the wait, not captured before it: a rebuild in between
  // supplies its new cell, and Hide leaves _selectedItem empty, which ends the scroll.
  if (!skins || skins->viewType != ViewType::Charaters) co_return;
  engine::ScrollRect* scroll = skins->scrollRect.get();
  UIMe_ViewItem* cell = skins->_selectedItem.get();
  if (!scroll || !cell) co_return;
  if (engine::RectTransform* rect = engine::AsRect(cell->transform())) ScrollViewEx::ScrollTo(*scroll, *rect);
}

void UISkins::ShowBoards() {
  const uint32_t serial = ++_changeSerial;
  // The number is taken before the coroutine starts and handed over, so a later tab switch, click
  // or Hide makes the two differ.
  BuildBoards(engine::Handle<UISkins>(this), serial).Detach();
}

engine::Task<> UISkins::BuildBoards(engine::Handle<UISkins> self, uint32_t serial) {
  UISkins* skins = self.get();
  skins->viewType = ViewType::Boards;
  if (!GameManager::playerData) co_return;
  const PlayerData& player = *GameManager::playerData;
  skins->selectedBoard = BoardRow(player.selectedBoard);
  skins->ClearItems();
  // Unlike the character tab, boards with a negative OrderIndex are kept, and they sort to the
  // front.
  for (const TbBoardSkin* row : Sorted(TbBoardSkinList::List(), false)) {
    UIMe_ViewItem* cell = skins->NewItem();
    if (!cell) break;
    cell->SetData(row->BoardId, row->Id, row->Image, Owns(player.boards, row->Id), row->Id == player.selectedBoard);
    if (skins->selectedBoard && row->Id == skins->selectedBoard->Id) {
      skins->_clickedItem = cell;
      skins->_selectedItem = cell;
      cell->SetClicked(true);
    }
  }
  // The board rides the hero in use, whichever skin was on display.
  if (!skins->selectedCharacter || skins->selectedCharacter->Id != player.selectedSkin || !skins->hero.get()) {
    if (const TbCharacterSkin* wearer = CharacterRow(player.selectedSkin); wearer && Viewer()) {
      skins->SetSelectChangeCompeleted(false);
      const std::string& prefab = wearer->ShowPrefab.empty() ? wearer->Prefab : wearer->ShowPrefab;
      HeroController* loaded = co_await Viewer()->LoadActorAsync(prefab);
      // The panel may be gone and a newer change may have begun while the load ran, so both are
      // checked before any member is written. The cells and labels then belong to that newer
      // change.
      skins = self.get();
      if (!skins || serial != skins->_changeSerial) co_return;
      skins->hero = loaded;
      if (!loaded) skins->SetSelectChangeCompeleted(true);
    }
  }
  skins->ReleaseBoard();
  if (HeroController* h = skins->hero.get()) h->HideShowNodes();
  // The effect belongs to the skin that was on preview and would otherwise stay on the hero that
  // now carries the board.
  skins->RemoveShowEffect();
  if (skins->selectedBoard) skins->OnChangeBoard(skins->selectedBoard->Id);
}

void UISkins::RemoveShowEffect() {
  if (EffectController* effect = heroShowEffect.get()) effect->Remove(true);
  // The handle is reset as well, so a second call finds nothing to remove.
  heroShowEffect = {};
}

// Clears the viewer's board and the panel's handle together, so objBoard does not refer to a board
// that has been released.
void UISkins::ReleaseBoard() {
  if (ActorViewer* viewer = Viewer()) viewer->ReleaseBoard();
  objBoard = {};
}

void UISkins::OnChangeCharacter(int skinId) {
  const TbCharacterSkin* row =
      selectedCharacter && selectedCharacter->Id == skinId ? selectedCharacter : CharacterRow(skinId);
  // Leaving before the serial is bumped means an id without a row does not disturb a change
  // already running.
  if (!row) return;
  const uint32_t serial = ++_changeSerial;
  SetSelectChangeCompeleted(false);
  selectedCharacter = row;
  // The previous skin's effect must not stay on the hero that replaces it.
  RemoveShowEffect();
  // The text key is built from the row's id: row 3 looks up Hero_Name_3.
  if (engine::TextLabel* label = txtName.get())
    label->text = LocalManager::Instance().GetLocalText(engine::Format("Hero_Name_{0}", row->Id));
  if (engine::TextLabel* label = txtSkinName.get()) label->text = row->Name;
  const PlayerData* player = GameManager::playerData.get();
  // Without a player record both flags are false, so the skin is treated as neither owned nor in
  // use.
  UpdateCenterBottons(player && row->Id == player->selectedSkin, player && Owns(player->skins, row->Id), row->GetMode,
                      row->IntVal, row->StrVal);
  UpdateCharacterSkillUI(*row);
  ChangeCharacter(engine::Handle<UISkins>(this), row, serial).Detach();
}

// Loads and stages the hero for OnChangeCharacter. `row` is a plain pointer held across the await,
// so the table row has to stay where it is until the load ends.
engine::Task<> UISkins::ChangeCharacter(engine::Handle<UISkins> self, const TbCharacterSkin* row, uint32_t serial) {
  ActorViewer* viewer = Viewer();
  HeroController* loaded = nullptr;
  // ShowPrefab is the preview's own model and Prefab the fallback when it is empty. Without a
  // viewer `loaded` stays null, and the change still runs to its end below.
  if (viewer) loaded = co_await viewer->LoadActorAsync(row->ShowPrefab.empty() ? row->Prefab : row->ShowPrefab);
  UISkins* skins = self.get();
  // A tab switch, a newer change or Hide came first: this load shows nothing.
  if (!skins || serial != skins->_changeSerial) co_return;
  skins->hero = loaded;
  if (loaded) {
    if (engine::Animator* anim = loaded->animator.get()) anim->SetTrigger("SkinShow");
    loaded->ShowShowNodes();
    if (!row->ShowEffect.empty() && EffectManager::haveInstance())
      if (EffectController* effect = EffectManager::Instance()->MakeEffect<EffectController>(row->ShowEffect, &loaded->node())) {
        // Only the preview's camera sees its layer.
        if (ActorViewer* v = Viewer()) SetLayerDeep(effect->node(), v->previewLayer);
        skins->heroShowEffect = effect;
      }
  }
  // A failed load ends the change too, so the mask never stays over the screen.
  skins->SetSelectChangeCompeleted(true);
}

// The board counterpart of OnChangeCharacter: same order of row lookup, serial, mask, texts and
// detached load, but the hero stays and plays its board trigger.
void UISkins::OnChangeBoard(int skinId) {
  const TbBoardSkin* row = selectedBoard && selectedBoard->Id == skinId ? selectedBoard : BoardRow(skinId);
  if (!row) return;
  const uint32_t serial = ++_changeSerial;
  SetSelectChangeCompeleted(false);
  // Fired on the hero already staged, before the load; when no hero is there yet the trigger is
  // simply skipped.
  if (HeroController* h = hero.get())
    if (engine::Animator* anim = h->animator.get()) anim->SetTrigger("BoardShow");
  selectedBoard = row;
  if (engine::TextLabel* label = txtName.get()) label->text = row->Name;
  // A board has a single name. Without the clear, the last character skin's name would remain
  // beneath it.
  if (engine::TextLabel* label = txtSkinName.get()) label->text.clear();
  const PlayerData* player = GameManager::playerData.get();
  UpdateCenterBottons(player && row->Id == player->selectedBoard, player && Owns(player->boards, row->Id), row->GetMode,
                      row->IntVal, row->StrVal);
  UpdateBoardSkillUI(*row);
  ChangeBoard(engine::Handle<UISkins>(this), row, serial).Detach();
}

engine::Task<> UISkins::ChangeBoard(engine::Handle<UISkins> self, const TbBoardSkin* row, uint32_t serial) {
  ActorViewer* viewer = Viewer();
  // The board rides the hero in use. A board picked while that hero was still loading
  // cut the load short, so it is asked for again; when it is staged this returns at once.
  if (viewer && GameManager::playerData) {
    if (const TbCharacterSkin* wearer = CharacterRow(GameManager::playerData->selectedSkin)) {
      HeroController* loaded = co_await viewer->LoadActorAsync(wearer->ShowPrefab.empty() ? wearer->Prefab : wearer->ShowPrefab);
      UISkins* skins = self.get();
      if (!skins || serial != skins->_changeSerial) co_return;
      // A failed hero load stores null but does not end the change; the board is still loaded.
      skins->hero = loaded;
      if (loaded) loaded->HideShowNodes();
      viewer = Viewer();
    }
  }
  engine::Node* board = nullptr;
  if (viewer) board = co_await viewer->LoadBoardAsync(row->Prefab);
  // The second await needs its own check, because a newer change can arrive during either load.
  UISkins* skins = self.get();
  if (!skins || serial != skins->_changeSerial) co_return;
  skins->objBoard = board;
  skins->SetSelectChangeCompeleted(true);
}

// Picks one of four states. In use: only the mark. Owned: the tips and the select button. Not
// owned with getMode 0 to 2: the tips and the buy button. Not owned with another getMode: the tips
// alone. getMode doubles as the sprite index in the price, so mode 1 puts sprite 1 after the
// amount.
void UISkins::UpdateCenterBottons(bool selected, bool had, int getMode, int intVal, const std::string& /*strVal*/) {
  SetNodeActive(objTipsA, !selected);
  SetNodeActive(objSelected, selected);
  SetActive(btnSelect, had && !selected);
  SetActive(btnGoldBuy, false);
  if (getMode >= 0 && getMode <= 2 && !selected && !had) {
    SetActive(btnGoldBuy, true);
    if (engine::TextLabel* label = txtBuyGold.get())
      label->text = engine::Format("{0}<sprite={1}>", FormatN0(intVal), getMode);
  }
}

void UISkins::OnItemClick(UIMe_ViewItem* cell) {
  if (!cell) return;
  // A repeated click on the same cell is ignored while its model loads, since it would only
  // restart the load. Another cell is accepted at once, and its newer serial retires the running
  // load.
  if (cell == _clickedItem.get() && !SelectChangeCompeleted()) return;
  if (UIMe_ViewItem* previous = _clickedItem.get()) previous->SetClicked(false);
  _clickedItem = cell;
  cell->SetClicked(true);
  if (viewType == ViewType::Boards)
    OnChangeBoard(cell->SkinId());
  else
    OnChangeCharacter(cell->SkinId());
}

// What the direction keys use: a click plus the scroll and sound that go with it, as the target
// cell may lie outside the visible part of the grid.
void UISkins::SelectItem(UIMe_ViewItem* cell) {
  if (!cell) return;
  OnItemClick(cell);
  if (engine::ScrollRect* scroll = scrollRect.get())
    if (engine::RectTransform* rect = engine::AsRect(cell->transform())) ScrollViewEx::ScrollTo(*scroll, *rect);
  if (AudioManager::haveInstance()) AudioManager::Instance()->PlayAudio("ui_select", 0, AudioChannel::None);
}

void UISkins::OnSelectClick() {
  // Unmarking comes before marking, so that the cell ends up marked even when the clicked cell is
  // already the selected one.
  if (UIMe_ViewItem* previous = _selectedItem.get()) previous->SetSelected(false);
  if (UIMe_ViewItem* clicked = _clickedItem.get()) {
    clicked->SetSelected(true);
    _selectedItem = clicked;
  }
  if (viewType == ViewType::Boards)
    GameManager::ChangeBoard(selectedBoard);
  else
    GameManager::ChangeSkin(selectedCharacter);
  // The model on display does not change here, so the buttons are set directly and no reload is
  // started.
  SetNodeActive(objTipsA, false);
  SetNodeActive(objSelected, true);
  SetActive(btnSelect, false);
  SetActive(btnGoldBuy, false);
}

// Nothing on the screen changes unless GameManager reports the purchase as made. After that the
// change is run again for the bought row, the reveal panel opens, and the cell is marked as owned
// and in use.
void UISkins::OnBuyButtonClick() {
  // Each tab buys its own row: the board tab never reads the character on display.
  if (viewType == ViewType::Boards) {
    const TbBoardSkin* row = selectedBoard;
    if (!row || !GameManager::BuyBoardSkin(row)) return;
    OnChangeBoard(row->Id);
    ShowRevealPanel(row->Name, true);
  } else {
    const TbCharacterSkin* row = selectedCharacter ? CharacterRow(selectedCharacter->Id) : nullptr;
    if (!row || !GameManager::BuyCharacterSkin(row)) return;
    OnChangeCharacter(row->Id);
    ShowRevealPanel(row->Name, false);
  }
  if (UIMe_ViewItem* previous = _selectedItem.get()) previous->SetSelected(false);
  if (UIMe_ViewItem* clicked = _clickedItem.get()) {
    clicked->SetHad(true);
    clicked->SetSelected(true);
    _selectedItem = clicked;
  }
  // Set after the OnChange call above, which has already updated these same nodes, so the in-use
  // state wins.
  SetNodeActive(objTipsA, false);
  SetNodeActive(objSelected, true);
  SetActive(btnSelect, false);
  SetActive(btnGoldBuy, false);
}

// Returns null when the template, the parent or the copy is missing, and the building loops stop
// there. A finished cell is listed in _lstViewItems in creation order, the order MoveBy steps
// through.
UIMe_ViewItem* UISkins::NewItem() {
  UIMe_ViewItem* templ = objItemTemplate.get();
  engine::Node* content = ItemsContent.get();
  if (!templ || !content) return nullptr;
  engine::Node* copy = engine::Instantiate(templ->node(), content);
  if (!copy) return nullptr;
  copy->SetActive(true);
  UIMe_ViewItem* cell = copy->GetComponent<UIMe_ViewItem>();
  if (!cell) return nullptr;
  _lstViewItems.emplace_back(cell);
  cell->onClickEvent = [this](UIMe_ViewItem* clicked) { OnItemClick(clicked); };
  return cell;
}

void UISkins::ClearItems() {
  // The two marks go first, so neither refers to a cell of the old grid while a new one is built.
  _clickedItem = {};
  _selectedItem = {};
  for (const engine::Handle<UIMe_ViewItem>& handle : _lstViewItems)
    if (UIMe_ViewItem* cell = handle.get()) engine::Destroy(&cell->node());
  _lstViewItems.clear();
}

void UISkins::UpdateCharacterSkillUI(const TbCharacterSkin& row) {
  TbCharacterSkillConfigsList::Datas();
  size_t line = 0;
  for (int skillId : row.SkillIdList) {
    if (line >= lstSkillItems.size()) break;
    const TbCharacterSkillConfigs* skill = TbCharacterSkillConfigsList::GetData(skillId);
    if (!skill) {
      engine::LogWarning("UISkins: no character skill row " + std::to_string(skillId));
      continue;
    }
    if (UIMe_SkillItem* item = lstSkillItems[line].get()) {
      item->node().SetActive(true);
      item->SetData(skill->SkillIcon, skill->SkillDesc, std::to_string(skill->SkillNum));
    }
    ++line;
  }
  for (; line < lstSkillItems.size(); ++line)
    if (UIMe_SkillItem* item = lstSkillItems[line].get()) item->node().SetActive(false);
}

void UISkins::UpdateBoardSkillUI(const TbBoardSkin& row) {
  // Hiding all lines first clears what a character skin left there, also when the board has no
  // skill row.
  for (const engine::Handle<UIMe_SkillItem>& handle : lstSkillItems)
    if (UIMe_SkillItem* item = handle.get()) item->node().SetActive(false);
  TbBoradSkillConfigsList::Datas();
  const TbBoradSkillConfigs* skill = TbBoradSkillConfigsList::GetData(row.SkillId);
  if (!skill || lstSkillItems.empty()) return;
  if (UIMe_SkillItem* item = lstSkillItems[0].get()) {
    item->node().SetActive(true);
    // Icon and description come from the skill row, but the number is the board's own SkillVal, so
    // boards sharing a skill can show different values.
    item->SetData(skill->SkillIcon, skill->SkillDesc, DefaultNumber(row.SkillVal));
  }
}

void UISkins::Hide() {
  UIFullPanel::Hide();
  ++_changeSerial;  // loads still on their way show nothing
  ClearItems();
  GameManager::onGoldChange.Remove(_goldListener);
  _goldListener = 0;
  RemoveShowEffect();
  ReleaseBoard();
  hero = {};
  if (ActorViewer* viewer = Viewer()) viewer->Hide();
  selectedCharacter = nullptr;
  selectedBoard = nullptr;
  // A load retired by the serial above returns without lifting the mask, so it is lifted here;
  // otherwise the mask would still be up at the next opening.
  SetSelectChangeCompeleted(true);
}

void UISkins::OnEnabled() { SimulatorUI::AddInputHandler(this); }
void UISkins::OnDisabled() { SimulatorUI::RemoveInputHandler(this); }

void UISkins::Update() {
  const engine::InputSystem* inputSystem = engine().Get<engine::InputSystem>();
  // Escape takes the same path as the cancel button, including its check for the quit dialog.
  if (inputSystem && inputSystem->input().GetKeyDown(engine::KeyCode::Escape)) OnCancelClick();
}

// Gives -1 when no cell is clicked or the clicked one is not in the list.
int UISkins::ClickedIndex() const {
  const UIMe_ViewItem* clicked = _clickedItem.get();
  for (size_t i = 0; i < _lstViewItems.size(); ++i)
    if (clicked && _lstViewItems[i].get() == clicked) return static_cast<int>(i);
  return -1;
}

void UISkins::MoveBy(int step) {
  const int from = ClickedIndex();
  if (from < 0) return;  // without a clicked cell the grid has nowhere to move from
  const int to = from + step;
  // Moves stop at the ends and do not wrap: with 5 cells and cell 3 clicked, a step of 2 gives 5
  // and is dropped.
  if (to < 0 || to >= static_cast<int>(_lstViewItems.size())) return;
  SelectItem(_lstViewItems[to].get());
}

// A step of 2 is one row in a grid two cells wide: from cell 3, up goes to cell 1, and from cell 1
// it gives -1 and nothing moves.
void UISkins::OnUpClick() { MoveBy(-2); }
void UISkins::OnDownClick() { MoveBy(2); }
void UISkins::OnLeftClick() { MoveBy(-1); }
void UISkins::OnRightClick() { MoveBy(1); }

// Goes to the character tab, OnNextClick to the board tab. A tab already on is left alone, so the
// grid is not rebuilt and the clicked cell is kept.
void UISkins::OnLastClick() {
  if (engine::Toggle* t = toggleCharacters.get(); t && !t->isOn()) t->SetIsOn(true);
}

void UISkins::OnNextClick() {
  if (engine::Toggle* t = toggleBoards.get(); t && !t->isOn()) t->SetIsOn(true);
}

bool UISkins::OnCancelClick() {
  // While the quit dialog shows, the press must not close the screen beneath it.
  if (QuitDialogShows()) return false;
  Hide();
  return true;
}

bool UISkins::OnSubmitClick() {
  if (QuitDialogShows()) return false;
  // The visible button decides what submit does. UpdateCenterBottons shows at most one of the two,
  // so the order of the tests does not matter; with neither visible the press has no effect.
  if (IsActive(btnSelect))
    OnSelectClick();
  else if (IsActive(btnGoldBuy))
    OnBuyButtonClick();
  return true;
}

}  // namespace game
