// The panel system over the real content: the UI demo scene's registry, its
// templates, clicks through the headless harness, and the registries' entries.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/demo/UIDemoPanels.h"
#include "game/framework/ui/UIPreloader.h"
#include "game/framework/ui/UISystem.h"
#include "tests/support/Harness.h"

namespace game {
namespace {

// Deliberately left out of the UI registry, to exercise the path where no entry is found for a
// class.
class NotRegistered : public UIPanel {};

class UIDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use ui
    // without checking it again.
    ASSERT_TRUE(game.Boot("UIDemo"));
    game.Step(2);
    ui = UISystem::Instance();
    ASSERT_NE(ui, nullptr);
  }
  test::Harness game;
  // Borrowed from the booted scene and valid only while the harness lives.
  UISystem* ui = nullptr;
};

TEST_F(UIDemoTest, TheDemoOpensItsFullPanelAndAnswersThroughTheDialog) {
  auto* full = ui->FindUI<UIDemoFull>();
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->IsShowing());
  ASSERT_EQ(ui->uiFullPanels.size(), 1u);
  EXPECT_EQ(ui->uiFullPanels.back().get(), full);

  ASSERT_TRUE(game.Click("UISystem/Canvas/UIDemoFull/BtnDialog"));
  // Opening takes several frames, so the dialog is looked up only after they have run.
  game.Step(20);
  auto* dialog = ui->FindUI<UIDemoDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->node().parent(), &ui->dlgCanvas->node());
  EXPECT_TRUE(full->IsShowing()) << "a dialog does not cover the full panel";

  ASSERT_TRUE(game.Click("UISystem/DlgCanvas/UIDemoDialog/Body/BtnYes"));
  game.Step();
  EXPECT_FALSE(dialog->IsShowing());
  EXPECT_EQ(full->lastAnswer, "Yes");
  EXPECT_EQ(full->txtResult->text, "Answer: Yes");

  // Reopened, the same dialog instance answers again.
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIDemoFull/BtnDialog"));
  game.Step(20);
  // The same pointer shows that closing only hid the dialog and that reopening did not create a
  // second one.
  EXPECT_EQ(ui->FindUI<UIDemoDialog>(), dialog);
  ASSERT_TRUE(game.Click("UISystem/DlgCanvas/UIDemoDialog/Body/BtnNo"));
  game.Step();
  EXPECT_EQ(full->lastAnswer, "No");
}

TEST_F(UIDemoTest, APopupWithItsHideAnimationCloses) {
  ASSERT_TRUE(game.Click("UISystem/Canvas/UIDemoFull/BtnPopup"));
  game.Step(20);
  auto* popup = ui->FindUI<UIDemoPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShowing());
  ASSERT_TRUE(game.Click("UISystem/DlgCanvas/UIDemoPopup/Body/BtnClose"));
  // The hide animation has to play out first. The dialog in the test above, by contrast, is gone
  // after a single step.
  game.StepSeconds(0.5f);
  EXPECT_FALSE(popup->IsShowing());
}

TEST_F(UIDemoTest, AClassWithoutARegistryEntryLoadsNothingAndSaysSoEachTime) {
  engine::CaptureLog log;
  EXPECT_EQ(ui->LoadUI<NotRegistered>(), nullptr);
  EXPECT_EQ(ui->ShowPanel<NotRegistered>(), nullptr);
  ui->HidePanel<NotRegistered>();
  // A miss is not remembered: the second warning shows that a repeated request is reported again.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "找不到UI：NotRegistered"));
  // Registry names are bare class names, so the lookup must strip the namespace from the type.
  EXPECT_FALSE(log.Contains("game::"));
}

