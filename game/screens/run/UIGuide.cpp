/*
 * Drives the tutorial overlay from one entry point, ShowGuide, which branches on the guide type.
 * Type values 0 to 3 double as an index into the hint keys and as the animator's arrow direction;
 * the other handled types reveal the HUD's board, play the text animation or close the overlay. A
 * call first takes down the previous arrow hint, and a new hint is switched off again by a delayed
 * action.
 */
#include "game/screens/run/UIGuide.h"

#include <array>

#include "engine/core/Node.h"
#include "engine//motion/Animator.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/AssetsManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameEngine.h"
#include "game/framework/effects/EffectManager.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIStartSkill.h"

namespace game {

namespace {
// The hint keys of the four arrow steps, by the step's number.
constexpr std::array<const char*, 4> kArrowKeys = {"Guild_Arrow_Up", "Guild_Arrow_Left", "Guild_Arrow_Down",
                                                   "Guild_Arrow_Right"};
constexpr float kArrowTextSec = 1.5f;
}  // namespace

void UIGuide::ShowGuide(GuideType gType, const std::string& text) {
  const int step = static_cast<int>(gType);
  if (!IsShowing()) Show();
  if (gType == GuideType::Text)
    if (engine::TextLabel* label = txtGuideText.get()) label->text = text;
  if (engine::TextLabel* arrow = txtArrowText.get()) arrow->node().SetActive(false);
  engine::Animator* anim = animator.get();
  // The enum must keep its first four values in the order of kArrowKeys: value 2 picks
  // "Guild_Arrow_Down" and sets ArrowWay to 2.0.
  if (step >= 0 && step < static_cast<int>(kArrowKeys.size())) {
    if (anim) {
      anim->SetFloat("ArrowWay", static_cast<float>(step));
      anim->SetTrigger("Arrow");
    }
    // Without text the arrow animates alone, and the hint label stays off from the reset above.
    if (text.empty()) return;
    if (engine::TextLabel* arrow = txtArrowText.get()) {
      arrow->node().SetActive(true);
      arrow->text = LocalManager::Instance().GetLocalText(kArrowKeys[step], text);
      // The delayed action holds a handle instead of the pointer, since the label may be gone 1.5
      // s later.
      engine::Handle<engine::TextLabel> handle(arrow);
      DelayExtend::DelayDoAction(*this, kArrowTextSec, [handle] {
        if (engine::TextLabel* label = handle.get()) label->node().SetActive(false);
      });
    }
    return;
  }
  if (gType == GuideType::DoubleClick) {
    if (UISystem::haveInstance())
      if (UIGamePlay* hud = UISystem::Instance()->FindUI<UIGamePlay>())
        if (UIStartSkill* board = hud->uiBoard.get()) board->node().SetActive(true);
    if (anim) anim->SetTrigger("DoubleClick");
  } else if (gType == GuideType::Text) {
    if (anim) anim->SetTrigger("Text");
  } else if (gType == GuideType::End) {
    Hide();
  }
}

void UIGuide::Hide() { node().SetActive(false); }

}  // namespace game
