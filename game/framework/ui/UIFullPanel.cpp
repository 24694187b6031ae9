/*
 * Keeps the UI system's back stack in step with showing and hiding full panels; OnlyHide bypasses
 * it.
 */
#include "game/framework/ui/UIFullPanel.h"

#include "engine/core/Node.h"
#include "game/framework/ui/UISystem.h"

namespace game {

void UIFullPanel::OnStart() {
  if (defaultShow && UISystem::haveInstance()) UISystem::Instance()->OnFullPanelShow(this);
}

void UIFullPanel::Show() {
  UIPanel::Show();
  node().SetAsLastSibling();
  if (!UISystem::haveInstance()) return;
  // Has to follow the move to last sibling, which would otherwise cover panels with higher orders.
  UISystem::Instance()->KeepHigherOrdersInFront(*this);
  UISystem::Instance()->OnFullPanelShow(this);
}

void UIFullPanel::Hide() {
  UIBase::Hide();
  if (UISystem::haveInstance()) UISystem::Instance()->OnFullPanelHide(this);
}

void UIFullPanel::OnlyHide() { UIBase::Hide(); }

}  // namespace game
