/*
 * Registers the demo's three panels and its starter component by name, each with a function that
 * lists the fields content can fill in.
 */
#include "game/demo/DemoContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/demo/UIDemoPanels.h"
#include "game/framework/ui/UIFields.h"
#include "game/framework/ui/UISystem.h"

namespace game {

void RegisterDemoContent(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIDemoFull>(registry, "UIDemoFull", [](engine::FieldTable<UIDemoFull>& f) {
    // Adds the inherited panel fields to the same table, so content can set them beside this
    // class's own.
    UIPanelFields(f);
    f.Field("btnDialog", &UIDemoFull::btnDialog);
    f.Field("btnPopup", &UIDemoFull::btnPopup);
    f.Field("txtResult", &UIDemoFull::txtResult);
  });
  engine::RegisterComponent<UIDemoDialog>(registry, "UIDemoDialog", [](engine::FieldTable<UIDemoDialog>& f) {
    UIDialogFields(f);
    f.Field("btnYes", &UIDemoDialog::btnYes);
    f.Field("btnNo", &UIDemoDialog::btnNo);
  });
  engine::RegisterComponent<UIDemoPopup>(registry, "UIDemoPopup", [](engine::FieldTable<UIDemoPopup>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDemoPopup::btnClose);
  });
  // UIDemo has no fields to fill, but it still needs an entry so that a scene can name it.
  engine::RegisterComponent<UIDemo>(registry, "UIDemo", [](engine::FieldTable<UIDemo>&) {});
}

}  // namespace game
