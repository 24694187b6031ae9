/*
 * Reveals a won character or board on the shared actor preview, with its name and a turning glow.
 * Show points the panel's image at the preview's texture and picks the view mode. Since other
 * screens use the same preview, Hide restores the mode of the screen below, or hides the preview
 * if none needs it.
 */
#include "game/screens/shop/UIGetView.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/shop/ShopText.h"
#include "game/screens/skins/UISkins.h"

namespace game {

namespace {
ActorViewer* ActorStage() { return ActorViewer::haveInstance() ? ActorViewer::Instance() : nullptr; }
}  // namespace

void UIGetView::Show(const std::string& name, bool board) {
  UIPanel::Show();
  // Callers hand over a name key or a localised name; both show in the current language.
  if (engine::TextLabel* label = txtName.get()) label->text = LocalisedName(name);
  if (engine::Node* glow = transGlow.get()) glow->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  ActorViewer* viewer = ActorStage();
  if (engine::RawImage* image = actorView.get(); image && viewer) image->texture = viewer->renderTexture();
  if (viewer) viewer->Show(board ? ActorViewer::ViewMode::OnBoard : ActorViewer::ViewMode::Normal, true, !board);
}

void UIGetView::Hide() {
  UIBase::Hide();
  ActorViewer* viewer = ActorStage();
  if (!viewer) return;
  UISystem* ui = UISystem::haveInstance() ? UISystem::Instance() : nullptr;
  const UISkins* skins = ui ? ui->FindUI<UISkins>() : nullptr;
  // The skins screen is asked first, so it wins if the results are showing too. It gets its board
  // or character view back, along with its background.
  if (skins && skins->IsShowing()) {
    viewer->Show(skins->viewBoard() ? ActorViewer::ViewMode::OnBoard : ActorViewer::ViewMode::Show, true, false);
    viewer->ShowBackground();
  } else if (ui && ui->CheckUIShow<UISettlement>()) {
    viewer->Show(ActorViewer::ViewMode::Normal, true, false);
  } else {
    // Also the path when there is no UI system to ask.
    viewer->Hide();
  }
}

void UIGetView::OnPointerClick(engine::PointerEventData& /*event*/) { Hide(); }

void UIGetView::Update() {
  // Scaled by frame time, so the speed does not depend on the frame rate: -15 degrees per second
  // over 0.1 s turns the glow by -1.5 degrees.
  if (engine::Node* glow = transGlow.get())
    glow->transform().Rotate(glm::vec3(0.0f, 0.0f, rotateSpeed * time().deltaTimeSec));
}

}  // namespace game
