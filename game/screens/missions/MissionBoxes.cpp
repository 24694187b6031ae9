#include "game/screens/missions/MissionBoxes.h"

#include "game/framework/ui/UISystem.h"
#include "game/screens/shop/UIGetProp.h"

namespace game {

// The box popup draws and grants the box when the player opens it.
void ShowMissionBox(BoxType boxType) {
  if (!UISystem::haveInstance()) return;
  if (UIGetBox* box = UISystem::Instance()->ShowPanel<UIGetBox>()) box->ShowBox(boxType);
}

}  // namespace game
