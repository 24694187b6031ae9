/*
 * Registers the component types of the settings screens, each under its class name and with a
 * table that ties field names to members. The shared helpers UIBaseFields and UIDialogFields are
 * called first in each table, and the type's own fields follow. Names and members are joined by
 * plain strings, so the compiler does not notice when a member is renamed and its string is not.
 */
#include "game/screens/settings/SettingsContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/framework/ui/UISwitchToggle.h"
#include "game/screens/settings/DlgSettings.h"
#include "game/screens/settings/UIDlgLanguage.h"
#include "game/screens/settings/UISettings_Button.h"
#include "game/screens/settings/UI_LanItem.h"

namespace game {

void RegisterSettingsScreens(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UISettings_Button>(registry, "UISettings_Button",
                                               [](engine::FieldTable<UISettings_Button>& f) {
                                                 UIBaseFields(f);
                                                 // The member is named through UIGamePadItem, from
                                                 // which the button inherits it.
                                                 f.Field("imgSelected", &UIGamePadItem::imgSelected);
                                                 f.Field("switchToggle", &UISettings_Button::switchToggle);
                                               });
  engine::RegisterComponent<DlgSettings>(registry, "DlgSettings", [](engine::FieldTable<DlgSettings>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &DlgSettings::btnClose);
    f.Field("uiSetMusic", &DlgSettings::uiSetMusic);
    f.Field("uiSetAudio", &DlgSettings::uiSetAudio);
    f.Field("uiSetVibration", &DlgSettings::uiSetVibration);
    f.Field("uiLanguage", &DlgSettings::uiLanguage);
    f.Field("uiPrivacy", &DlgSettings::uiPrivacy);
    f.Field("txtLanguage", &DlgSettings::txtLanguage);
    // The order of this list matters: DlgSettings selects its first entry when enabled, and up and
    // down follow the sequence.
    f.Field("lstButtons", &DlgSettings::lstButtons);
  });
  // The rows look their children up by name when they are created.
  engine::RegisterComponent<UI_LanItem>(registry, "UI_LanItem", [](engine::FieldTable<UI_LanItem>& f) {
    UIBaseFields(f);
    // Index is the one field of its own that a language row takes from the table.
    f.Field("Index", &UI_LanItem::Index);
  });
  engine::RegisterComponent<UIDlgLanguage>(registry, "UIDlgLanguage", [](engine::FieldTable<UIDlgLanguage>& f) {
    UIDialogFields(f);
    f.Field("btnClose", &UIDlgLanguage::btnClose);
    f.Field("txtLanName", &UIDlgLanguage::txtLanName);
    f.Field("objLanItem", &UIDlgLanguage::objLanItem);
  });
}

}  // namespace game
