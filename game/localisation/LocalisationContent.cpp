/*
 * Registers the two self-localising text components by name, each with its Key exposed as a field.
 */
#include "game/localisation/LocalisationContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/Local_Text.h"

namespace game {

void RegisterLocalisationContent(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<Local_Text>(registry, "Local_Text", [](engine::FieldTable<Local_Text>& f) {
    f.Field("Key", &Local_Text::Key);
  });
  engine::RegisterComponent<Local_TextRich>(registry, "Local_TextRich", [](engine::FieldTable<Local_TextRich>& f) {
    // Key is inherited from Local_Text, so the base class's member pointer serves here too.
    f.Field("Key", &Local_Text::Key);
  });
}

}  // namespace game
