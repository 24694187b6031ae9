// The results screen of a run: score, coins and experience, the hero preview,
// and the home, play-again and upgrades buttons.
#pragma once
#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"
#include "game/framework/ui/UIFullPanel.h"

namespace engine {
class Button;
class RawImage;
class TextLabel;
}  // namespace engine

namespace game {

class UISettlement : public UIFullPanel {
 public:
  engine::Handle<engine::RawImage> actorView;
  engine::Handle<engine::TextLabel> txtPlayScore;
  engine::Handle<engine::TextLabel> txtPlayGold;
  engine::Handle<engine::TextLabel> txtPlayExp;
  engine::Handle<engine::Button> btnHomePage;
  engine::Handle<engine::Button> btnUpgrade;
  engine::Handle<engine::Button> btnPlay;
  // Opens the multiplier for this run's experience and gold; gone once it paid.
  engine::Handle<engine::Button> btnMutiply;
  float buttonsShowTime = 0.6f;
  engine::Ease buttonsShowEase = engine::Ease::OutQuart;

  // The back stack's show: the top bar comes with it and the runner goes back to the origin.
  void Show() override;
  // Shows the run's figures, applies the pending experience once and pops the buttons in.
  void Show(bool showViewer);
  void Hide() override;

 protected:
  void OnCreate() override;

 private:
  void OnHomeClick();
  void OnPlayClick();
  void OnMutiplyClick();
  void OnMutiplied(int mutiply);
};

}  // namespace game
