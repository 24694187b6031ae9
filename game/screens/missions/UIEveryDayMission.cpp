/*
 * Shows the day's missions and turns collected ones into experience or a box. Show fills the rows
 * from the record, and each row calls back into AddExp, which raises the mask and hands the grant
 * to GameManager. FinishExp lowers the mask and refreshes the panel when the grant reports its
 * end, or when Update sees that the top bar is gone. _waiting and _expSerial tie these steps
 * together, so that a grant is finished once at most. Callbacks that may outlive the panel hold a
 * handle to it.
 */
#include "game/screens/missions/UIEveryDayMission.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/EveryDayMission.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/missions/UIAchievement.h"
#include "game/screens/missions/UIMissionItem.h"
#include "game/screens/missions/MissionBoxes.h"
#include "game/screens/upgrades/UIUpgrade.h"

namespace game {

namespace {

// Tests only that the bar exists and is active in the scene, not that an animation is running.
bool TopBarAnimates() {
  if (!UISystem::haveInstance()) return false;
  const UITopBar* bar = UISystem::Instance()->FindUI<UITopBar>();
  return bar && bar->node().activeInHierarchy();
}

}  // namespace

void UIEveryDayMission::OnStarted() {
  if (engine::Button* b = btnClose.get()) b->onClick.Add([this] { Hide(); }, this);
  if (engine::Button* b = btnOpenUIUpgrade.get())
    b->onClick.Add(
        [this] {
          // This panel closes before the upgrades open, whereas the achievements open with it
          // still showing.
          Hide();
          if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIUpgrade>();
        },
        this);
  if (engine::Button* b = btnOpenAchievement.get())
    b->onClick.Add([] { if (UISystem::haveInstance()) UISystem::Instance()->ShowPanel<UIAchievement>(); }, this);
  // The mission texts are written from the string table, so a language switch redraws them.
  LocalManager::Instance().OnUpdateEvents.Add(
      [this] {
        if (IsShowing()) UpdateMissionUI();
      },
      this);
}

void UIEveryDayMission::Show() {
  UIPanel::Show();
  if (GameManager::playerData) UpdateUI(GameManager::playerData->expData);
  UpdateMissionUI();
}

// Drops a pending grant's wait as well: its late callback then finds _waiting false and does
// nothing, and the next Show does not start under the mask.
void UIEveryDayMission::Hide() {
  UIPanel::Hide();
  StopAllRoutines();
  SetMask(false);
  _waiting = false;
}

void UIEveryDayMission::UpdateUI(const ExpData& data) {
  if (engine::TextLabel* label = textLevKey.get()) label->text = engine::ToText(data.LvRewardKeyCount());
}

// Entries are taken by position: 0 to 2 go to the three rows and 3 to the row for all missions. A
// missing entry hides its row, and a later call shows it again once the entry exists.
void UIEveryDayMission::UpdateMissionUI() {
  if (!GameManager::playerData) return;
  MissionMap& missions = GameManager::playerData->everyDayMissions;
  const engine::Handle<UIMissionItem> rows[] = {firstMissionItem, secondMissionItem, thirdMissionItem};
  engine::Handle<UIEveryDayMission> self(this);
  for (size_t i = 0; i < 3; ++i) {
    UIMissionItem* row = rows[i].get();
    if (!row) continue;
    if (i >= missions.size() || !missions.at(i).second) {
      engine::LogWarning(engine::Format("Missions: the day has no mission {0}; its row stays hidden", i));
      row->node().SetActive(false);
      continue;
    }
    row->node().SetActive(true);
    row->SetData(missions.at(i).second, [self](int exp) {
      if (UIEveryDayMission* panel = self.get()) panel->AddExp(exp, true);
    });
  }
  UpdateAllMissionUI();
}

void UIEveryDayMission::UpdateAllMissionUI() {
  if (!GameManager::playerData) return;
  MissionMap& missions = GameManager::playerData->everyDayMissions;
  UIMissionItem* row = allMissionItem.get();
  if (!row) return;
  // Null when the day has fewer than four entries or the fourth is of another type; the row is
  // then hidden.
  std::shared_ptr<EveryDayAllMission> entry =
      missions.size() > 3 ? std::dynamic_pointer_cast<EveryDayAllMission>(missions.at(3).second) : nullptr;
  row->node().SetActive(entry != nullptr);
  if (!entry) return;
  engine::Handle<UIEveryDayMission> self(this);
  row->SetAllMissData(entry, [self] {
    if (UIEveryDayMission* panel = self.get()) panel->OpenBox();
  });
}

bool UIEveryDayMission::MaskShows() const {
  const engine::Image* mask = UIMask.get();
  return mask && mask->node().activeSelf();
}

void UIEveryDayMission::SetMask(bool shown) {
  if (engine::Image* mask = UIMask.get()) mask->node().SetActive(shown);
}

// Each grant gets a new serial. If grant 1 is cut off by Hide and grant 2 starts, a late callback
// carrying 1 no longer matches _expSerial 2 and cannot lower the mask early.
void UIEveryDayMission::AddExp(int exp, bool isSave) {
  if (!GameManager::playerData) return;
  SetMask(true);
  const int serial = ++_expSerial;
  // Set before the grant is made, so that a callback arriving within the call would still be
  // accepted.
  _waiting = true;
  engine::Handle<UIEveryDayMission> self(this);
  GameManager::AddExp(
      exp,
      [self, serial] {
        if (UIEveryDayMission* panel = self.get()) panel->FinishExp(serial);
      },
      isSave);
}

// The grant may have changed the level, so the key reward is written anew, and the row for all
// missions is redrawn with it.
void UIEveryDayMission::FinishExp(int serial) {
  if (!_waiting || serial != _expSerial) return;
  _waiting = false;
  SetMask(false);
  if (GameManager::playerData) UpdateUI(GameManager::playerData->expData);
  UpdateAllMissionUI();
}

// The grant's end is reported through the top bar's animation. If the bar closes first, that
// report may not come and the mask would stay up, so the wait is ended here with the current
// serial.
void UIEveryDayMission::Update() {
  if (_waiting && !TopBarAnimates()) {
    engine::LogWarning("Missions: the top bar closed before its level animation ended; the grant is finished here");
    FinishExp(_expSerial);
  }
}

void UIEveryDayMission::OpenBox() {
  // The collected entry is saved before the box opens, so a restart cannot collect it twice.
  RecordManager::SaveRecord();
  ShowMissionBox(BoxType::SuperSecretBox);
}

// Swaps the guide row in for the first mission. The collect button is cleared first, so opening
// the guide twice still grants once per press. This grant passes isSave as false, while the daily
// rows pass true.
void UIEveryDayMission::OpenGuideMissionUI() {
  if (UIMissionItem* first = firstMissionItem.get()) first->node().SetActive(false);
  UIMissionItem* guide = guideMissionItem.get();
  if (!guide) return;
  guide->node().SetActive(true);
  if (engine::Button* collect = guide->Getbutton()) {
    collect->onClick.Clear();
    engine::Handle<UIEveryDayMission> self(this);
    collect->onClick.Add(
        [self] {
          if (UIEveryDayMission* panel = self.get()) panel->AddExp(EveryDayMission::kExp, false);
        },
        this);
  }
}

// Undoes the swap of rows only; the guide button keeps its handler until the next opening clears
// it.
void UIEveryDayMission::CloseGuideMissionUI() {
  if (UIMissionItem* first = firstMissionItem.get()) first->node().SetActive(true);
  if (UIMissionItem* guide = guideMissionItem.get()) guide->node().SetActive(false);
}

}  // namespace game
