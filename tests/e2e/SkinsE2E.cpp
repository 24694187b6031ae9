// The skins screen in the real window, booted with the real content, at the phone's
// portrait size and a wide desktop size, in the three languages: the hero of the
// selected skin is drawn in the preview, the board appears under it on the board tab,
// and every label stays inside its box.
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
#include "engine/ui/Toggle.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameSettings.h"
#include "game/run/GameManagerRun.h"
#include "game/run/HeroController.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/preview/ActorViewer.h"
#include "game/screens/skins/UISkins.h"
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
  return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<T>();
}

class SkinsE2E : public ::testing::TestWithParam<Size> {};

TEST_P(SkinsE2E, ThePreviewShowsTheSelectedHeroAndBoard) {
  const Size size = GetParam();
  const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
  engine::CaptureLog log;
  {
    e2e::WindowGame app("skins", size.width, size.height, R"({"Gold": 5000, "skins": [2201, 2302], "selectedSkin": 2302})");
    engine::Window* window = app.window();
    ASSERT_NE(window, nullptr) << "no window: is there a display?";
    ASSERT_TRUE(app.booted());
    ASSERT_TRUE(app.Until([] { return Shows<game::UIMain>(); }, 1200)) << "the main menu never showed";
    game::UISystem* ui = game::UISystem::Instance();
    ASSERT_NE(app.runtime().render().fonts(), nullptr);
    engine::FontLibrary& fonts = *app.runtime().render().fonts();

    // The settings' third language sets the tab labels closer together when the screen starts.
    game::GameSettings::settings.LanIndex = 2;
    for (int language = 0; language < 3; ++language) {
      game::LocalManager::Instance().SetStyle(language);
      const std::string lang = std::to_string(language);
      game::UISkins* skins = ui->ShowPanel<game::UISkins>();
      ASSERT_NE(skins, nullptr);
      ASSERT_TRUE(app.Until([&] { return skins->SelectChangeCompeleted() && skins->hero.get(); }, 300)) << "no hero staged";
      app.Frames(40);  // the stage's camera move and the hero's first wave
      ASSERT_TRUE(game::ActorViewer::haveInstance());
      EXPECT_EQ(game::ActorViewer::Instance()->nowActorPrefab, "Hero_2302_Show") << "the skin in use is on display";
      engine::Node& viewer = skins->actorView.get()->node();
      const engine::Rect area = engine::AsRect(viewer.transform())->WorldRect();
      const Picture withHero = app.Shot(lang + "_heroes");
      ExpectLabelsInside(skins->node(), *window, fonts, tag + "_" + lang + "_heroes");
      viewer.SetActive(false);
      app.Frames(1);
      const Picture without = app.Shot(lang + "_bare");
      viewer.SetActive(true);
      EXPECT_GT(ChangedShare(withHero, without, area), 0.04f) << "the hero's pixels are in the preview";

      // The backdrop the reveal panel leaves behind it fills the preview's back.
      game::ActorViewer::Instance()->ShowBackground();
      app.Frames(1);
      const Picture backdrop = app.Shot(lang + "_backdrop");
      game::ActorViewer::Instance()->Show(game::ActorViewer::ViewMode::Show, true, true);
      EXPECT_GT(ChangedShare(backdrop, withHero, area), 0.3f) << "the backdrop behind the hero";

      skins->toggleBoards.get()->SetIsOn(true);
      ASSERT_TRUE(app.Until([&] { return skins->SelectChangeCompeleted() && skins->objBoard.get(); }, 300)) << "no board";
      app.Frames(30);
      const Picture withBoard = app.Shot(lang + "_boards");
      ExpectLabelsInside(skins->node(), *window, fonts, tag + "_" + lang + "_boards");
      const engine::Rect feet{area.x, area.y, area.width, area.height * 0.3f};
      EXPECT_GT(ChangedShare(withBoard, without, feet), 0.01f) << "the board's pixels under the hero";
      skins->Hide();
      app.Frames(2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinsE2E, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
