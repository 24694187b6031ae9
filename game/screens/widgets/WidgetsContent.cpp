/*
 * Registers the trail and the badge under string names, with the fields that can be set from data.
 */
#include "game/screens/widgets/WidgetsContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/widgets/LineTrail.h"
#include "game/screens/widgets/UIRedPoint.h"

namespace game {

void RegisterScreenWidgets(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<LineTrail>(registry, "LineTrail", [](engine::FieldTable<LineTrail>& f) {
    // Only the two tuning values are fields; the renderer handle and the velocities are set up in
    // LineTrail::OnStarted.
    f.Field("delayTime", &LineTrail::delayTime);
    f.Field("pointsDistance", &LineTrail::pointsDistance);
  });
  engine::RegisterComponent<UIRedPoint>(registry, "UIRedPoint", [](engine::FieldTable<UIRedPoint>& f) {
    UIBaseFields(f);
    f.Field("txtNumber", &UIRedPoint::txtNumber);
  });
}

}  // namespace game
