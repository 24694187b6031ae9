// Every screen of the run and the menu in the real window, at the phone's
// portrait size and a wide desktop size, in the three languages. Each shot is
// kept beside the test binary and checked for what must be on it: the panel's
// own colours and its text drawn inside the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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
#include "game/screens/dialogs/DlgHint.h"
#include "game/screens/dialogs/DlgPause.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/main/UILoading.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/main/UITopBar.h"
#include "game/screens/run/UIBuffTimer.h"
#include "game/screens/run/UIDlgRevive.h"
#include "game/screens/run/UIDlgScoreMutiply.h"
#include "game/screens/run/UIGamePlay.h"
#include "game/screens/run/UIGuide.h"
#include "game/screens/run/UIHighScore.h"
#include "game/screens/run/UISettlement.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/Screenshot.h"

namespace {

using e2e::ExpectLabelsInside;

namespace fs = std::filesystem;
using e2e::Picture;
using e2e::ReadPng;

struct Size {
  int width, height;
};

// Builds a window with the UI root and sample player data, without booting the game's scenes. With
// no window the constructor stops early and leaves `screen` and `ui` null, so a test must check
// `window` before anything else.
class ScreensGallery {
 public:
  explicit ScreensGallery(Size size) {
    engine::RuntimeOptions options;
    options.headless = false;
    options.targetFrameRate = 0;
    options.windowWidth = size.width;
    options.windowHeight = size.height;
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    runtime = std::make_unique<engine::Runtime>(options);
    window = runtime->window();
    if (!window) return;
    screen = std::make_unique<game::AppScreen::Scope>(window, &runtime->render());
    engine::Scene& scene = runtime->engine().activeScene();
    engine::Node* camera = scene.CreateNode("Camera");
    auto* clear = camera->AddComponent<engine::Camera>();
    clear->clearFlags = engine::CameraClear::Color;
    clear->backgroundColor = {0.35f, 0.55f, 0.75f, 1.0f};  // a sky behind the panels
    // A mask of 0 matches no layer: this camera contributes its clear colour and draws no objects.
    clear->cullingMask = 0;
    clear->depth = -1;
    engine::Node* root = runtime->store().Instantiate("ui/UIRoot", nullptr);
    auto* config = root->AddComponent<game::UIConfig>();
    // Panel name and number, both as text so that they fit one array. {"UIMain", "2"} becomes the
    // entry UIMain, ui/UIMain, 2, so each template must carry its panel's name.
    const char* panels[][2] = {{"UIGamePlay", "0"},  {"UIGuide", "1"},        {"UIMain", "2"},        {"UISettlement", "3"},
                               {"UIHighScore", "4"}, {"UITopBar", "20"},      {"UITopHint", "30"},    {"UILoading", "40"},
                               {"DlgHint", "100"},   {"UIDlgRevive", "112"},  {"UIDlgScoreMutiply", "113"},
                               {"DlgYesOrNo", "120"}, {"DlgPause", "121"},    {"UISceneChange", "130"}, {"DlgQuitPanel", "140"}};
    for (const auto& p : panels) config->UIs.push_back({p[0], std::string("ui/") + p[0], std::stoi(p[1])});
    // The cameras, canvases and config are assigned after the component is added but before any
    // frame runs, since the constructor runs none.
    ui = root->AddComponent<game::UISystem>();
    ui->uiCamera = root->Find("UICamera")->GetComponent<engine::Camera>();
    ui->mainCanvas = root->Find("Canvas")->GetComponent<engine::Canvas>();
    ui->dlgCanvas = root->Find("DlgCanvas")->GetComponent<engine::Canvas>();
    ui->config = config;
    // The tables come before the player, because the experience data made below depends on them.
    game::DatasLoader::LoadAllData();
    game::GameManager::playerData = std::make_shared<game::PlayerData>();
    game::PlayerData& player = *game::GameManager::playerData;
    // Sample amounts with several digits, so the labels have real numbers to fit into their boxes.
    player.Gold = 12500;
    player.Key = 3;
    player.SkateBoard = 2;
    player.Multiple = 1;
    player.Rocket = 1;
    player.expData = game::ExpData();  // made again now that its table is loaded
    player.expData.CurrentExp = 40;
    player.highScoreData.GetHighScoreByMap(game::MapType::Normal).TopScoreData = 123456;
    // Starts from empty run data, so that the results screen shows exactly the amounts added here.
    game::GameManager::playGameData = game::PlayGameData();
    game::GameManager::playGameData.AddScore(98765);
    game::GameManager::playGameData.AddGold(321);
    game::GameManager::playGameData.Exp = 150;
  }
  // A destructor's body runs before the members are destroyed, so the player and run state are
  // cleared while the runtime still exists.
  ~ScreensGallery() {
    game::GameManager::playerData.reset();
    game::GameManager::ResetRunState();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60.0f);
  }
  // Takes one frame of its own, so animations move on by a sixtieth of a second. If no file was
  // written the picture is empty, and Share then gives 0, which fails every lower bound set on it.
  Picture Shot(const std::string& name) {
    const fs::path file = fs::path(LANERUN_E2E_OUTPUT_DIR) / ("screens_" + name + ".png");
    fs::remove(file);
    window->RequestScreenshot(file);
    Frames(1);
    return ReadPng(file);
  }

