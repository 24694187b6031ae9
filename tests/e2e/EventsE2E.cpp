// The events hub, the three map challenges, their help and the retry dialog in the
// real window, at the phone's portrait size and a wide desktop size, in the three
// languages. Each shot is kept beside the test binary; every label's text must fit
// its box inside the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameContent.h"
#include "game/config/DatasLoader.h"
#include "game/framework/AppScreen.h"
#include "game/framework/ui/UIConfig.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/events/DHS_Widgets.h"
#include "game/screens/events/UIDailyHighScore.h"
#include "game/screens/events/UIDlgSewerRestart.h"
#include "game/screens/events/UIEvent.h"
#include "game/screens/events/UISewerAdventure.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/Screenshot.h"

namespace {

using e2e::ExpectLabelsInside;

namespace fs = std::filesystem;

// A window size as the test parameter. It sets the window options and, written like "540x960",
// goes into the test and screenshot names.
struct Size {
  int width, height;
};

// Owns a runtime with a real window, the UI root with its panel table, and a filled-in player
// record, so that panels can be shown without booting the game. The constructor stops early if no
// window opens, which leaves `ui` null, so a test must check `window` before it uses anything
// else.
class EventsGallery {
 public:
  explicit EventsGallery(Size size) {
    engine::RuntimeOptions options;
    options.headless = false;
    options.targetFrameRate = 0;
    options.windowWidth = size.width;
    options.windowHeight = size.height;
    // Registered before the UI root is instantiated, so that game component names in the content
    // can be resolved.
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    runtime = std::make_unique<engine::Runtime>(options);
    window = runtime->window();
    if (!window) return;
    screen = std::make_unique<game::AppScreen::Scope>(window, &runtime->render());
    engine::Node* camera = runtime->engine().activeScene().CreateNode("Camera");
    auto* clear = camera->AddComponent<engine::Camera>();
    clear->clearFlags = engine::CameraClear::Color;
    clear->backgroundColor = {0.35f, 0.55f, 0.75f, 1.0f};
    // With an empty culling mask this camera adds only its clear colour, a plain backdrop for the
    // panels.
    clear->cullingMask = 0;
    clear->depth = -1;
    engine::Node* root = runtime->store().Instantiate("ui/UIRoot", nullptr);
    auto* config = root->AddComponent<game::UIConfig>();
    // Each pair is a panel name and its number as text. The name also gives the asset path:
    // "UIEvent" becomes "ui/UIEvent" with the number 9.
    const char* panels[][2] = {{"UIEvent", "9"},        {"UIDailyHighScore", "10"},  {"UISewerAdventure", "11"},
                               {"UIExtremeChallenge", "12"}, {"DHS_DlgHelp", "103"}, {"UIDlgSewerRestart", "114"}};
    for (const auto& p : panels) config->UIs.push_back({p[0], std::string("ui/") + p[0], std::stoi(p[1])});
    ui = root->AddComponent<game::UISystem>();
    // The three lookups are dereferenced directly, so the UIRoot asset must keep nodes with these
    // names and components.
    ui->uiCamera = root->Find("UICamera")->GetComponent<engine::Camera>();
    ui->mainCanvas = root->Find("Canvas")->GetComponent<engine::Canvas>();
    ui->dlgCanvas = root->Find("DlgCanvas")->GetComponent<engine::Canvas>();
    ui->config = config;
    game::DatasLoader::LoadAllData();
    // The player record is static state shared by the whole process. It is replaced here with
    // known values and dropped again in the destructor.
    game::GameManager::playerData = std::make_shared<game::PlayerData>();
    game::PlayerData& player = *game::GameManager::playerData;
    player.expData = game::ExpData();
    player.expData.CurrentLv = 9;  // two tiles open, the third masked
    player.Token = 42;
    // Five keys, one more than the four set as `keyNeed` for the sewer map below.
    player.Key = 5;
    player.dailyTotalGold = 700;
    game::HighScoreData& scores = player.highScoreData;
    scores.GetHighScoreByMap(game::MapType::Normal).DailyScoreData = 16500;
    scores.GetHighScoreByMap(game::MapType::Sewer).AllScoreData = 45000;
    scores.GetHighScoreByMap(game::MapType::Sewer).playCount = 0;
    scores.GetHighScoreByMap(game::MapType::Sewer).keyNeed = 4;
    scores.UpdateRewardFlag(game::MapType::Normal, 0);
  }
  // Clears the static game state so that the next window size starts fresh. This body runs before
  // the members are destroyed, so the runtime is still alive at this point.
  ~EventsGallery() {
    game::GameManager::playerData.reset();
    game::GameManager::ResetRunState();
  }

