// The shop, the box odds, the consumable offer, the get-token dialog and the box popup in
// the real window, booted with the real content, at the phone's portrait size and a wide
// desktop size, in the three languages: the crate is drawn in the popup's preview, and
// every label stays inside its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/PointerEvents.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/run/GameManagerRun.h"
#include "game/run/HeroController.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/shop/UIDlgBoxRewardsDetail.h"
#include "game/screens/shop/UIDlgGetBoard.h"
#include "game/screens/shop/UIDlgGetCurrency.h"
#include "game/screens/shop/UIGetProp.h"
#include "game/screens/shop/UIGetView.h"
#include "game/screens/shop/UIShop.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/WindowGame.h"
#include "tests/e2e/Screenshot.h"

namespace {

using e2e::ExpectLabelsInside;
using e2e::ChangedShare;

namespace fs = std::filesystem;
using e2e::Picture;

struct Size {
  int width, height;
};

template <class T>
bool Shows() {
  // The short circuit makes this false, not an error, while the UI system does not exist yet, so
  // it can be polled from the first frame on.
  return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<T>();
}

class ShopE2E : public ::testing::TestWithParam<Size> {};

// The game is booted once per size and then goes through the languages. The shop stays open behind
// every dialog of a round, and each dialog is closed before the next one opens.
TEST_P(ShopE2E, TheShopItsPopupsAndDialogsDrawInsideTheWindowInEveryLanguage) {
  const Size size = GetParam();
  const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
  engine::CaptureLog log;
  {
    // The JSON gives the starting amounts, so the shop has a balance to show. The inner block ends
    // the game before the test returns.
    e2e::WindowGame app("shop", size.width, size.height, R"({"Gold": 25300, "Key": 12, "Rocket": 1})");
    engine::Window* window = app.window();
    ASSERT_NE(window, nullptr) << "no window: is there a display?";
    ASSERT_TRUE(app.booted());
    ASSERT_TRUE(app.Until([] { return Shows<game::UIMain>(); }, 1200)) << "the main menu never showed";
    game::UISystem* ui = game::UISystem::Instance();
    ASSERT_NE(app.runtime().render().fonts(), nullptr);
    engine::FontLibrary& fonts = *app.runtime().render().fonts();

    for (int language = 0; language < 3; ++language) {
      // The booted game is already running with a language, so a switch is enough even for
      // language 0.
      game::LocalManager::Instance().SetStyle(language);
      const std::string lang = std::to_string(language);

      game::UIShop* shop = ui->ShowPanel<game::UIShop>();
      ASSERT_NE(shop, nullptr);
      app.Frames(20);
      app.Shot(lang + "_shop");
      ExpectLabelsInside(shop->node(), *window, fonts, tag + "_" + lang + "_shop");

      auto* odds = ui->ShowPanel<game::UIDlgBoxRewardsDetail>();
      ASSERT_NE(odds, nullptr);
      // The title is passed as fixed text and is the same in all three rounds, unlike labels that
      // follow the language.
      odds->Show(game::BoxType::SuperSecretBox, "Grand Mystery Crate");
      app.Frames(30);
      app.Shot(lang + "_odds");
      ExpectLabelsInside(odds->node(), *window, fonts, tag + "_" + lang + "_odds");
      odds->Hide();
      // Half a second's worth of frames, at sixty a second, lets the closing dialog leave before
      // the next one is photographed.
      app.Frames(30);

      auto* offer = ui->LoadUI<game::UIDlgGetBoard>();
      ASSERT_NE(offer, nullptr);
      offer->Show(game::UpgradeItemType::Rocket);
      app.Frames(30);
      app.Shot(lang + "_getboard");
      ExpectLabelsInside(offer->node(), *window, fonts, tag + "_" + lang + "_getboard");
      offer->Hide();
      app.Frames(30);

      auto* token = ui->LoadUI<game::UIDlgGetToken>();
      ASSERT_NE(token, nullptr);
      token->Show(30);
      app.Frames(30);
      app.Shot(lang + "_gettoken");
      ExpectLabelsInside(token->node(), *window, fonts, tag + "_" + lang + "_gettoken");
      token->Hide();
      app.Frames(30);

      // The closed crate is drawn in the popup's preview.
      auto* box = ui->ShowPanel<game::UIGetBox>();
      ASSERT_NE(box, nullptr);
      box->ShowBox(game::BoxType::SecretBox);
      app.Frames(40);
      engine::Node& view = box->propView.get()->node();
      // Measured while the preview is still active, and used for both pictures so that the same
      // pixels are compared.
      const engine::Rect area = engine::AsRect(view.transform())->WorldRect();
      const Picture withBox = app.Shot(lang + "_box");
      // The preview is switched off for a single frame, so little else can change between the two
      // pictures, and the difference is what the preview drew.
      view.SetActive(false);
      app.Frames(1);
      const Picture without = app.Shot(lang + "_box_bare");
      view.SetActive(true);
      // ChangedShare skips a one-pixel border: a 100 x 100 area leaves 98 x 98 = 9604 pixels, of
      // which at least 385 must differ clearly to pass 0.04.
      EXPECT_GT(ChangedShare(withBox, without, area), 0.04f) << "the crate's pixels are in the preview";
      engine::PointerEventData tap;
      box->OnPointerClick(tap);
      // Either outcome ends the wait: the crate reports completion or the popup has closed itself.
      // That is why IsShowing is asked again before the open crate is checked.
      ASSERT_TRUE(app.Until([&] { return box->isCompeleted || !box->IsShowing(); }, 300)) << "the crate never opened";
      app.Frames(30);
      if (box->IsShowing()) {
        app.Shot(lang + "_box_open");
        ExpectLabelsInside(box->node(), *window, fonts, tag + "_" + lang + "_box_open");
        box->OnPointerClick(tap);
      }
      // The reward view is hidden whichever way the crate ended, so it cannot cover the shop in
      // the next language.
      ui->HidePanel<game::UIGetView>();
      app.Frames(30);
      shop->Hide();
      app.Frames(2);
    }
  }
}

// Each size becomes part of the test's name, as in 540x960, so a failure tells which window it
// came from.
INSTANTIATE_TEST_SUITE_P(Sizes, ShopE2E, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
