// One row of the missions screen: the mission's experience, its text with the
// target, a progress bar and "current/target", and one of three parts by state:
// in progress, waiting to be collected (with the collect button), collected.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class EveryDayMission;
class EveryDayAllMission;

class UIMissionItem : public engine::Component {
 public:
  engine::Handle<engine::TextLabel> textExpNumber;
  engine::Handle<engine::TextLabel> textMissionDetail;
  engine::Handle<engine::TextLabel> textMissionProgress;
  engine::Handle<engine::Image> imgMissionProgress;
  engine::Handle<engine::Button> btnConnectionError;
  engine::Handle<engine::Node> InProgress;
  engine::Handle<engine::Node> WaitCollection;
  engine::Handle<engine::Node> Compeleted;

  // The collect button on the waiting part.
  engine::Button* Getbutton() const;

  // The row keeps the mission it shows alive for its collect button, so a new day's
  // roll of the record never leaves the button pointing at nothing.
  // Draws the mission; when it waits for collection, the collect button collects it,
  // redraws the row collected and calls compeletedAct with its experience.
  void SetData(const std::shared_ptr<EveryDayMission>& mission, std::function<void(int)> compeletedAct);
  // The same for the all-missions entry, whose collection calls compeletedAct (the box).
  void SetAllMissData(const std::shared_ptr<EveryDayAllMission>& entry, std::function<void()> compeletedAct);

  void OnStarted() override;

  // The bar's fill for a progress: current over target, whole for a target of 0 or less.
  static float FillOf(int current, int target);

 private:
  void Draw(const EveryDayMission& mission);
  engine::Button* ButtonOn(const engine::Handle<engine::Node>& part) const;
};

}  // namespace game
