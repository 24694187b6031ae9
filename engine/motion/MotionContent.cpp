/*
 * Connects animation to content loading: one call registers the loader that turns a catalog file
 * into an AnimatorController, and the Animator component with its fields.
 */
#include "engine/motion/MotionContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"

namespace engine {

void RegisterMotionContent(ComponentRegistry& registry) {
  // The store names the entry in its own line, so the reason goes into that line.
  AssetStore::RegisterLoader(AssetKind::AnimatorController,
                             [](const CatalogEntry&, const std::filesystem::path& file, std::string& error) -> AssetPtr {
                               return AnimatorController::Read(file, error);
                             });
  RegisterComponent<Animator>(registry, "Animator", [](FieldTable<Animator>& f) {
    // The controller goes through SetController both when it is set from a reference and when it
    // is taken over from another Animator, whereas speed is bound directly to its member.
    f.Setter<AssetRef<AnimatorController>>(
        "controller", [](Animator& a, const AssetRef<AnimatorController>& ref) { a.SetController(ref.asset); },
        [](const Animator& from, Animator& to) { to.SetController(from.controller()); });
    f.Field("speed", &Animator::speed);
  });
}

}  // namespace engine
