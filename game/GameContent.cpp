/*
 * Runs the registration of the engine and then of the game modules on one registry, and installs
 * the two hook objects in between and at the end.
 */
#include "game/GameContent.h"

#include "game/RunnerLinks.h"

#include "engine/runtime/EngineContent.h"
#include "game/RunLinks.h"
#include "game/demo/DemoContent.h"
#include "game/device/DeviceContent.h"
#include "game/framework/FrameworkContent.h"
#include "game/localisation/LocalisationContent.h"
#include "game/run/RunContent.h"
#include "game/track/TrackContent.h"
#include "game/screens/ScreensContent.h"

namespace game {

void RegisterGameContent(engine::ComponentRegistry& registry) {
  engine::RegisterEngineContent(registry);
  RegisterFrameworkContent(registry);
  RegisterDeviceContent(registry);
  RegisterLocalisationContent(registry);
  RegisterRunContent(registry);
  // Takes no registry: it hands over a static object, so repeating it sets the same pointer.
  InstallRunnerLinks();
  RegisterTrackContent(registry);
  RegisterScreensContent(registry);
  RegisterDemoContent(registry);
  InstallRunLinks();
}

}  // namespace game
