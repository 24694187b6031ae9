#include "game/GameContent.h"

#include "engine/runtime/EngineContent.h"
#include "game/demo/DemoContent.h"
#include "game/device/DeviceContent.h"
#include "game/framework/FrameworkContent.h"
#include "game/localisation/LocalisationContent.h"
#include "game/run/RunContent.h"
#include "game/screens/ScreensContent.h"
#include "game/track/TrackContent.h"

namespace game {

void RegisterGameContent(engine::ComponentRegistry& registry) {
  engine::RegisterEngineContent(registry);
  RegisterFrameworkContent(registry);
  RegisterDeviceContent(registry);
  RegisterLocalisationContent(registry);
  RegisterRunContent(registry);
  RegisterTrackContent(registry);
  RegisterScreensContent(registry);
  RegisterDemoContent(registry);
}

}  // namespace game
