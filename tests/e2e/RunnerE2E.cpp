// Opens the real window with the runner on a stretch of ground: the runner and camera-rig
// templates, a hero model, a light. A scripted run changes lane, jumps and rolls; a
// screenshot at each shows the hero's shirt where the camera projects the hero's torso,
// and the body where the script put it (lane x, height of the jump, low in the roll).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "game/framework/ui/UISystem.h"
#include "game/player/GameManager.h"
#include "game/player/RecordManager.h"
#include "engine/ui/Button.h"
#include "game/screens/main/UIMain.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/framework/AppScreen.h"
#include "game/run/CameraController.h"
#include "game/run/GameConfig.h"
#include "game/run/GameManagerRun.h"
#include "game/run/GamePlayer.h"
#include "tests/e2e/Screenshot.h"

namespace {

namespace fs = std::filesystem;

// How many pixels around `at` (window pixels, y up) are neither ground nor sky: the hero's.
int CountHero(const e2e::Picture& image, glm::vec2 at, int halfSize) {
  // Both reference pixels come from the middle column. At counts rows from the top, so row 2 is
  // taken as sky and the third row from the bottom as ground. The count has a meaning only while
  // the sky reaches the top edge and the ground the bottom edge. The picture must not be empty,
  // which is why callers check its width first.
  const glm::u8vec4 sky = image.At(image.width / 2, 2);
  const glm::u8vec4 ground = image.At(image.width / 2, image.height - 3);
  // The bytes are widened to int before subtracting, since unsigned bytes would wrap. Red, green
  // and blue must each differ by less than 12: 100 matches 111 but not 112. Alpha is ignored.
  auto same = [](glm::u8vec4 a, glm::u8vec4 b) { return glm::all(glm::lessThan(glm::abs(glm::ivec3(a) - glm::ivec3(b)), glm::ivec3(12))); };
  int found = 0;
  // The square includes its centre, so a half size of 6 covers 13 x 13 = 169 pixels when it lies
  // fully inside the picture. Near an edge fewer are looked at, and the count can only shrink.
  for (int y = int(at.y) - halfSize; y <= int(at.y) + halfSize; ++y)
    for (int x = int(at.x) - halfSize; x <= int(at.x) + halfSize; ++x)
      if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
        // `at` has y up while the picture stores its top row first, so the lookup must go through
        // AtWindow.
        const glm::u8vec4 p = image.AtWindow(x, y);
        found += !same(p, sky) && !same(p, ground);
      }
  return found;
}

