// The upgrades, missions, achievements, developer and privacy screens in the real
// window, at the phone's portrait size and a wide desktop size, in the three
// languages. Each shot is kept beside the test binary and checked: the buttons'
// own colours are on screen and every text lies inside the window and fits its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameContent.h"
#include "game/config/DatasLoader.h"
#include "game/framework/AppScreen.h"
#include "game/framework/DevMode.h"
#include "game/framework/ui/UIConfig.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/dev/UIDlgPrivacy.h"
#include "game/screens/dev/UIGMTools.h"
#include "game/screens/missions/UIAchievement.h"
#include "game/screens/missions/UIAchievement_Item.h"
#include "game/screens/missions/UIEveryDayMission.h"
#include "game/screens/missions/UIMissionItem.h"
#include "game/screens/upgrades/UIDlgUpgrade.h"
#include "game/screens/upgrades/UIUpgrade.h"
#include "tests/e2e/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using e2e::Picture;
using e2e::ReadPng;

struct WindowSize {
  int width, height;
};

// Builds the UI by hand instead of loading the boot scene: a runtime with a window, the UIRoot
// template, a table of seven panels and a player record with chosen values. A caller must check
// `window` before using anything else, because without a display the constructor returns early and
// leaves `screen` and `ui` null.
class UpgradesGallery {
 public:
  explicit UpgradesGallery(WindowSize size, int safeAreaTopPx = 0) {
    engine::RuntimeOptions options;
    options.headless = false;
    options.targetFrameRate = 0;
    options.windowWidth = size.width;
    options.windowHeight = size.height;
    game::RegisterGameContent(engine::ComponentRegistry::Instance());
    runtime = std::make_unique<engine::Runtime>(options);
    window = runtime->window();
    if (!window) return;
    // The inset is set before any panel is opened, so a panel that reads the safe area while it
    // opens already sees it.
    window->SetSimulatedSafeArea(safeAreaTopPx, 0);
    screen = std::make_unique<game::AppScreen::Scope>(window, &runtime->render());
    engine::Node* camera = runtime->engine().activeScene().CreateNode("Camera");
    auto* clear = camera->AddComponent<engine::Camera>();
    clear->clearFlags = engine::CameraClear::Color;
    clear->backgroundColor = {0.35f, 0.55f, 0.75f, 1.0f};
    // With no layer in its mask this camera only paints the backdrop colour, and its depth of -1
    // puts it behind cameras of a higher depth.
    clear->cullingMask = 0;
    clear->depth = -1;
    engine::Node* root = runtime->store().Instantiate("ui/UIRoot", nullptr);
    auto* config = root->AddComponent<game::UIConfig>();
    const std::pair<const char*, int> panels[] = {{"UIUpgrade", 6},     {"UIEveryDayMission", 13}, {"UIAchievement", 14},
                                                  {"UIGMTools", 16},    {"UITopBar", 20},          {"UIDlgUpgrade", 116},
                                                  {"UIDlgPrivacy", 119}};
    // Each name serves twice, as the panel's name and, after "ui/", as its template key. The
    // number beside it is the panel's order.
    for (const auto& [name, order] : panels) config->UIs.push_back({name, std::string("ui/") + name, order});
    ui = root->AddComponent<game::UISystem>();
    ui->uiCamera = root->Find("UICamera")->GetComponent<engine::Camera>();
    ui->mainCanvas = root->Find("Canvas")->GetComponent<engine::Canvas>();
    ui->dlgCanvas = root->Find("DlgCanvas")->GetComponent<engine::Canvas>();
    ui->config = config;
    game::DatasLoader::LoadAllData();
    game::GameManager::playerData = std::make_shared<game::PlayerData>();
    game::PlayerData& player = *game::GameManager::playerData;
    // The reset comes first, and the values below are then laid over the fresh record.
    player.Reset(game::GameConfig{});
    player.Gold = 12500;
    player.expData = game::ExpData();
    // The levels are picked for the checks on the upgrades screen: at level 2 the jetpack still
    // has a buy button, and at level 6 the magnet shows its finished panel.
    player.JetpackLv = 2;
    player.MagnetLv = 6;
    player.SuperSneakersLv = 5;
    auto& missions = player.everyDayMissions;
    // Entries 1 and 2 are both touched, so at least three must exist. Both get a very large score;
    // entry 2 is also collected, which leaves entry 1 with its reward waiting.
    if (missions.size() > 2) {
      missions.at(1).second->AddScore(1000000);
      missions.at(2).second->AddScore(1000000);
      missions.at(2).second->Collection();
    }
    if (auto* runner = player.achievements.Find(game::AchievementType::Runner)) {
      runner->CurrentLevel = 1;
      runner->CurrentScore = 1000;
    }
    if (auto* oneWay = player.achievements.Find(game::AchievementType::OneWay)) oneWay->CurrentLevel = 4;
  }
  // Player data and run state are static and would carry over into the next gallery. This body
  // runs before the members are destroyed, so the runtime still exists here.
  ~UpgradesGallery() {
    game::GameManager::playerData.reset();
    game::GameManager::ResetRunState();
  }

