// The content of the weekly ranking page: the week, the player's own row pinned over
// the list, the help hint, the five medal classes' rows, the no-data notice and the
// end-of-week panel. As the game stands the list stays hidden: nothing fills it, and
// UpdateInfo and GetMyReward have no caller yet.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIBase.h"
#include "game/screens/daily/UITopRun_Class.h"
#include "game/screens/daily/UITopRun_Item.h"

namespace engine {
class Button;
class Node;
class ScrollRect;
class TextLabel;
}  // namespace engine

namespace game {

struct TbTopRunChamionConfigs;

class UITopRunPanel : public UIBase, public engine::IPointerDownHandler {
 public:
  static constexpr float kPinMinY = 110.0f;

  engine::Handle<engine::Button> btnHelp;
  engine::Handle<engine::Node> objHintPanel;
  engine::Handle<engine::Node> objTopRunEndPanel;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<UITopRun_Class> topRunChampion;
  engine::Handle<UITopRun_Class> topRunDiamond;
  engine::Handle<UITopRun_Class> topRunGold;
  engine::Handle<UITopRun_Class> topRunSilver;
  engine::Handle<UITopRun_Class> topRunBronze;
  engine::Handle<UITopRun_Item> topRunMe;  // the pinned player row
  engine::Handle<UITopRun_Item> lstMe;     // the player's row inside the list
  engine::Handle<engine::Node> objConnectWrong;
  engine::Handle<engine::Button> btnTryAgain;
  engine::Handle<engine::Button> btnGetCompetitionRewards;
  engine::Handle<engine::TextLabel> textWeek;

  // Resets the page: the week, the player's row with the top score, hint and list hidden.
  void Show() override;
  // The no-data notice, or the list refreshed and the week checked.
  void UpdateInfo(bool haveData);
  // The player's medal class among the week's scores, granted through the economy;
  // nothing for a missing list. Returns the class's row (nullptr: no class).
  const TbTopRunChamionConfigs* GetMyReward(const std::vector<int64_t>* scores);
  // Moves the pinned row onto the list's player row, never below kPinMinY.
  void PinMe();

  void OnStarted() override;
  void OnPointerDown(engine::PointerEventData& event) override;

 private:
  engine::Routine RefreshList();
  void CheckWeek();
};

}  // namespace game
