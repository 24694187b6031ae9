// The screens' templates against the boot scene's panel registry: every entry a
// screen of the game answers loads as its class, starts as the panel system
// expects, and its buttons are big enough to hit with a mouse in a wide window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIDialog.h"
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/main/UILoading.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/main/UITopHint.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UIDlgScoreMutiply.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIGuide.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISceneChange.h"
#include "game/screens/run/UISettlement.h"
#include "game/screens/settings/DlgSettings.h"
#include "game/screens/settings/UIDlgLanguage.h"
#include "game/screens/shop/UIDlgBoxRewardsDetail.h"
#include "game/screens/shop/UIDlgGetBoard.h"
#include "game/screens/shop/UIDlgGetCurrency.h"
#include "game/screens/shop/UIGetProp.h"
#include "game/screens/shop/UIGetView.h"
#include "game/screens/shop/UIShop.h"

namespace {

// The registry's template key of a class, from the boot scene.
std::string AssetOf(const std::string& className) {
  // A missing or malformed file makes parse throw, which fails the test that asked.
  std::ifstream file(engine::ContentRoot() / "scenes" / "Boot.json");
  const nlohmann::json boot = nlohmann::json::parse(file);
  // Goes from nodes to their components, then to the UIs list of a UIConfig, and returns the first
  // entry with the class name. A node without components is passed over through the empty default;
  // the nodes, UIs, ClassName and Asset keys must be present.
  for (const auto& node : boot["nodes"])
    for (const auto& component : node.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "UIConfig")
        for (const auto& entry : component["UIs"])
          if (entry["ClassName"] == className) return entry["Asset"];
  // An empty key means that no entry matched; ExpectPanel reports it before trying to load
  // anything.
  return {};
}

template <class T>
void ExpectPanel(engine::Runtime& runtime, const std::string& className) {
  // Adds the class name to each failure below. The ASSERT checks return from this helper alone, so
  // one broken panel does not stop the caller from checking the next.
  SCOPED_TRACE(className);
  const std::string asset = AssetOf(className);
  ASSERT_FALSE(asset.empty()) << "no registry entry";
  // Opened before the template is built, so that errors logged while it loads are in the count
  // taken at the end.
  engine::CaptureLog log;
  engine::Node* node = runtime.store().Instantiate(asset, nullptr);
  ASSERT_NE(node, nullptr);
  T* panel = node->GetComponent<T>();
  // The registry entry was found by name; this confirms that the template it points to really
  // carries the C++ class.
  ASSERT_NE(panel, nullptr) << asset << " carries no " << className;
  EXPECT_FALSE(panel->IsShowing()) << "a loaded panel waits for its Show";
  // Canvas units at the 1080 x 1920 reference; a wide 1280 x 720 window draws them at 0.375.
  std::vector<engine::Button*> buttons;
  node->GetComponentsInChildren(buttons, true);
  for (engine::Button* button : buttons) {
    // The area measured is the target graphic's when the button has one, since that may be larger
    // or smaller than the button's own node.
    const engine::Graphic* target = button->targetGraphic.get();
    const engine::RectTransform* rect = engine::AsRect((target ? target->node() : button->node()).transform());
    ASSERT_NE(rect, nullptr);
    const engine::Rect r = rect->rect();
    // The shorter side decides: 100 x 300 passes and 99 x 400 fails. At the wide window's scale of
    // 720 / 1920 = 0.375, 100 units come to 37.5 pixels.
    EXPECT_GE(std::min(r.width, r.height), 100.0f) << button->node().name() << " is too small to hit";
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  runtime.store().ReleaseInstance(node);
  // Runs a frame after the release, before the next panel is built in the same runtime.
  runtime.Frame(1 / 60.0f);
}

TEST(ScreensContent, EveryScreenLoadsAsItsClassWithButtonsBigEnoughToHit) {
  // One runtime serves the whole list, so the panels are built and released one after another. In
  // each call the template argument and the string must name the same class: the string picks the
  // registry entry, the type is what the built node is searched for. A new screen needs a line
  // here to be covered.
  engine::Runtime runtime(engine::RuntimeOptions{});
  ExpectPanel<game::UIGamePlay>(runtime, "UIGamePlay");
  ExpectPanel<game::UIGuide>(runtime, "UIGuide");
  ExpectPanel<game::UIMain>(runtime, "UIMain");
  ExpectPanel<game::UISettlement>(runtime, "UISettlement");
  ExpectPanel<game::UIHighScore>(runtime, "UIHighScore");
  ExpectPanel<game::UITopBar>(runtime, "UITopBar");
  ExpectPanel<game::UITopHint>(runtime, "UITopHint");
  ExpectPanel<game::UILoading>(runtime, "UILoading");
  ExpectPanel<game::DlgHint>(runtime, "DlgHint");
  ExpectPanel<game::UIDlgRevive>(runtime, "UIDlgRevive");
  ExpectPanel<game::UIDlgScoreMutiply>(runtime, "UIDlgScoreMutiply");
  ExpectPanel<game::DlgYesOrNo>(runtime, "DlgYesOrNo");
  ExpectPanel<game::DlgPause>(runtime, "DlgPause");
  ExpectPanel<game::UISceneChange>(runtime, "UISceneChange");
  ExpectPanel<game::DlgQuitPanel>(runtime, "DlgQuitPanel");
  ExpectPanel<game::DlgSettings>(runtime, "DlgSettings");
  ExpectPanel<game::UIDlgLanguage>(runtime, "UIDlgLanguage");
  ExpectPanel<game::UIGetProp>(runtime, "UIGetProp");
  ExpectPanel<game::UIGetBox>(runtime, "UIGetBox");
  ExpectPanel<game::UIGetView>(runtime, "UIGetView");
  ExpectPanel<game::UIShop>(runtime, "UIShop");
  ExpectPanel<game::UIDlgBoxRewardsDetail>(runtime, "UIDlgBoxRewardsDetail");
  ExpectPanel<game::UIDlgGetBoard>(runtime, "UIDlgGetBoard");
  ExpectPanel<game::UIDlgGetGold>(runtime, "UIDlgGetGold");
  ExpectPanel<game::UIDlgGetKey>(runtime, "UIDlgGetKey");
  ExpectPanel<game::UIDlgGetToken>(runtime, "UIDlgGetToken");
}

}  // namespace
