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
  return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<T>();
}

class ShopE2E : public ::testing::TestWithParam<Size> {};

TEST_P(ShopE2E, TheShopItsPopupsAndDialogsDrawInsideTheWindowInEveryLanguage) {
  const Size size = GetParam();
  const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
  const fs::path data = fs::temp_directory_path() / ("shop-e2e-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path previous = engine::DataFolder();
  engine::SetDataFolder(data);
  std::ofstream(data / "record.data") << R"({"Gold": 25300, "Key": 12, "Rocket": 1})";
  engine::CaptureLog log;
  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  options.windowWidth = size.width;
  options.windowHeight = size.height;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  game::GameManager::ResetRunState();
  {
    engine::Runtime runtime(options);
    engine::Window* window = runtime.window();
    ASSERT_NE(window, nullptr) << "no window: is there a display?";
    game::AppScreen::Scope screen(window, &runtime.render());
    ASSERT_TRUE(engine::LoadScene(runtime.engine(), runtime.store(), "Boot"));
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
    };
    auto until = [&](auto done, int maxFrames) {
      for (int i = 0; i < maxFrames && !done(); ++i) runtime.Frame(1.0f / 60.0f);
      return done();
    };
    auto shot = [&](const std::string& name) {
      const fs::path file = fs::path(LANERUN_E2E_OUTPUT_DIR) / ("shop_" + tag + "_" + name + ".png");
      fs::remove(file);
      window->RequestScreenshot(file);
      frames(1);
      return e2e::ReadPng(file);
    };
    ASSERT_TRUE(until([] { return Shows<game::UIMain>(); }, 1200)) << "the main menu never showed";
    game::UISystem* ui = game::UISystem::Instance();
    ASSERT_NE(runtime.render().fonts(), nullptr);
    engine::FontLibrary& fonts = *runtime.render().fonts();

    for (int language = 0; language < 3; ++language) {
      game::LocalManager::Instance().SetStyle(language);
      const std::string lang = std::to_string(language);

      game::UIShop* shop = ui->ShowPanel<game::UIShop>();
      ASSERT_NE(shop, nullptr);
      frames(20);
      shot(lang + "_shop");
      ExpectLabelsInside(shop->node(), *window, fonts, tag + "_" + lang + "_shop");

      auto* odds = ui->ShowPanel<game::UIDlgBoxRewardsDetail>();
      ASSERT_NE(odds, nullptr);
      odds->Show(game::BoxType::SuperSecretBox, "Grand Mystery Crate");
      frames(30);
      shot(lang + "_odds");
      ExpectLabelsInside(odds->node(), *window, fonts, tag + "_" + lang + "_odds");
      odds->Hide();
      frames(30);

      auto* offer = ui->LoadUI<game::UIDlgGetBoard>();
      ASSERT_NE(offer, nullptr);
      offer->Show(game::UpgradeItemType::Rocket);
      frames(30);
      shot(lang + "_getboard");
      ExpectLabelsInside(offer->node(), *window, fonts, tag + "_" + lang + "_getboard");
      offer->Hide();
      frames(30);

      auto* token = ui->LoadUI<game::UIDlgGetToken>();
      ASSERT_NE(token, nullptr);
      token->Show(30);
      frames(30);
      shot(lang + "_gettoken");
      ExpectLabelsInside(token->node(), *window, fonts, tag + "_" + lang + "_gettoken");
      token->Hide();
      frames(30);

      // The closed crate is drawn in the popup's preview.
      auto* box = ui->ShowPanel<game::UIGetBox>();
      ASSERT_NE(box, nullptr);
      box->ShowBox(game::BoxType::SecretBox);
      frames(40);
      engine::Node& view = box->propView.get()->node();
      const engine::Rect area = engine::AsRect(view.transform())->WorldRect();
      const Picture withBox = shot(lang + "_box");
      view.SetActive(false);
      frames(1);
      const Picture without = shot(lang + "_box_bare");
      view.SetActive(true);
      EXPECT_GT(ChangedShare(withBox, without, area), 0.04f) << "the crate's pixels are in the preview";
      engine::PointerEventData tap;
      box->OnPointerClick(tap);
      ASSERT_TRUE(until([&] { return box->isCompeleted || !box->IsShowing(); }, 300)) << "the crate never opened";
      frames(30);
      if (box->IsShowing()) {
        shot(lang + "_box_open");
        ExpectLabelsInside(box->node(), *window, fonts, tag + "_" + lang + "_box_open");
        box->OnPointerClick(tap);
      }
      ui->HidePanel<game::UIGetView>();
      frames(30);
      shop->Hide();
      frames(2);
    }
  }
  game::GameManager::ResetRunState();
  engine::SetDataFolder(previous);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopE2E, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
