/*
 * Passes one registry through the modules' registration functions in a fixed order, physics first
 * and UI last, and keeps no state of its own.
 */
#include "engine/runtime/EngineContent.h"

#include "engine/audio/AudioContent.h"
#include "engine/motion/MotionContent.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UIContent.h"

namespace engine {

void RegisterEngineContent(ComponentRegistry& registry) {
  RegisterPhysicsContent(registry);
  RegisterMotionContent(registry);
  RegisterAudioContent(registry);
  RegisterRenderContent(registry);
  RegisterUIContent(registry);
}

}  // namespace engine
