// The developer panel: grants large amounts of gold, keys and hoverboards, and
// starts each power-up during a run. It is a development tool: it shows only when
// development mode is on (development builds, or the app started with --dev) and
// says so on its face; in a player's normal game it never shows.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Button;
}

namespace game {

class UIGMTools : public UIPanel {
 public:
  engine::Handle<engine::Node> objLeft;
  engine::Handle<engine::Button> btnAddGold;
  engine::Handle<engine::Button> btnAddKey;
  engine::Handle<engine::Button> btnAddBoard;
  engine::Handle<engine::Node> objRight;
  engine::Handle<engine::Button> btnGetElasticShoes;
  engine::Handle<engine::Button> btnGetMagnet;
  engine::Handle<engine::Button> btnGetJetpack;
  engine::Handle<engine::Button> btnGetPogostick;
  engine::Handle<engine::Button> btnGetScoreX2;
  engine::Handle<engine::Button> btnClose;

  static void ShowGMTools();
  static void HideGMTools();

  // Shows the panel in development mode only; otherwise it stays hidden, with a log line.
  void Show() override;

  void OnStarted() override;
};

}  // namespace game