  // The order of the members matters: they are destroyed from last to first, so `screen` goes
  // before the runtime whose window and renderer it was given. `window` and `ui` are plain
  // pointers and own nothing.
  std::unique_ptr<engine::Runtime> runtime;
  engine::Window* window = nullptr;
  std::unique_ptr<game::AppScreen::Scope> screen;
  game::UISystem* ui = nullptr;
};

// The share of the node's on-screen rectangle whose pixels are near `colour`.
float Share(const Picture& picture, const engine::Node& node, glm::vec3 colour) {
  // Uses the rectangle as window pixels with y up and leaves out a two-pixel border, where edges
  // blend with what lies behind. A rectangle from x = 10 to 110 is sampled from 12 to 107, which
  // is 96 columns.
  const engine::Rect r = engine::AsRect(node.transform())->WorldRect();
  int hits = 0, total = 0;
  for (int y = int(r.y) + 2; y < int(r.yMax()) - 2; ++y)
    for (int x = int(r.x) + 2; x < int(r.xMax()) - 2; ++x) {
      // Pixels outside the picture are left out of the total too, so a node partly off the window
      // is judged by its visible part alone.
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      // Near allows 8 steps per channel: a colour value of 0.5 is 127.5 in bytes and accepts 120
      // to 135.
      hits += e2e::Near(picture.AtWindow(x, y), colour);
      ++total;
    }
  // A rectangle too small or wholly outside gives 0 rather than a division by zero.
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// The node must carry an Image. Reading the expected colour from it keeps the checks valid when a
// panel is recoloured.
glm::vec3 ColourOf(const engine::Node& node) { return glm::vec3(node.GetComponent<engine::Image>()->color); }

class ScreensE2E : public ::testing::TestWithParam<Size> {};

TEST_P(ScreensE2E, EveryScreenInEveryLanguage) {
  engine::CaptureLog log;
  // One gallery serves all three languages, so each round has to close what it opened before the
  // next begins.
  ScreensGallery g(GetParam());
  ASSERT_NE(g.window, nullptr) << "no window: is there a display?";
  ASSERT_EQ(g.runtime->render().backendKind(), engine::BackendKind::GL);
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  game::UISystem& ui = *g.ui;
  ASSERT_NE(g.runtime->render().fonts(), nullptr);
  engine::FontLibrary& fonts = *g.runtime->render().fonts();
  game::GameManager::SetGameState(game::GameState::Pause);  // the HUD's bars and buttons hold still

  for (int language = 0; language < 3; ++language) {
    // Only the first round initialises the localisation; the later ones switch the language of a
    // running UI.
    if (language == 0)
      game::LocalManager::Instance().Init(0);
    else
      game::LocalManager::Instance().SetStyle(language);
    // The size and language keep the pictures apart, as in screens_540x960_0_loading.png.
    const std::string tag = size + "_" + std::to_string(language);

    auto* loading = ui.ShowPanel<game::UILoading>();
    ASSERT_NE(loading, nullptr);
    // A partly filled bar leaves some of its parent's colour uncovered, and that colour is what is
    // measured below.
    loading->SetPrograss(37);
    g.Frames(2);
    Picture shot = g.Shot(tag + "_loading");
    EXPECT_GT(Share(shot, *loading->imgFill->node().parent(), ColourOf(*loading->imgFill->node().parent())), 0.3f) << "the bar";
    ExpectLabelsInside(loading->node(), *g.window, fonts, tag + "_loading");
    loading->Hide();

    auto* menu = ui.ShowPanel<game::UIMain>();
    ASSERT_NE(menu, nullptr);
    g.Frames(30);
    shot = g.Shot(tag + "_menu");
    const engine::Node& face = *menu->btnStart->node().Find("Face");
    // The share is bounded from both sides. Above 0.4 the button's face is there; below 0.97
    // something, namely the text, covers at least 3% of it.
    EXPECT_GT(Share(shot, face, ColourOf(face)), 0.4f) << "the start button";
    EXPECT_LT(Share(shot, face, ColourOf(face)), 0.97f) << "the start button's text";
    ExpectLabelsInside(menu->node(), *g.window, fonts, tag + "_menu");
    // The top bar is never shown by this test itself; it is expected to be there along with the
    // menu.
    ExpectLabelsInside(ui.FindUI<game::UITopBar>()->node(), *g.window, fonts, tag + "_menu");
    menu->Hide();

    auto* hud = ui.ShowPanel<game::UIGamePlay>();
    ASSERT_NE(hud, nullptr);
    // The timers of 10 and 30 seconds outlast the HUD and pause shots, which together take 42
    // frames, or 0.7 seconds.
    hud->AddBuffTimer(game::BuffType::Magnet, 10.0f, nullptr);
    hud->AddBuffTimer(game::BuffType::Skateboard, 30.0f, nullptr);
    hud->ShowCountDown(nullptr);
    g.Frames(20);
    shot = g.Shot(tag + "_hud");
    ExpectLabelsInside(hud->node(), *g.window, fonts, tag + "_hud");
    auto* pause = ui.LoadUI<game::DlgPause>();
    // The dialog opens over the HUD, which stays up until the score dialog is done. The callback
    // ignores the answer, as only the drawing is tested.
    pause->Show([](bool) {});
    g.Frames(20);
    shot = g.Shot(tag + "_pause");
    EXPECT_GT(Share(shot, *pause->transDlg.get(), ColourOf(*pause->transDlg.get())), 0.4f) << "the pause dialog's body";
    ExpectLabelsInside(pause->node(), *g.window, fonts, tag + "_pause");
    pause->Close(true);
    // The countdown and timers would otherwise stay on the HUD behind the guide and the dialogs
    // that follow.
    hud->HideCountDown();
    hud->ClearBuffs();

    auto* guide = ui.LoadUI<game::UIGuide>();
    // The same panel is shown with an arrow step and then a text step, so both layouts are checked
    // without reloading it.
    guide->ShowGuide(game::GuideType::Arrow_Left, "Swipe left");
    g.Frames(20);
    // The returned picture is dropped: the call is made for the file it keeps, while the checks
    // read the nodes.
    g.Shot(tag + "_guide_arrow");
    EXPECT_TRUE(guide->node().Find("Arrow")->activeSelf()) << "the arrow step shows its arrow";
    EXPECT_TRUE(guide->txtArrowText->node().activeSelf());
    ExpectLabelsInside(guide->node(), *g.window, fonts, tag + "_guide_arrow");
    guide->ShowGuide(game::GuideType::Text, "Collect the coins!");
    g.Frames(5);
    g.Shot(tag + "_guide");
    ExpectLabelsInside(guide->node(), *g.window, fonts, tag + "_guide");
    guide->Hide();

    auto* revive = ui.ShowPanel<game::UIDlgRevive>();
    g.Frames(20);
    g.Shot(tag + "_revive");
    ExpectLabelsInside(revive->node(), *g.window, fonts, tag + "_revive");
    revive->Hide();
    auto* multiply = ui.ShowPanel<game::UIDlgScoreMutiply>();
    multiply->AddCallBack(nullptr, 150, 321);
    g.Frames(20);
    g.Shot(tag + "_multiply");
    ExpectLabelsInside(multiply->node(), *g.window, fonts, tag + "_multiply");
    multiply->Hide();
    hud->Hide();

    auto* results = ui.LoadUI<game::UISettlement>();
    // The results stay open beneath the high score, the quit dialog and the hint, and are hidden
    // only at the end of the round.
    results->Show(true);
    g.Frames(45);
    shot = g.Shot(tag + "_results");
    const engine::Node& play = results->btnPlay->node();
    EXPECT_GT(Share(shot, play, ColourOf(play)), 0.3f) << "the play-again button";
    ExpectLabelsInside(results->node(), *g.window, fonts, tag + "_results");
    auto* best = ui.LoadUI<game::UIHighScore>();
    best->Show(123456);
    g.Frames(10);
    g.Shot(tag + "_highscore");
    ExpectLabelsInside(best->node(), *g.window, fonts, tag + "_highscore");
    best->Hide();
    auto* quit = ui.ShowPanel<game::DlgQuitPanel>();
    g.Frames(20);
    g.Shot(tag + "_quit");
    ExpectLabelsInside(quit->node(), *g.window, fonts, tag + "_quit");
    // The qualified name calls the base class's Close directly, without virtual dispatch, so an
    // override in the quit panel does not run.
    quit->UIDialogYesOrNo::Close(false);
    auto* hint = ui.ShowPanel<game::DlgHint>();
    hint->Show(game::LocalManager::Instance().GetLocalText("HintNoGold"));
    g.Frames(15);
    g.Shot(tag + "_hint");
    ExpectLabelsInside(hint->node(), *g.window, fonts, tag + "_hint");
    results->Hide();
    // The hint is not hidden by hand; these 70 frames, a little over a second, pass before the
    // next language starts.
    g.Frames(70);
  }
  // Read while the gallery is still alive, so errors of all three rounds count but not those of
  // its teardown.
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.message;
}

// The sizes are joined by an x because test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, ScreensE2E, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