TEST(RunnerE2E, ScriptedLaneChangeJumpAndRollShowTheHeroWhereTheScriptPutIt) {
  const fs::path output(LANERUN_E2E_OUTPUT_DIR);
  // Created ahead of the runtime, so that errors logged while it starts also reach the check at
  // the end.
  engine::CaptureLog log;
  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  // The component types must be known before the templates are instantiated: the runner and the
  // rig are expected to arrive with GamePlayer and CameraController already on them.
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  engine::Runtime runtime(options);
  engine::Window* window = runtime.window();
  ASSERT_NE(window, nullptr) << "no window: is there a display?";
  // Declared after the runtime and so destroyed before it, because it is given pointers to the
  // runtime's window and renderer.
  game::AppScreen::Scope screen(window, &runtime.render());
  engine::Engine& engine = runtime.engine();
  engine::Scene& scene = engine.activeScene();

  engine::Node* light = scene.CreateNode("Light");
  light->transform().SetLocalEulerAngles({50, -30, 0});
  light->AddComponent<engine::DirectionalLight>()->ambientColor = {0.45f, 0.47f, 0.5f};
  engine::Node* ground = scene.CreateNode("Ground");
  ground->SetLayer(game::GameConst::Get().Layer_Land);
  // With a box one unit a side, a centre at -0.5 and a height of 1 put the top at y = 0, the
  // height the roll check expects the body at. The width of 14 reaches x = 7, past the lane at 4.
  ground->transform().SetPosition({0, -0.5f, 60});
  ground->transform().SetLocalScale({14, 1, 160});
  ground->AddComponent<engine::BoxCollider>();
  auto* groundMesh = ground->AddComponent<engine::MeshRenderer>();
  groundMesh->mesh = engine::MakeBox();
  groundMesh->materials = {std::make_shared<engine::Material>()};
  groundMesh->materials[0]->color = {0.45f, 0.42f, 0.38f, 1};

  engine::Node* runnerNode = runtime.store().Instantiate("run/Runner", nullptr);
  engine::Node* rigNode = runtime.store().Instantiate("run/CameraRig", nullptr);
  ASSERT_TRUE(runnerNode && rigNode);
  auto* runner = runnerNode->GetComponent<game::GamePlayer>();
  auto* rig = rigNode->GetComponent<game::CameraController>();
  ASSERT_TRUE(runner && rig);
  // The hero model has to be in place before the torso is looked up in it further down.
  runner->ChangeSkin("Hero_2201");
  ASSERT_NE(runner->hero(), nullptr);
  rig->followTarget = runnerNode;
  runner->Init(true);
  rig->Init();

  // The step is fixed, so frame counts are game time whatever the speed of the machine: 30 frames
  // are half a second.
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
  };
  frames(2);
  bool introEnded = false;
  rig->OnStart([&] { introEnded = true; });
  // Runs one frame at a time and stops with the frame that ends the intro. The limit of 200
  // frames, about 3.3 seconds, turns a lost event into a failure instead of an endless loop.
  for (int i = 0; i < 200 && !introEnded; ++i) frames(1);
  ASSERT_TRUE(introEnded) << "the intro's end event never came";
  game::GameManager::SetGameState(game::GameState::Play);
  runner->ReStart(true, false);
  frames(40);

  const engine::Node* torso = runner->hero()->node().Find("Root_M/Spine_M/Torso");
  ASSERT_NE(torso, nullptr);
  // The old file is removed first, so a picture left by an earlier run cannot pass for this one.
  // One frame is run between the request and the read, and the positions are read after that same
  // frame, so picture and body belong together. A failed ASSERT leaves only this lambda; the
  // script goes on.
  const auto shoot = [&](const std::string& name, const std::function<void(const glm::vec3&)>& checkBody) {
    const fs::path shot = output / (name + ".png");
    fs::remove(shot);
    window->RequestScreenshot(shot);
    frames(1);
    const e2e::Picture image = e2e::ReadPng(shot);
    ASSERT_GT(image.width, 0) << shot;
    const glm::vec3 body = runnerNode->transform().position();
    checkBody(body);
    // The projection is given the picture's own size, so its result can be used directly as pixel
    // coordinates.
    const glm::vec3 at = rig->Camera()->WorldToScreenPoint(torso->transform().position(), {image.width, image.height});
    EXPECT_GT(CountHero(image, {at.x, at.y}, 6), 100) << name << ": the hero is not where the camera projects its torso";
  };

  shoot("runner_run", [](const glm::vec3& body) { EXPECT_NEAR(body.x, 0.0f, 0.01f); });
  runner->DoRight();
  // Half a second for the lane change; the tolerance of 0.01 means the move must be over by the
  // shot, not merely under way.
  frames(30);
  shoot("runner_lane", [](const glm::vec3& body) { EXPECT_NEAR(body.x, 4.0f, 0.01f); });
  runner->DoJump();
  frames(20);
  shoot("runner_jump", [](const glm::vec3& body) { EXPECT_GT(body.y, 1.5f); });
  // With the 20 frames before the shot and the shot's own, the body has had about a second since
  // the jump began. It must be down again, as the roll is checked at ground height.
  frames(40);
  runner->DoRoll();
  frames(12);
  // The body's own position stays at ground level during a roll, so the low posture has to be read
  // from the torso.
  shoot("runner_roll", [&](const glm::vec3& body) {
    EXPECT_NEAR(body.y, 0.0f, 0.05f);
    EXPECT_LT(torso->transform().position().y, 0.9f) << "the roll keeps the torso low";
  });
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
}

