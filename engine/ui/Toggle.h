// A two-state widget: a left click flips it, its graphic (a checkmark) shows
// while it is on, and onValueChanged reports each change. Toggles that share a
// toggle group are exclusive: turning one on turns the others off, and unless
// the group allows it the last one on cannot be turned off.
#pragma once
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Handle<Graphic> graphic;     // shown while on
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state and raises onValueChanged when it changed (and the group allowed it).
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const;
  // Joins a group (or none), leaving the previous one.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class ToggleGroup;
  friend struct ToggleFields;

  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The first toggle of the group that is on, or nullptr.
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

  // With switching off not allowed, turns the first toggle on when none is, and keeps only the first that is on.
  void EnsureValidState();
  void OnStarted() override;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other enabled toggle off.
  void TurnOthersOff(const Toggle& on, bool notify);
  bool AnyOtherOn(const Toggle& toggle) const;

  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