TEST_F(UIDemoTest, AwaitedLoadsCompleteLaterAndMakeOnePanel) {
  bool done = false;
  UIDemoPopup* first = nullptr;
  UIDemoPopup* second = nullptr;
  // The coroutine reaches its captures through this lambda object and writes through a reference
  // to the caller's pointer, so load, first and second must all outlive the tasks.
  auto load = [&](UIDemoPopup*& out) -> engine::Task<> { out = co_await ui->LoadUIAsync<UIDemoPopup>(); };
  auto a = load(first);
  // Started while the first load is still pending, so both requests compete for the same panel.
  auto b = load(second);
  EXPECT_EQ(ui->FindUI<UIDemoPopup>(), nullptr) << "never inside the call";
  ASSERT_TRUE(game.StepUntil([&] { return first && second; }, 30));
  EXPECT_EQ(first, second);
  EXPECT_EQ(ui->FindUI<UIDemoPopup>(), first);
  EXPECT_FALSE(first->IsShowing());
  size_t popups = 0;
  // Counts the live nodes on the canvas, because a duplicate made by the second request would not
  // show up in FindUI.
  for (const auto& child : ui->dlgCanvas->node().children()) popups += child->name() == "UIDemoPopup" && !child->IsDestroyed();
  game.Step();
  EXPECT_EQ(popups, 1u);

  auto show = [&]() -> engine::Task<> {
    UIDemoDialog* dialog = co_await ui->ShowPanelAsync<UIDemoDialog>();
    done = dialog && dialog->IsShowing();
  };
  auto c = show();
  ASSERT_TRUE(game.StepUntil([&] { return done; }, 30));
  (void)a, (void)b, (void)c;
}

TEST_F(UIDemoTest, APreloaderReportsOnceEveryNameIsLoaded) {
  engine::Node* node = ui->node().CreateChild("Preloader");
  // Activating the node starts the loading, so the names and the callback must be in place before
  // that.
  node->SetActive(false);
  auto* preloader = node->AddComponent<UIPreloader>();
  preloader->types = {"UIDemoDialog", "UIDemoPopup", "UIDemoFull"};
  int finished = 0;
  preloader->OnLoadFinish = [&] { ++finished; };
  node->SetActive(true);
  game.Step(10);
  EXPECT_EQ(finished, 1);
  EXPECT_NE(ui->FindUI<UIDemoDialog>(), nullptr);
  EXPECT_NE(ui->FindUI<UIDemoPopup>(), nullptr);

  // Registered names report at once; a name the registry lacks never reports.
  finished = 0;
  preloader->LoadAll([&] { ++finished; });
  // Checked without a step in between: with every panel already present the callback runs inside
  // LoadAll.
  EXPECT_EQ(finished, 1);
  preloader->types.push_back("UIMissing");
  preloader->LoadAll();
  game.Step(10);
  // The list still holds three names that load, but one missing name withholds the report for the
  // whole list.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(ui->LoadUI(std::string("UIMissing"), [&] { ++finished; }));
  preloader->types.clear();
  preloader->LoadAll();
  EXPECT_EQ(finished, 1) << "an empty list never reports";
}

// Every registry entry names a panel class once, and every template that exists carries it.
TEST(UIRegistryContent, EntriesThatHaveTemplatesInstanceTheirPanelClass) {
  for (const char* scene : {"Boot", "UIDemo"}) {
    SCOPED_TRACE(scene);
    // A new harness for each scene, destroyed at the end of the pass, so the second boot does not
    // meet the first one's UISystem.
    test::Harness game;
    ASSERT_TRUE(game.Boot(scene));
    UISystem* ui = UISystem::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->config);
    ASSERT_TRUE(ui->mainCanvas);
    ASSERT_TRUE(ui->dlgCanvas);
    ASSERT_TRUE(ui->uiCamera);
    std::set<std::string> names;
    for (const UIInfo& entry : ui->config->UIs) {
      EXPECT_TRUE(names.insert(entry.ClassName).second) << entry.ClassName << " twice";
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(entry.Asset.rfind("ui/", 0), 0u) << entry.Asset;
      // An entry may name a template that does not exist; it is skipped here and not counted as a
      // failure.
      if (!game.runtime().store().Locate(entry.Asset)) continue;
      engine::Node* node = game.runtime().store().Instantiate(entry.Asset, &ui->mainCanvas->node());
      ASSERT_NE(node, nullptr) << entry.Asset;
      const UIPanel* panel = node->GetComponent<UIPanel>();
      ASSERT_NE(panel, nullptr) << entry.Asset;
      // The component is found through its base class, so this compares the name of the actual
      // derived class with the entry.
      EXPECT_EQ(panel->ShortClassName(), entry.ClassName);
    }
  }
}

}  // namespace
}  // namespace game
