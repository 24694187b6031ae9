/*
 * Keeps panels in a sorted list of handles and full panels in a separate stack. The loading paths,
 * immediate or awaited, look for a registered panel first, create an instance under the main
 * canvas and finish in AddUI. Awaited loads check again after the wait, since the UI system may be
 * gone or another load may have registered the same class. Handles go empty when a panel is
 * destroyed elsewhere, so lookups skip empty ones and Prune clears them before the list or stack
 * is changed.
 */
#include "game/framework/ui/UISystem.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Format.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/framework/AppScreen.h"
#include "game/framework/ui/UIDialog.h"
#include "game/framework/ui/UIFullPanel.h"

namespace game {

const UIInfo* UIConfig::Find(std::string_view className) const {
  for (const UIInfo& info : UIs)
    if (info.ClassName == className) return &info;
  return nullptr;
}

int UISystem::SafeAreaTopSize(float safeAreaHeightPx, int screenHeightPx) {
  // The negated test also sends a NaN height to 0. Truncating before the subtraction rounds the
  // inset up: 2340.5 of 2400 gives 2400 - 2340 = 60.
  if (!(safeAreaHeightPx < static_cast<float>(screenHeightPx))) return 0;
  return screenHeightPx - static_cast<int>(safeAreaHeightPx);
}

void UISystem::OnCreate() {
  SceneSingleton<UISystem>::OnCreate();
  node().DontDestroyOnLoad();
  engine::ScreenInfo screen;
  if (engine::Window* window = AppScreen::window()) {
    screen = window->screen();
  } else {
    screen.width = engine::Canvas::screenSize().x;
    screen.height = engine::Canvas::screenSize().y;
  }
  _safeAreaTopSize = SafeAreaTopSize(screen.SafeArea().height, screen.height);
}

engine::Camera* UISystem::Camera() {
  UISystem* ui = Instance();
  return ui ? ui->uiCamera.get() : nullptr;
}

engine::Canvas* UISystem::Canvas() {
  UISystem* ui = Instance();
  return ui ? ui->mainCanvas.get() : nullptr;
}

bool UISystem::haveFullPanel() const {
  // Looks for a live handle instead of testing for an empty stack, since destroyed panels stay
  // listed until the next Prune.
  return std::any_of(uiFullPanels.begin(), uiFullPanels.end(), [](const auto& h) { return h.get() != nullptr; });
}

UIPanel* UISystem::FindUI(std::string_view className) const {
  for (const engine::Handle<UIPanel>& handle : uiList)
    if (UIPanel* panel = handle.get(); panel && panel->ShortClassName() == className) return panel;
  return nullptr;
}

bool UISystem::Contains(const std::type_info& type) const {
  return std::any_of(uiList.begin(), uiList.end(), [&type](const auto& h) {
    const UIPanel* panel = h.get();
    return panel && typeid(*panel) == type;
  });
}

bool UISystem::Contains(std::string_view typeName) const { return FindUI(typeName) != nullptr; }

void UISystem::AddUI(UIPanel* ui, int sortOrder) {
  if (!ui) return;
  Prune();
  for (const engine::Handle<UIPanel>& handle : uiList)
    if (handle.get() == ui) return;
  if (dynamic_cast<UIDialog*>(ui))
    if (engine::Canvas* dialogs = dlgCanvas.get()) ui->node().SetParent(&dialogs->node(), true);
  ui->SortOrder = sortOrder;
  // Inserts before the first strictly higher order, which keeps the list ascending and equal
  // orders in registration order: a new 10 joining 0, 10, 20 lands between 10 and 20.
  const auto after = std::find_if(uiList.begin(), uiList.end(), [sortOrder](const engine::Handle<UIPanel>& h) {
    const UIPanel* panel = h.get();
    return panel && panel->SortOrder > sortOrder;
  });
  uiList.insert(after, engine::Handle<UIPanel>(ui));
}

void UISystem::SortAll() {
  for (const engine::Handle<UIPanel>& handle : uiList)
    if (UIPanel* panel = handle.get()) panel->UpdateShortOrder();
}

void UISystem::KeepHigherOrdersInFront(const UIPanel& panel) {
  // Panels with a negative order never cause a reshuffle.
  if (panel.SortOrder < 0) return;
  const engine::Node* canvas = panel.node().parent();
  // The list is ascending and each match moves to the very end, so the highest order finishes in
  // front: for a panel of order 5, 10 moves last, then 20 moves behind it in the sibling list.
  for (const engine::Handle<UIPanel>& handle : uiList)
    if (UIPanel* other = handle.get(); other && other->SortOrder > panel.SortOrder && other->node().parent() == canvas)
      other->node().SetAsLastSibling();
}

void UISystem::RemovePanel(UIPanel* panel) {
  if (!panel) return;
  std::erase(uiList, engine::Handle<UIPanel>(panel));
  if (auto* full = dynamic_cast<UIFullPanel*>(panel)) {
    if (full->node().activeSelf()) {
      // Hiding comes before the stack entry is erased: OnFullPanelHide pops whatever is on top, so
      // with the entry already gone it would pop the panel below.
      full->Hide();
      engine::LogWarning(engine::Format("[UISystem] FullPanel IsShowing On RemovePanel. {0}", full->ShortClassName()));
    }
    // A covered panel is still on the stack; it must not stay there once destroyed.
    std::erase(uiFullPanels, engine::Handle<UIFullPanel>(full));
  }
  ReleaseInstance(panel->node());
}

void UISystem::OnFullPanelShow(UIFullPanel* fullPanel) {
  Prune();
  const engine::Handle<UIFullPanel> shown(fullPanel);
  // A panel already on the stack is not pushed again. This matters when OnFullPanelHide shows the
  // uncovered panel, which is still on the stack.
  if (std::find(uiFullPanels.begin(), uiFullPanels.end(), shown) != uiFullPanels.end()) return;
  // The covered panel is hidden but keeps its place, so it can come back later.
  if (!uiFullPanels.empty()) uiFullPanels.back()->OnlyHide();
  uiFullPanels.push_back(shown);
}

void UISystem::OnFullPanelHide(UIFullPanel* fullPanel) {
  Prune();
  if (uiFullPanels.empty()) return;
  UIFullPanel* top = uiFullPanels.back().get();
  uiFullPanels.pop_back();
  if (top != fullPanel)
    engine::LogWarning(engine::Format("[UISystem] Pop FullPanel Type Error. {0}", fullPanel->ShortClassName()));
  // With A below B, hiding B pops B and shows A again.
  if (!uiFullPanels.empty()) uiFullPanels.back()->Show();
}

bool UISystem::LoadUI(const std::string& typeName, std::function<void()> onFinish) {
  if (Contains(std::string_view(typeName))) {
    if (onFinish) onFinish();
    return true;
  }
  // The entry is checked here because LoadByName dereferences the result of Find without a test.
  if (!config || !config->Find(typeName)) return false;
  LoadByName(typeName, std::move(onFinish)).Detach();
  return true;
}

// The name is taken by value: this coroutine is detached and can outlive the caller's string.
engine::Task<> UISystem::LoadByName(std::string typeName, std::function<void()> onFinish) {
  // A copy, so the asset name, class name and order stay valid across the wait.
  const UIInfo entry = *config->Find(typeName);
  engine::Handle<UISystem> self(this);
  engine::Node* node = co_await InstantiateAsync(entry.Asset);
  UISystem* system = self.get();
  // If the UI system is gone after the wait, the load ends without calling onFinish.
  if (!system) co_return;
  if (node) {
    UIPanel* panel = node->GetComponent<UIPanel>();
    if (!panel) {
      engine::LogError(entry.Asset + "(" + entry.ClassName + ")" + "没有继承UIPanel!!!");
    } else if (system->Contains(std::string_view(entry.ClassName))) {
      // Another load registered this panel while this one was on its way.
      ReleaseInstance(*node);
    } else {
      system->AddUI(panel, entry.order);
    }
  }
  // Also reached when no instance was created or it carries no panel, so a caller counting
  // callbacks, such as UIPreloader, still gets its count.
  if (onFinish) onFinish();
}

engine::Node* UISystem::MainCanvasNode() const {
  engine::Canvas* canvas = mainCanvas.get();
  return canvas ? &canvas->node() : nullptr;
}

engine::Node* UISystem::InstantiateEntry(std::string_view className, int& order) {
  const UIInfo* entry = config ? config->Find(className) : nullptr;
  if (!entry) {
    engine::LogWarning("找不到UI：" + std::string(className));
    return nullptr;
  }
  // Written only when an entry is found; on a miss the caller's value stays untouched.
  order = entry->order;
  return engine::Assets(engine()).Instantiate(entry->Asset, MainCanvasNode());
}

engine::Task<engine::Node*> UISystem::InstantiateAsync(std::string asset) {
  co_return co_await engine::Assets(engine()).InstantiateAsync(asset, MainCanvasNode());
}

void UISystem::ReleaseInstance(engine::Node& node) {
  engine::Assets(node.scene()->engine()).ReleaseInstance(&node);
}

// Run before the stack is used, because its top is dereferenced without a null test.
void UISystem::Prune() {
  std::erase_if(uiList, [](const engine::Handle<UIPanel>& h) { return !h; });
  std::erase_if(uiFullPanels, [](const engine::Handle<UIFullPanel>& h) { return !h; });
}

}  // namespace game
