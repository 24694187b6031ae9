/*
 * Switches screen elements on and off and ties panels to the UI system, which is looked up on each
 * call so that panels also work without one.
 */
#include "game/framework/ui/UIBase.h"

#include "engine/core/Node.h"
#include "engine/motion/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UISystem.h"

namespace game {

bool UIBase::IsShowing() const { return node().activeSelf(); }

engine::RectTransform* UIBase::rectTrans() const { return engine::AsRect(transform()); }

void UIBase::Show() {
  node().SetActive(true);
  if (engine::Animator* a = animator.get()) a->SetTrigger("Show");
}

void UIBase::Hide() {
  if (engine::Animator* a = animator.get()) {
    a->SetTrigger("Hide");
    return;
  }
  node().SetActive(false);
}

std::string_view UIPanel::ShortClassName() const {
  if (shortName_.empty()) {
    const std::string_view full = TypeName();
    // Searching backwards from the '<' skips scopes inside template arguments:
    // "game::List<game::Item>" gives "List<game::Item>". Without a '<' the whole name is searched.
    const size_t scope = full.rfind("::", full.find('<'));
    shortName_ = std::string(scope == std::string_view::npos ? full : full.substr(scope + 2));
  }
  // The returned view points into this panel's cached string, so it must not outlive the panel.
  return shortName_;
}

void UIPanel::OnCreate() { node().SetActive(defaultShow); }

void UIPanel::Show() {
  UIBase::Show();
  if (!UISystem::haveInstance()) return;
  UISystem* ui = UISystem::Instance();
  ui->SortAll();
  if (defaultShow) ui->AddUI(this, SortOrder);
}

void UIPanel::Remove() {
  if (UISystem::haveInstance()) UISystem::Instance()->RemovePanel(this);
}

void UIPanel::UpdateShortOrder() {
  if (SortOrder >= 0) node().SetSiblingIndex(static_cast<size_t>(SortOrder));
}

}  // namespace game
