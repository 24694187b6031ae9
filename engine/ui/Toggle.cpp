/*
 * Runs exclusive on/off toggles. A toggle joins its group's list when it is enabled and leaves it
 * when disabled, so the group rules weigh only listed toggles. Clicks and setters go through Set,
 * which asks the group, stores the state, switches the others off, updates the mark and only then
 * notifies. The group writes the state of the toggles it switches off directly, without passing
 * through Set again.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  // Setting the same group again skips this, and Register then ignores the duplicate.
  if (ToggleGroup* old = group_.get(); old && old != group) old->Unregister(*this);
  group_ = group;
  // A disabled toggle only remembers its group; OnEnabled registers it later.
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->TurnOthersOff(*this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that must keep one stays on.
  if (grouped && !on && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  // Stored before the others go off, so their listeners already see this toggle on.
  isOn_ = on;
  if (grouped && on) g->TurnOthersOff(*this, notify);
  ShowGraphic();
  // Passes the member, not the argument, since a listener called from TurnOthersOff may have
  // changed it again.
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.get()) {
    glm::vec4 tint = mark->stateColor();
    // Only alpha changes, so the mark keeps its colour.
    tint.a = isOn_ ? 1.0f : 0.0f;
    mark->SetStateColor(tint);
  }
}

void Toggle::OnPointerClick(PointerEventData& event) {
  if (event.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  if (ToggleGroup* g = group_.get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisabled() {
  Selectable::OnDisabled();
  if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const Handle<Toggle>& t : toggles_)
    if (t.get() == &toggle) return;
  toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Handles whose toggle is gone are swept out too.
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t.get() || t.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const Handle<Toggle>& t : toggles_)
    if (Toggle* toggle = t.get(); toggle && toggle->isOn_) return toggle;
  return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (const Handle<Toggle>& t : toggles_)
    if (Toggle* other = t.get(); other && other != &toggle && other->isOn_) return true;
  return false;
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
  // By index and through handles: a listener may destroy a toggle or change the group.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* other = toggles_[i].get();
    if (!other || other == &on || !other->isOn_) continue;
    other->isOn_ = false;
    other->ShowGraphic();
    if (notify) other->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, as Set would otherwise refuse to switch the last one off.
  allowSwitchOff = true;
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (Toggle* t = toggles_[i].get()) t->Set(false, notify);
  allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff) return;
  Toggle* first = GetFirstActiveToggle();
  if (!first) {
    for (const Handle<Toggle>& t : toggles_)
      if (Toggle* toggle = t.get()) {
        toggle->SetIsOn(true);
        // Leaves the loop at once, because listeners run by SetIsOn may have changed the list.
        return;
      }
    return;
  }
  TurnOthersOff(*first, true);
}

void ToggleGroup::OnStarted() { EnsureValidState(); }

}  // namespace engine
