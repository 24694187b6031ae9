/*
 * Registers the two screens under their type names and pairs each field name with the handle
 * member it stands for.
 */
#include "game/screens/dev/DevContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/ui/UIFields.h"
#include "game/screens/dev/UIDlgPrivacy.h"
#include "game/screens/dev/UIGMTools.h"

namespace game {

void RegisterDevScreens(engine::ComponentRegistry& registry) {
  engine::RegisterComponent<UIGMTools>(registry, "UIGMTools", [](engine::FieldTable<UIGMTools>& f) {
    // UIGMTools derives from UIPanel, so the base's fields go into the same table. The function
    // has to match the base class: UIDlgPrivacy is a dialog and calls UIDialogFields instead.
    UIPanelFields(f);
    f.Field("objLeft", &UIGMTools::objLeft);
    f.Field("btnAddGold", &UIGMTools::btnAddGold);
    f.Field("btnAddKey", &UIGMTools::btnAddKey);
    f.Field("btnAddBoard", &UIGMTools::btnAddBoard);
    f.Field("objRight", &UIGMTools::objRight);
    f.Field("btnGetElasticShoes", &UIGMTools::btnGetElasticShoes);
    f.Field("btnGetMagnet", &UIGMTools::btnGetMagnet);
    f.Field("btnGetJetpack", &UIGMTools::btnGetJetpack);
    f.Field("btnGetPogostick", &UIGMTools::btnGetPogostick);
    f.Field("btnGetScoreX2", &UIGMTools::btnGetScoreX2);
    f.Field("btnClose", &UIGMTools::btnClose);
  });
  engine::RegisterComponent<UIDlgPrivacy>(registry, "UIDlgPrivacy", [](engine::FieldTable<UIDlgPrivacy>& f) {
    UIDialogFields(f);
    f.Field("btnPrivacyPolicy", &UIDlgPrivacy::btnPrivacyPolicy);
    // The compiler checks the member but not the string. Renaming the member leaves the string
    // behind, and a changed string no longer matches data that uses the old spelling.
    f.Field("btnTeamsOfService", &UIDlgPrivacy::btnTeamsOfService);
    f.Field("btnAeree", &UIDlgPrivacy::btnAeree);
    f.Field("txtBody", &UIDlgPrivacy::txtBody);
  });
}

}  // namespace game
