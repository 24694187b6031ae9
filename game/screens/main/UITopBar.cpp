/*
 * Draws the level, experience, gold and keys of GameManager::playerData, and plays the experience
 * animation and the flying gold icons. UpdateValues writes the record to the labels at once, while
 * UpdateExpUI lets the bar slide to its place. ShowChangeExp instead replays a grant from the
 * LvUpData it is given: its routine ChangeExpUI runs StartBarAnim once per level passed and once
 * more for the rest, waiting out each run. Widgets are handles that may be empty, and an empty one
 * is skipped.
 */
#include "game/screens/main/UITopBar.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/config/ConfigTables.h"
#include "game/framework/ui/UIGetItemEffect.h"
#include "game/player/GameManager.h"
#include "game/screens/main/PanelOpener.h"

namespace game {

namespace {

constexpr int kGoldItemId = 1;

std::string ExpText(int exp, int maxExp) { return std::to_string(exp) + "/" + std::to_string(maxExp); }

// A level's need of 0 (a table without that row) must not turn the bar into NaN.
float FillOf(int exp, int maxExp) { return maxExp > 0 ? static_cast<float>(exp) / static_cast<float>(maxExp) : 0.0f; }

// The image is also the tween's target, which is what lets Tween::Kill on the image end a fill.
engine::TweenHandle TweenFill(engine::Image& image, float end, float durationSec) {
  return engine::Tween::To(
      &image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, end, durationSec);
}

}  // namespace

// Panels are opened by name, so this code needs none of their headers.
void UITopBar::OnCreate() {
  UIPanel::OnCreate();
  if (engine::Button* b = btnAddGold.get()) b->onClick.Add([this] { ShowPanelByName("UIDlgGetGold", this); }, this);
  if (engine::Button* b = btnAddKey.get()) b->onClick.Add([this] { ShowPanelByName("UIDlgGetKey", this); }, this);
  if (engine::Button* b = btnShop.get()) b->onClick.Add([this] { ShowPanelByName("UIShop", this); }, this);
}

void UITopBar::OnStarted() {
  if (defaultShow) Show();
}

void UITopBar::Show() {
  UIPanel::Show();
  node().SetAsLastSibling();
  UpdateValues();
}

void UITopBar::UpdateValues() {
  if (!GameManager::playerData) return;
  if (engine::TextLabel* label = txtGold.get())
    label->text = GameManager::KMToString(static_cast<float>(GameManager::playerData->Gold));
  if (engine::TextLabel* label = txtKey.get()) label->text = std::to_string(GameManager::playerData->Key);
  UpdateExpUI();
}

void UITopBar::UpdateExpUI() {
  if (!GameManager::playerData) return;
  const ExpData& exp = GameManager::playerData->expData;
  WriteExp(exp.CurrentExp, exp.TargetExp);
  if (engine::TextLabel* label = txtLv.get()) label->text = std::to_string(exp.CurrentLv);
  if (engine::Image* bar = ImgExpSlider.get()) TweenFill(*bar, FillOf(exp.CurrentExp, exp.TargetExp), 0.3f);
}

// Integer division gives one icon per full 100 gold: 250 gives 2, 199 gives 1, and 1100 would give
// 11 but is capped at 10. Zero and negative amounts still give 1.
int UITopBar::GoldIconCount(int gold) {
  const int n = gold / 100;
  if (n > 10) return 10;
  if (n < 2) return 1;
  return n;
}

void UITopBar::ShowGetGoldEffect(int gold, const glm::vec3& position) {
  UIGetItemEffect* effect = uiGetItemEffect.get();
  engine::Node* goldIcon = objGold.get();
  if (!effect || !goldIcon) return;
  const engine::Image* image = goldIcon->GetComponent<engine::Image>();
  effect->ShowEffect(position, image ? image->sprite : nullptr, GoldIconCount(gold), goldIcon->transform().position());
}

void UITopBar::ShowGetItemEffect(int itemId, int count, const glm::vec3& position) {
  if (const TbItem* item = TbItemList::GetData(itemId)) ShowGetItemEffect(*item, count, position);
}

// Items other than gold are dropped, since both the sprite and the target come from the gold icon.
// Here count is the number of icons as it stands, without GoldIconCount.
void UITopBar::ShowGetItemEffect(const TbItem& tbItem, int count, const glm::vec3& position) {
  if (tbItem.Id != kGoldItemId) return;
  UIGetItemEffect* effect = uiGetItemEffect.get();
  engine::Node* goldIcon = objGold.get();
  if (!effect || !goldIcon) return;
  const engine::Image* image = goldIcon->GetComponent<engine::Image>();
  effect->ShowEffect(position, image ? image->sprite : nullptr, count, goldIcon->transform().position());
}

// The routine takes the grant by value, so it keeps its own copy after the caller's reference is
// gone.
void UITopBar::ShowChangeExp(const LvUpData& lvUpData, std::function<void()> callBack) {
  StartRoutine(ChangeExpUI(lvUpData, std::move(callBack)));
}

// Levels count from 1, so level 1 reads needs[0]. A level outside the table gives 0, which FillOf
// draws as an empty bar.
int UITopBar::NeedOf(int level) const {
  if (!GameManager::playerData) return 0;
  const std::vector<int>& needs = GameManager::playerData->expData.Exp1Data();
  return level >= 1 && level <= static_cast<int>(needs.size()) ? needs[level - 1] : 0;
}

void UITopBar::WriteExp(int exp, int maxExp) {
  if (engine::TextLabel* label = txtExp.get()) label->text = ExpText(exp, maxExp);
}

// The number counts for 0.5 s and the bar fills in 0.3 s. Runs share _animExp, so the routine
// waits 0.5 s before it starts another.
void UITopBar::StartBarAnim(int startExp, int endExp, int maxExp) {
  _animExp = startExp;
  engine::Handle<UITopBar> self(this);
  engine::Tween::To(
      this, [self] { return self.get() ? self.get()->_animExp : 0; },
      [self](int v) {
        if (UITopBar* bar = self.get()) bar->_animExp = v;
      },
      endExp, 0.5f)
      .OnUpdate([self, maxExp] {
        if (UITopBar* bar = self.get()) bar->WriteExp(bar->_animExp, maxExp);
      });
  if (engine::Image* bar = ImgExpSlider.get()) TweenFill(*bar, FillOf(endExp, maxExp), 0.3f);
}

// Going from level 3 to 5, remaining is 2: level 3 fills up, level 4 starts at 0 and fills up,
// level 5 starts at 0, and the loop breaks before filling it. The last run then counts to
// CurrentExp.
engine::Routine UITopBar::ChangeExpUI(LvUpData L, std::function<void()> callBack) {
  constexpr float kBarAnimSec = 0.5f;
  int remaining = L.CurrentLv - L.OldLv;
  if (remaining > 0) {
    StartBarAnim(L.OldExp, NeedOf(L.OldLv), NeedOf(L.OldLv));
    co_await engine::WaitSeconds{kBarAnimSec};
    // Written outright, so the final text does not hang on the tween's last update.
    WriteExp(NeedOf(L.OldLv), NeedOf(L.OldLv));
    while (true) {
      co_await engine::WaitSeconds{0.1f};
      remaining -= 1;
      // Must come before the lines below, which read L.OldLv as the level just reached.
      L.LvUp();
      if (engine::TextLabel* lv = txtLv.get()) {
        lv->text = std::to_string(L.OldLv);
        lv->transform().SetLocalScale(glm::vec3(2.0f));
        engine::Tween::Scale(lv->transform(), 1.0f, 0.3f);
      }
      WriteExp(0, NeedOf(L.OldLv));
      if (engine::Image* bar = ImgExpSlider.get()) {
        // A fill still running would write over the reset to 0.
        engine::Tween::Kill(bar);
        bar->fillAmount = 0.0f;
      }
      if (remaining <= 0) break;
      StartBarAnim(0, NeedOf(L.OldLv), NeedOf(L.OldLv));
      co_await engine::WaitSeconds{kBarAnimSec};
      WriteExp(NeedOf(L.OldLv), NeedOf(L.OldLv));
    }
  }
  StartBarAnim(L.OldExp, L.CurrentExp, NeedOf(L.CurrentLv));
  co_await engine::WaitSeconds{kBarAnimSec};
  WriteExp(L.CurrentExp, NeedOf(L.CurrentLv));
  // The record has the level-up keys already (the grant credited them); this only animates.
  if (callBack) callBack();
}

}  // namespace game