TEST(RunnerE2E, AGameRunShowsTheHeroWhereTheScriptPutIt) {
  const fs::path output(LANERUN_E2E_OUTPUT_DIR);
  const fs::path data = output / "runner-game-data";
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path previousData = engine::DataFolder();
  engine::SetDataFolder(data);
  // The data folder and the preferences both point into the emptied folder before anything is
  // saved or loaded, so results of an earlier run play no part.
  engine::Prefs::ResetShared(data / "prefs.json");
  namespace GameManager = game::GameManager;
  GameManager::ResetRunState();
  // A returning player, so the run is a normal one and not the tutorial.
  GameManager::playerData = std::make_shared<game::PlayerData>();
  GameManager::playerData->Reset(game::GameConfig{});
  ASSERT_TRUE(game::RecordManager::SaveRecord());
  // Drops the copies in memory once the record is saved, so the booted game has to start from the
  // saved one.
  GameManager::playerData.reset();
  game::RecordManager::NowRecord.reset();

  engine::RuntimeOptions options;
  options.headless = false;
  options.targetFrameRate = 0;
  options.windowWidth = 540;
  options.windowHeight = 960;
  game::RegisterGameContent(engine::ComponentRegistry::Instance());
  {
    engine::Runtime runtime(options);
    engine::Window* window = runtime.window();
    ASSERT_NE(window, nullptr) << "no window: is there a display?";
    game::AppScreen::Scope screen(window, &runtime.render());
    ASSERT_TRUE(engine::LoadScene(runtime.engine(), runtime.store(), "Boot"));
    const auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
    };
    // The condition is tested before each frame and once more on return, so one met by the very
    // last frame still counts. It must therefore bear being called repeatedly.
    const auto until = [&](const std::function<bool()>& done, int limit) {
      for (int i = 0; i < limit && !done(); ++i) frames(1);
      return done();
    };
    // haveInstance comes first, as the system may not exist yet during the first frames of the
    // boot.
    ASSERT_TRUE(until([] { return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<game::UIMain>(); }, 1200))
        << "the main menu never showed";
    // The key is down for exactly one frame. The release is only queued here and is seen by
    // whichever frame runs next.
    const auto press = [&](engine::KeyCode key) {
      runtime.input().PushKey(key, true);
      frames(1);
      runtime.input().PushKey(key, false);
    };
    press(engine::KeyCode::Return);  // Submit
    ASSERT_TRUE(until([] { return GameManager::gameState() == game::GameState::Play; }, 600)) << "the run never started";
    frames(20);
    game::GamePlayer* runner = GameManager::gamePlayer.get();
    game::CameraController* rig = game::CameraController::Instance();
    ASSERT_TRUE(runner && rig && runner->hero());
    const engine::Node* torso = runner->hero()->node().Find("Root_M/Spine_M/Torso");
    ASSERT_NE(torso, nullptr);
    const auto shoot = [&](const std::string& name, const std::function<void(const glm::vec3&)>& checkBody) {
      // Checked before the picture is taken: a run that has ended would otherwise show up as a
      // misleading position or colour failure.
      ASSERT_EQ(GameManager::gameState(), game::GameState::Play) << name << ": the run ended before the shot";
      const fs::path shot = output / (name + ".png");
      fs::remove(shot);
      window->RequestScreenshot(shot);
      frames(1);
      const e2e::Picture image = e2e::ReadPng(shot);
      ASSERT_GT(image.width, 0) << shot;
      checkBody(runner->transform().position());
      const glm::vec3 at = rig->Camera()->WorldToScreenPoint(torso->transform().position(), {image.width, image.height});
      // A point behind the camera can still project to coordinates inside the picture, so the
      // depth is checked as well.
      EXPECT_GT(at.z, 0.0f) << name << ": the hero is behind the camera";
      EXPECT_GT(CountHero(image, {at.x, at.y}, 6), 60) << name << ": the hero is not where the camera projects its torso";
    };
    press(engine::KeyCode::RightArrow);
    frames(25);
    shoot("game_lane", [](const glm::vec3& body) { EXPECT_NEAR(body.x, 4.0f, 0.01f); });
    press(engine::KeyCode::UpArrow);
    frames(20);
    shoot("game_jump", [](const glm::vec3& body) { EXPECT_GT(body.y, 1.2f); });
    frames(30);
    press(engine::KeyCode::DownArrow);
    frames(12);
    shoot("game_roll", [&](const glm::vec3&) {
      EXPECT_TRUE(runner->hero()->Anim()->IsInState("Roll")) << "the hero rolls";
    });
  }
  // The runtime is gone at the end of the block above, so these globals are cleared when no frame
  // can use them any more, and a later test in the process starts without a player.
  GameManager::ResetRunState();
  GameManager::playerData.reset();
  game::RecordManager::NowRecord.reset();
  engine::SetDataFolder(previousData);
}

}  // namespace
