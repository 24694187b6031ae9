/*
 * Shows a new best score together with the shared hero preview, whose render texture is put into
 * this screen's raw image. Opening switches the viewer to its top-run mode. Closing gives it back
 * to the results screen if that is showing, and hides it otherwise.
 */
#include "game/screens/run/UIHighScore.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/screens/ScreenText.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/run/UISettlement.h"

namespace game {

namespace {
// Null while no viewer exists, so both callers check the result.
ActorViewer* Viewer() { return ActorViewer::haveInstance() ? ActorViewer::Instance() : nullptr; }
}  // namespace

void UIHighScore::Show(int highScore) {
  UIFullPanel::Show();
  if (engine::TextLabel* label = txtScore.get()) label->text = FormatN0(highScore);
  ActorViewer* viewer = Viewer();
  if (engine::RawImage* view = actorView.get()) {
    view->texture = viewer ? viewer->renderTexture() : nullptr;
    // The image node is on only when there is a viewer with a hero, so the null texture set above
    // is not displayed.
    view->node().SetActive(viewer && viewer->nowHero.get());
  }
  if (viewer) viewer->Show(ActorViewer::ViewMode::TopRun, false, false);
}

void UIHighScore::Hide() {
  UIFullPanel::Hide();
  ActorViewer* viewer = Viewer();
  if (!viewer) return;
  // The results below take the preview back; without them it is released.
  const UISettlement* results = UISystem::haveInstance() ? UISystem::Instance()->FindUI<UISettlement>() : nullptr;
  if (results && results->IsShowing())
    viewer->Show(ActorViewer::ViewMode::Normal, true, false);
  else
    viewer->Hide();
}

void UIHighScore::OnPointerClick(engine::PointerEventData&) { Hide(); }

}  // namespace game
