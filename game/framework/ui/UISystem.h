// The one UI manager. Every screen, dialog and popup is a panel addressed by its
// class: the UI system creates it on first request from the template its
// registry (UIConfig) names, keeps it for reuse, orders the registered panels by
// sort order, puts dialogs on the dialog canvas, and keeps the back stack of
// full-screen panels. It lives on the boot scene's UI node, which it keeps
// alive across scene loads together with its camera, canvases and panels.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/core/TypeName.h"
#include "game/framework/Singleton.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/UIConfig.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

class UIFullPanel;

class UISystem : public SceneSingleton<UISystem> {
 public:
  // The missing height of the safe area in pixels (top and bottom together), 0 when
  // the safe area has the screen's full height; measured when the UI system is created.
  static int safeAreaTopSize() { return _safeAreaTopSize; }
  // H - h with h truncated, when the safe area is shorter than the screen; else 0.
  static int SafeAreaTopSize(float safeAreaHeightPx, int screenHeightPx);

  // Set in the scene.
  engine::Handle<engine::Camera> uiCamera;
  engine::Handle<engine::Canvas> mainCanvas;  // parent of every panel the UI system loads
  engine::Handle<engine::Canvas> dlgCanvas;   // parent of every registered dialog; may be empty
  engine::Handle<UIConfig> config;

  // The registered panels, ascending by SortOrder (equal orders in registration order).
  std::vector<engine::Handle<UIPanel>> uiList;
  // The back stack of full panels; the top (the panel in front) is the last.
  std::vector<engine::Handle<UIFullPanel>> uiFullPanels;

  // The registered instance's camera and main canvas.
  static engine::Camera* Camera();
  static engine::Canvas* Canvas();
  bool haveFullPanel() const;

  // The registered panel whose class is exactly T (a subclass of T does not match), or nullptr.
  template <class T>
  T* FindUI() const {
    for (const engine::Handle<UIPanel>& handle : uiList)
      if (UIPanel* panel = handle.get(); panel && typeid(*panel) == typeid(T)) return static_cast<T*>(panel);
    return nullptr;
  }
  // The registered panel whose class has this short name, or nullptr.
  UIPanel* FindUI(std::string_view className) const;
  // A panel of class T is registered and showing.
  template <class T>
  bool CheckUIShow() const {
    const T* panel = FindUI<T>();
    return panel && panel->IsShowing();
  }

  // The registered panel of class T, or a new one instanced now from its registry entry
  // and registered. Never shows it. A class without an entry: nullptr and the warning
  // "找不到UI：" with the short name; a template without a T: nullptr and the warning
  // "加载后找不到对应的脚本：" with the short name (the instance stays, unregistered).
  template <class T>
  T* LoadUI() {
    if (T* found = FindUI<T>()) return found;
    const std::string_view name = engine::ShortTypeName<T>();
    int order = 0;
    engine::Node* node = InstantiateEntry(name, order);
    if (!node) return nullptr;
    T* panel = node->GetComponent<T>();
    if (!panel) {
      engine::LogWarning("加载后找不到对应的脚本：" + std::string(name));
      return nullptr;
    }
    AddUI(panel, order);
    return panel;
  }
  // LoadUI<T>, then the panel's Show (also when it is showing already).
  template <class T>
  T* ShowPanel() {
    T* panel = LoadUI<T>();
    if (panel) static_cast<UIBase*>(panel)->Show();
    return panel;
  }
  // The Hide of the registered panel of class T; never loads one.
  template <class T>
  void HidePanel() {
    if (T* panel = FindUI<T>()) static_cast<UIBase*>(panel)->Hide();
  }
  template <class T>
  void RemovePanel() {
    RemovePanel(FindUI<T>());
  }
  // Unregisters the panel, hides a showing full panel first, takes it off the back stack
  // and releases its instance; nothing for nullptr.
  void RemovePanel(UIPanel* panel);

  // As LoadUI<T>, but the instance is awaited; a class without an entry gives nullptr
  // without a log line.
  template <class T>
  engine::Task<T*> LoadUIAsync();
  template <class T>
  engine::Task<T*> ShowPanelAsync();

  // Loads a panel by its short class name in the background and calls onFinish once it
  // is registered (at once when it is registered already). False, without calling
  // onFinish, when the registry has no such entry.
  bool LoadUI(const std::string& typeName, std::function<void()> onFinish);

  // Some registered panel's class is `type` / has the short name `typeName`.
  bool Contains(const std::type_info& type) const;
  bool Contains(std::string_view typeName) const;

  // Registers a panel (a dialog moves to the dialog canvas) with the sort order; nothing
  // for nullptr or a panel registered already. Sibling order follows at the next SortAll.
  void AddUI(UIPanel* ui, int sortOrder);
  // Re-applies every registered panel's sibling index.
  void SortAll();
  // Moves the registered panels of a higher sort order that share the panel's canvas back
  // in front of it, in sort order: a screen brought to the front stays under the bars and
  // overlays registered above it.
  void KeepHigherOrdersInFront(const UIPanel& panel);

  // The back stack, driven by UIFullPanel's Show and Hide.
  void OnFullPanelShow(UIFullPanel* fullPanel);
  void OnFullPanelHide(UIFullPanel* fullPanel);

 protected:
  // Registers the instance, keeps the UI node alive across scene loads and measures the
  // safe area of the app's window (headless: the canvases' screen, which has no inset).
  void OnCreate() override;

 private:
  // Instances the template of the entry `className` under the main canvas; nullptr (with
  // the registry-miss warning) when there is no entry or the store cannot instance it.
  engine::Node* InstantiateEntry(std::string_view className, int& order);
  engine::Task<engine::Node*> InstantiateAsync(std::string asset);
  engine::Node* MainCanvasNode() const;
  engine::Task<> LoadByName(std::string typeName, std::function<void()> onFinish);
  // Drops panels and stack entries that were destroyed without RemovePanel.
  void Prune();
  static void ReleaseInstance(engine::Node& node);

  static inline int _safeAreaTopSize = 0;
};

template <class T>
engine::Task<T*> UISystem::LoadUIAsync() {
  if (T* found = FindUI<T>()) co_return found;
  const UIInfo* entry = config ? config->Find(engine::ShortTypeName<T>()) : nullptr;
  if (!entry) co_return nullptr;
  const int order = entry->order;
  engine::Handle<UISystem> self(this);
  engine::Node* node = co_await InstantiateAsync(entry->Asset);
  UISystem* system = self.get();
  if (!node || !system) co_return nullptr;
  T* panel = node->GetComponent<T>();
  // Another load may have registered a panel of this class while this one was on its way.
  if (T* registered = system->FindUI<T>(); registered && panel) {
    ReleaseInstance(*node);
    co_return registered;
  }
  system->AddUI(panel, order);
  co_return panel;
}

template <class T>
engine::Task<T*> UISystem::ShowPanelAsync() {
  T* panel = co_await LoadUIAsync<T>();
  if (panel) static_cast<UIBase*>(panel)->Show();
  co_return panel;
}

}  // namespace game
