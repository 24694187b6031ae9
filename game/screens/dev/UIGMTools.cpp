/*
 * Opens the developer panel and ties its buttons to the economy and the power-ups. ShowGMTools and
 * Show both test DevMode::enabled: the first before the panel is requested, the second for a Show
 * that arrives by another way. OnStarted binds the buttons and moves the panel clear of the top
 * safe area.
 */
#include "game/screens/dev/UIGMTools.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DevMode.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/run/GameManagerRun.h"

namespace game {

namespace {

constexpr const char* kDevOnly = "UIGMTools: the developer panel is a development tool; start the game with --dev to use it";

void AddBuffWhilePlaying(BuffType buff) {
  // Outside GameState::Play the press is dropped, not kept for the next run.
  if (GameManager::gameState() == GameState::Play) GameManager::AddBuff(buff, false);
}

}  // namespace

// Outside development mode the panel is not even loaded.
void UIGMTools::ShowGMTools() {
  if (!DevMode::enabled) {
    engine::LogWarning(kDevOnly);
    return;
  }
  if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIGMTools>();
}

void UIGMTools::HideGMTools() {
  if (UISystem::haveInstance()) UISystem::Instance()->HidePanel<UIGMTools>();
}

void UIGMTools::Show() {
  if (!DevMode::enabled) {
    engine::LogWarning(kDevOnly);
    // The node may already be active when Show is called, so returning early would not be enough
    // to keep the panel hidden.
    node().SetActive(false);
    return;
  }
  UIPanel::Show();
}

void UIGMTools::OnStarted() {
  struct Binding {
    engine::Handle<engine::Button>& button;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The table
    // itself lives only during this call; the click events receive the pointers, not the bindings.
    void (*action)();
  };
  const Binding bindings[] = {
      {btnAddGold, [] { GameManager::ChangeGold(50000, true); }},
      {btnAddKey, [] { GameManager::ChangeKey(500, true); }},
      {btnAddBoard, [] { GameManager::ChangeBoardNum(100, true); }},
      {btnGetElasticShoes, [] { AddBuffWhilePlaying(BuffType::ElasticShoes); }},
      {btnGetMagnet, [] { AddBuffWhilePlaying(BuffType::Magnet); }},
      {btnGetJetpack, [] { AddBuffWhilePlaying(BuffType::Jetpack); }},
      {btnGetPogostick, [] { AddBuffWhilePlaying(BuffType::Pogostick); }},
      {btnGetScoreX2, [] { AddBuffWhilePlaying(BuffType::ScoreX2); }},
  };
  for (const Binding& b : bindings)
    if (engine::Button* button = b.button.get()) button->onClick.Add(b.action, this);
  if (engine::Button* close = btnClose.get()) close->onClick.Add([] { HideGMTools(); }, this);

  // The inset is taken off the current y: 60 turns -20 into -80. The shift is relative, so running
  // it again would move the panel further.
  const int inset = UISystem::safeAreaTopSize();
  if (engine::RectTransform* rect = rectTrans(); rect && inset > 0)
    rect->SetAnchoredPosition(rect->anchoredPosition() - glm::vec2(0.0f, static_cast<float>(inset)));
}

}  // namespace game