  // Steps game time by a fixed 1/60 s however long a frame really takes: 20 frames are a third of
  // a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60.0f);
  }
  // Deletes the old file first, so that a picture left by an earlier run cannot pass. The request
  // is served by the one frame that follows, so each shot also moves the panels on by a frame. A
  // failed shot is recorded, and the test goes on.
  void Shot(const std::string& name) {
    const fs::path file = fs::path(LANERUN_E2E_OUTPUT_DIR) / ("events_" + name + ".png");
    fs::remove(file);
    window->RequestScreenshot(file);
    Frames(1);
    EXPECT_GT(e2e::ReadPng(file).width, 0) << name;
  }

  // Declared before `screen`, so it is destroyed after it: the scope is given the runtime's window
  // and renderer and must not outlive them.
  std::unique_ptr<engine::Runtime> runtime;
  engine::Window* window = nullptr;
  std::unique_ptr<game::AppScreen::Scope> screen;
  game::UISystem* ui = nullptr;
};

class EventsE2E : public ::testing::TestWithParam<Size> {};

// Shows each panel in turn, lets it run for some frames, takes its shot, checks its labels and
// hides it before the next. Static state changed on the way is set back, so each language starts
// alike.
TEST_P(EventsE2E, TheHubAndTheChallengesInEveryLanguage) {
  // Created before the gallery, so that errors logged while content loads are caught too. They are
  // judged at the very end.
  engine::CaptureLog log;
  EventsGallery g(GetParam());
  // Must come before `*g.ui`, which is null when there is no window.
  ASSERT_NE(g.window, nullptr) << "no window: is there a display?";
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  game::UISystem& ui = *g.ui;
  engine::FontLibrary& fonts = *g.runtime->render().fonts();
  game::GameManager::SetGameState(game::GameState::Start);

  for (int language = 0; language < 3; ++language) {
    // The first pass initialises the manager with language 0, the later ones switch it to 1 and 2.
    // The panels of the previous pass are already hidden by then.
    if (language == 0)
      game::LocalManager::Instance().Init(0);
    else
      game::LocalManager::Instance().SetStyle(language);
    // For example "540x960_0", which makes the hub's file events_540x960_0_hub.png.
    const std::string tag = size + "_" + std::to_string(language);

    auto* hub = ui.ShowPanel<game::UIEvent>();
    ASSERT_NE(hub, nullptr);
    g.Frames(20);
    g.Shot(tag + "_hub");
    ExpectLabelsInside(hub->node(), *g.window, fonts, tag + "_hub");
    hub->Hide();

    auto* daily = ui.ShowPanel<game::UIDailyHighScore>();
    ASSERT_NE(daily, nullptr);
    // Twice the wait of the other panels: about 0.67 s of game time instead of 0.33 s.
    g.Frames(40);
    g.Shot(tag + "_daily");
    ExpectLabelsInside(daily->node(), *g.window, fonts, tag + "_daily");
    // Opened while the daily panel is still showing, so the shot has both. They are then hidden in
    // reverse order.
    auto* help = ui.ShowPanel<game::DHS_DlgHelp>();
    g.Frames(20);
    g.Shot(tag + "_help");
    ExpectLabelsInside(help->node(), *g.window, fonts, tag + "_help");
    help->Hide();
    daily->Hide();

    auto* sewer = ui.ShowPanel<game::UISewerAdventure>();
    ASSERT_NE(sewer, nullptr);
    g.Frames(20);
    g.Shot(tag + "_sewer");
    ExpectLabelsInside(sewer->node(), *g.window, fonts, tag + "_sewer");
    sewer->Hide();
    auto* roof = ui.ShowPanel<game::UIExtremeChallenge>();
    ASSERT_NE(roof, nullptr);
    g.Frames(20);
    g.Shot(tag + "_roof");
    ExpectLabelsInside(roof->node(), *g.window, fonts, tag + "_roof");
    roof->Hide();

    // Set before the dialog opens, so that it comes up for the sewer map, and put back to Normal
    // once it is hidden.
    game::GameManager::mapType = game::MapType::Sewer;
    auto* retry = ui.ShowPanel<game::UIDlgSewerRestart>();
    ASSERT_NE(retry, nullptr);
    g.Frames(20);
    g.Shot(tag + "_retry");
    ExpectLabelsInside(retry->node(), *g.window, fonts, tag + "_retry");
    retry->Hide();
    game::GameManager::mapType = game::MapType::Normal;
    g.Frames(5);
  }
  // Item icons come from the item table's art, which this gallery does not judge.
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error && line.message.find("no key 'Icon_") == std::string::npos)
      ADD_FAILURE() << line.message;
}

// The lambda names each case by its size. Test names may hold only letters, digits and
// underscores, hence the "x" between the numbers.
INSTANTIATE_TEST_SUITE_P(Windows, EventsE2E, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
