// The roots of every screen element. A UIBase is shown and hidden by its node's
// own active flag, through the animator triggers "Show" and "Hide" when it has an
// animator. A UIPanel is a UIBase the UI system can register: it starts hidden
// unless defaultShow, and its SortOrder becomes its sibling index on the canvas.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace game {

class UIBase : public engine::Component {
 public:
  // Optional; with one, showing and hiding play its "Show" and "Hide" triggers.
  engine::Handle<engine::Animator> animator;

  // The node's own active flag (not whether its parents are active).
  bool IsShowing() const;
  // The node's rect transform, or nullptr on a node with a plain transform.
  engine::RectTransform* rectTrans() const;

  // Activates the node, then sets the trigger "Show" when there is an animator.
  virtual void Show();
  // Deactivates the node; with an animator only sets "Hide", and the hide animation
  // switches the node off, so IsShowing stays true until then.
  virtual void Hide();

 protected:
  UIBase() = default;
};

class UIPanel : public UIBase {
 public:
  // Set in the template: the panel is visible from its creation, and registers itself
  // with its own SortOrder the first time it is shown.
  bool defaultShow = false;
  // The sibling index among the canvas's children; negative leaves the panel where it is.
  int SortOrder = -1;

  bool IsDefaultShow() const { return defaultShow; }
  // The class name without namespaces ("UIMain"): how the registry and log lines name panels.
  std::string_view ShortClassName() const;

  // Shows the panel, re-applies every registered panel's sibling index and, for a
  // panel placed in a scene with defaultShow, registers it.
  void Show() override;
  // Unregisters and destroys the panel through the UI system.
  void Remove();
  // Moves the node to SortOrder among its siblings when SortOrder is 0 or more.
  void UpdateShortOrder();

  void OnCreated() override { OnCreate(); }

 protected:
  UIPanel() = default;
  // Sets the node's active flag to defaultShow. Overrides call it (dialogs after forcing
  // defaultShow off, the others before their own steps).
  virtual void OnCreate();

 private:
  mutable std::string shortName_;
};

}  // namespace game
