// The missions screen: the day's three missions and the all-three entry, the keys
// the next level pays, and ways to the upgrades and the achievements. Collecting
// a mission grants its experience through the top bar's level animation; an input
// mask covers the screen until the grant calls back. The all-three entry opens a
// super secret box.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/framework/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class ExpData;
class UIMissionItem;

class UIEveryDayMission : public UIPanel {
 public:
  engine::Handle<engine::TextLabel> textCurrentLv;
  engine::Handle<engine::TextLabel> textMaxLv;
  engine::Handle<engine::TextLabel> textLevKey;
  engine::Handle<engine::TextLabel> textExpProgress;
  engine::Handle<engine::Image> imgExpPorgress;
  engine::Handle<engine::Image> imgKey;
  engine::Handle<engine::Image> ImgScore;
  engine::Handle<UIMissionItem> guideMissionItem;
  engine::Handle<UIMissionItem> firstMissionItem;
  engine::Handle<UIMissionItem> secondMissionItem;
  engine::Handle<UIMissionItem> thirdMissionItem;
  engine::Handle<UIMissionItem> allMissionItem;
  engine::Handle<engine::Button> btnOpenUIUpgrade;
  engine::Handle<engine::Button> btnOpenAchievement;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Image> UIMask;

  void Show() override;
  // Hides the panel, stops its routines and drops the mask.
  void Hide() override;

  void UpdateUI(const ExpData& data);
  void UpdateMissionUI();
  void UpdateAllMissionUI();
  // Raises the mask, grants the experience and, when the grant calls back, drops the
  // mask and redraws the keys and the all-three entry.
  void AddExp(int exp, bool isSave);
  void OpenBox();
  void OpenGuideMissionUI();
  void CloseGuideMissionUI();

  bool MaskShows() const;

  void OnStarted() override;
  // A grant whose top bar went away before its animation ended would never call back;
  // the panel finishes it itself, so it is never left locked.
  void Update() override;

 private:
  void SetMask(bool shown);
  void FinishExp(int serial);

  int _expSerial = 0;     // the grant the mask waits for
  bool _waiting = false;  // the mask is up for grant _expSerial
};

}  // namespace game