  // Steps by a fixed sixtieth of a second however long a frame really takes, so 30 frames are half
  // a second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60.0f);
  }
  Picture Shot(const std::string& name) {
    const fs::path file = fs::path(LANERUN_E2E_OUTPUT_DIR) / ("upgrades_" + name + ".png");
    // Removing the old file first means a picture from an earlier run cannot pass for this one.
    // The request is then served by the single frame stepped below.
    fs::remove(file);
    window->RequestScreenshot(file);
    Frames(1);
    return ReadPng(file);
  }

  // Members are destroyed in reverse order, so the runtime goes last. `screen` was given its
  // window and render system, and must go before it.
  std::unique_ptr<engine::Runtime> runtime;
  engine::Window* window = nullptr;
  std::unique_ptr<game::AppScreen::Scope> screen;
  game::UISystem* ui = nullptr;
};

// A button's face is drawn in its image's colour under the button's normal tint.
float ColourShare(const Picture& picture, const engine::Node& node) {
  glm::vec3 colour(node.GetComponent<engine::Image>()->color);
  // The tint multiplies each channel, so an image channel of 0.8 under a tint of 0.5 is looked for
  // as 0.4. Nodes without a button keep their image's colour.
  if (const engine::Button* button = node.GetComponent<engine::Button>()) colour *= glm::vec3(button->colors.normalColor);
  const engine::Rect r = engine::AsRect(node.transform())->WorldRect();
  int hits = 0, total = 0;
  // Two pixels are left out along each edge, where the face may blend with what lies behind it.
  for (int y = int(r.y) + 2; y < int(r.yMax()) - 2; ++y)
    for (int x = int(r.x) + 2; x < int(r.xMax()) - 2; ++x) {
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      hits += e2e::Near(picture.AtWindow(x, y), colour);
      ++total;
    }
  // A node wholly outside the picture has no pixels to count and gives 0, which fails the callers'
  // minimum share.
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

void ExpectTextsFit(const engine::Node& root, const engine::Window& window, engine::FontLibrary& fonts, const std::string& shot) {
  std::vector<engine::TextLabel*> labels;
  root.GetComponentsInChildren(labels);
  const glm::ivec2 size = window.drawableSize();
  // The canvas is taken as 1920 units high, so a window 960 pixels high gives 0.5 pixels per unit
  // and one of 720 gives 0.375.
  const float pixelsPerUnit = static_cast<float>(size.y) / 1920.0f;
  for (engine::TextLabel* label : labels) {
    if (!label->node().activeInHierarchy() || label->text.empty()) continue;
    const engine::Rect r = engine::AsRect(label->transform())->WorldRect();
    const engine::Node* canvas = &label->node();
    while (canvas->parent() && !canvas->GetComponent<engine::Canvas>()) canvas = canvas->parent();
    // Dividing by the canvas's scale leaves only the scaling between canvas and label. With a
    // canvas at 0.5 and a label at 0.6 this is 1.2, and in a 960 pixel window the text is laid out
    // at 0.6 pixels per unit.
    const float scale = label->transform().lossyScale().y / canvas->transform().lossyScale().y;
    const glm::vec2 text = label->Layout(fonts, pixelsPerUnit * scale).size;
    EXPECT_LE(text.x, r.width + 2.0f) << shot << ": '" << label->text << "' is wider than its box";
    // Height gets more room than width: a box 40 pixels high accepts text up to 48.
    EXPECT_LE(text.y, r.height * 1.15f + 2.0f) << shot << ": '" << label->text << "' is taller than its box";
    // A row scrolled past a list's mask is clipped there, so only the mask's own rectangle must be inside.
    bool clipped = false;
    // The climb goes on to the root, so with nested masks, sticking out of one of them is enough.
    // The size checks above have already run for a clipped label.
    for (const engine::Node* n = label->node().parent(); n; n = n->parent())
      if (n->GetComponent<engine::RectMask>()) {
        const engine::Rect m = engine::AsRect(n->transform())->WorldRect();
        clipped |= r.y < m.y || r.yMax() > m.yMax() || r.x < m.x || r.xMax() > m.xMax();
      }
    if (clipped) continue;
    // These four checks are on the label's box, with one pixel allowed for rounding.
    EXPECT_GE(r.x, -1.0f) << shot << ": " << label->node().name() << " leaves the window";
    EXPECT_GE(r.y, -1.0f) << shot << ": " << label->node().name();
    EXPECT_LE(r.xMax(), size.x + 1.0f) << shot << ": " << label->node().name();
    EXPECT_LE(r.yMax(), size.y + 1.0f) << shot << ": " << label->node().name();
  }
}

class UpgradesE2E : public ::testing::TestWithParam<WindowSize> {};

TEST_P(UpgradesE2E, EveryScreenInEveryLanguage) {
  // Declared before the gallery, so errors logged while it is being built are captured too.
  engine::CaptureLog log;
  UpgradesGallery g(GetParam());
  ASSERT_NE(g.window, nullptr) << "no window: is there a display?";
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  game::UISystem& ui = *g.ui;
  engine::FontLibrary& fonts = *g.runtime->render().fonts();
  game::DevMode::enabled = true;

  for (int language = 0; language < 3; ++language) {
    // The first pass initialises the language manager; later passes only switch its style.
    if (language == 0)
      game::LocalManager::Instance().Init(0);
    else
      game::LocalManager::Instance().SetStyle(language);
    const std::string tag = size + "_" + std::to_string(language);

    auto* upgrades = ui.ShowPanel<game::UIUpgrade>();
    ASSERT_NE(upgrades, nullptr);
    g.Frames(20);
    Picture shot = g.Shot(tag + "_upgrades");
    // The share asked for is low because a label or icon may cover part of the face.
    EXPECT_GT(ColourShare(shot, upgrades->upgradeJetpack->btnBuy->node()), 0.3f) << tag << ": the buy button";
    EXPECT_GT(ColourShare(shot, *upgrades->upgradeMagnet->objFinishPanel.get()), 0.3f) << tag << ": the finished panel";
    ExpectTextsFit(upgrades->node(), *g.window, fonts, tag + "_upgrades");
    // The dialog opens over the upgrades screen, which stays up until the dialog has been checked
    // and hidden.
    auto* dialog = ui.ShowPanel<game::UIDlgUpgrade>();
    g.Frames(30);
    g.Shot(tag + "_upgrade_dialog");
    ExpectTextsFit(dialog->node(), *g.window, fonts, tag + "_upgrade_dialog");
    dialog->Hide();
    upgrades->Hide();

    auto* missions = ui.ShowPanel<game::UIEveryDayMission>();
    ASSERT_NE(missions, nullptr);
    g.Frames(40);
    shot = g.Shot(tag + "_missions");
    // `Getbutton` may give null. That is passed on as a null node, so the assert below stops the
    // test before the node is read.
    const engine::Node* collect = missions->secondMissionItem->Getbutton() ? &missions->secondMissionItem->Getbutton()->node() : nullptr;
    ASSERT_NE(collect, nullptr);
    EXPECT_GT(ColourShare(shot, *collect), 0.3f) << tag << ": the collect button";
    ExpectTextsFit(missions->node(), *g.window, fonts, tag + "_missions");

    auto* achievements = ui.ShowPanel<game::UIAchievement>();
    g.Frames(20);
    g.Shot(tag + "_achievements");
    ExpectTextsFit(achievements->node(), *g.window, fonts, tag + "_achievements");
    achievements->Hide();
    missions->Hide();

    game::UIGMTools::ShowGMTools();
    g.Frames(10);
    g.Shot(tag + "_gmtools");
    ExpectTextsFit(ui.FindUI<game::UIGMTools>()->node(), *g.window, fonts, tag + "_gmtools");
    game::UIGMTools::HideGMTools();

    // This dialog is loaded first and shown by its own `Show`, which takes a callback; an empty
    // one is enough here.
    auto* privacy = ui.LoadUI<game::UIDlgPrivacy>();
    privacy->Show([] {});
    g.Frames(30);
    g.Shot(tag + "_privacy");
    ExpectTextsFit(privacy->node(), *g.window, fonts, tag + "_privacy");
    privacy->Close();
    // Gives the dialog half a second to close before the next language opens its first screen.
    g.Frames(30);
  }
  game::DevMode::enabled = game::DevMode::kDevelopmentBuild;
  // Reports each error line as a failure of its own without stopping, so one run lists them all.
  // Lines of other levels are ignored.
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.message;
}

TEST(UpgradesE2EDevPanel, SitsLowerByTheSafeAreaInset) {
  // Each inset gets its own gallery, destroyed at the end of the pass. The inset is subtracted as
  // it stands, without scaling: 0 expects -300 and 80 expects -380.
  for (const int inset : {0, 80}) {
    UpgradesGallery g(WindowSize{540, 960}, inset);
    ASSERT_NE(g.window, nullptr);
    game::DevMode::enabled = true;
    game::UIGMTools::ShowGMTools();
    g.Frames(2);
    const engine::RectTransform* rect = g.ui->FindUI<game::UIGMTools>()->rectTrans();
    // The template places the panel's top below the top bar, at 300 units.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -300.0f - static_cast<float>(inset)) << "inset " << inset;
    game::DevMode::enabled = game::DevMode::kDevelopmentBuild;
  }
}

// The second argument names the cases by size, such as 540x960, so a failure shows which window it
// came from.
INSTANTIATE_TEST_SUITE_P(Windows, UpgradesE2E, ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
