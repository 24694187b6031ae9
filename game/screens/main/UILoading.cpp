/*
 * Shows load progress as a bar and a percentage, both set through SetPrograss and put back to zero
 * at each Show.
 */
#include "game/screens/main/UILoading.h"

#include "engine/core/Node.h"
#include "engine//core/Format.h"
#include "engine/platform/AppVersion.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/GameSettings.h"

namespace game {

void UILoading::OnCreate() {
  UIPanel::OnCreate();
  SetPrograss(0);
  if (engine::TextLabel* label = txtVersion.get()) label->text = std::string("v") + engine::AppVersion();
}

void UILoading::Show() {
  UIPanel::Show();
  SetPrograss(0);
  // Tested at each Show, so a changed language takes effect the next time the screen appears.
  if (engine::Node* cn = objCN.get()) cn->SetActive(GameSettings::settings.LanIndex == 0);
}

void UILoading::SetPrograss(int value) {
  // A value of 45 gives a fill of 0.45 and the text 45%.
  if (engine::Image* fill = imgFill.get()) fill->fillAmount = static_cast<float>(value) / 100.0f;
  if (engine::TextLabel* label = txtPrograss.get()) label->text = std::to_string(value) + "%";
}

}  // namespace game
