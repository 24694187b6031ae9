// The settings and language dialogs through the headless harness with the real
// content: the switches, the gamepad focus, the language rows and a language
// switch that relabels every open screen.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/device/VibrationManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ui/UISwitchToggle.h"
#include "game/framework/ui/UISystem.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalManager.h"
#include "game/player/GameManager.h"
#include "game/player/GameSettings.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/dialogs/DlgQuitPanel.h"
#include "game/screens/dialogs/DlgYesOrNo.h"
#include "game/screens/main/UIMain.h"
#include "game/screens/settings/DlgSettings.h"
#include "game/screens/settings/UIDlgLanguage.h"
#include "game/screens/settings/UISettings_Button.h"
#include "game/screens/settings/UI_LanItem.h"
#include "tests/support/Harness.h"

namespace game::screenstest {
namespace {

// Drives the dialogs through clicks, taps, keys and direct handler calls, then compares widgets,
// managers and stored values. Each test starts from the main menu of a freshly booted game; most
// go through OpenSettings, and ChooseLanguage answers the confirmation that stands between a
// language row and the switch. Settings, language list and style are process-wide, so TearDown
// puts back those the tests alter. To prove that a value was stored, the tests replace the
// settings in memory with defaults and load them again.
constexpr const char* kSettings = "UISystem/DlgCanvas/DlgSettings/Body/";
constexpr const char* kLanguage = "UISystem/DlgCanvas/UIDlgLanguage/Body/";

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetRunState();
    ASSERT_TRUE(game.SaveReturningPlayer());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([] { return UISystem::haveInstance() && UISystem::Instance()->CheckUIShow<UIMain>(); }, 1200));
    game.StepSeconds(0.5f);
    // The style the game chose at boot, kept because the language tests leave another one behind.
    bootStyle = LocalManager::Instance().Style();
  }
  void TearDown() override {
    VibrationManager::isEnabled(true);
    // The list comes back before the style, because a style is an index into the list and one test
    // ends with a list of two languages.
    LanguageListEx::LoadData();
    LocalManager::Instance().SetStyle(bootStyle);
    GameManager::ResetRunState();
  }

  UISystem& UI() { return *UISystem::Instance(); }
  DlgSettings& OpenSettings() {
    EXPECT_TRUE(game.Click("UISystem/Canvas/UIMain/Right/BtnSettings/Face"));
    game.StepSeconds(0.5f);
    DlgSettings* dialog = UI().FindUI<DlgSettings>();
    EXPECT_TRUE(dialog && dialog->IsShowing());
    return *dialog;
  }
  // Reads the switch the player sees, not the setting behind it, so a test can tell when the two
  // disagree.
  static bool SwitchOn(const engine::Handle<UISettings_Button>& row) { return row->switchToggle->isOn(); }
  std::string Text(const std::string& path) {
    engine::Node* node = game.Find(path);
    const engine::TextLabel* label = node ? node->GetComponent<engine::TextLabel>() : nullptr;
    // A missing label yields a text that names the path, so the comparison fails with a useful
    // message instead of a null access.
    return label ? label->text : "<no label at " + path + ">";
  }
  // Clicks the row of a language and answers the question.
  void ChooseLanguage(int index, bool yes) {
    const UIDlgLanguage* dialog = UI().FindUI<UIDlgLanguage>();
    ASSERT_TRUE(dialog && index < static_cast<int>(dialog->lanItems.size()));
    const engine::Node& row = dialog->lanItems[index]->node();
    std::array<glm::vec3, 4> corners;
    static_cast<const engine::RectTransform&>(row.transform()).GetWorldCorners(corners);
    // Taps the middle of the row, halfway between two opposite corners, so the press goes through
    // the game's own input.
    game.Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    game.StepSeconds(0.5f);
    ASSERT_TRUE(UI().CheckUIShow<DlgYesOrNo>()) << "the question";
    ASSERT_TRUE(game.Click(std::string("UISystem/DlgCanvas/DlgYesOrNo/Body/") + (yes ? "BtnYes" : "BtnNo")));
    game.StepSeconds(0.5f);
  }

  test::Harness game;
  int bootStyle = 0;
};

TEST_F(Settings, TheGamepadMovesTheFocusRoundTheRows) {
  DlgSettings& dialog = OpenSettings();
  // With three rows or more the second and the last are different, which the wrap-around steps
  // need to be told apart.
  ASSERT_GE(dialog.lstButtons.size(), 3u);
  // Looks up the selection at each call, so the same lambda serves before and after a move, and
  // gives "none" when nothing has the focus.
  const auto name = [&] { return dialog.selectedButton() ? dialog.selectedButton()->node().name() : "none"; };
  const std::string first = dialog.lstButtons.front()->node().name();
  const std::string last = dialog.lstButtons.back()->node().name();
  EXPECT_EQ(name(), first) << "opening selects the first row";
  struct Case {
    const char* move;
    std::string selected;
  };
  // Each step continues from the one before: first, up wraps to last, down wraps to first, down
  // reaches the second, up returns to first.
  const Case cases[] = {{"up", last}, {"down", first}, {"down", dialog.lstButtons[1]->node().name()}, {"up", first}};
  for (const Case& c : cases) {
    std::string(c.move) == "up" ? dialog.OnUpClick() : dialog.OnDownClick();
    EXPECT_EQ(name(), c.selected) << c.move;
  }
  EXPECT_TRUE(dialog.selectedButton()->imgSelected->node().activeSelf()) << "the focus mark";
  EXPECT_FALSE(dialog.lstButtons.back()->imgSelected->node().activeSelf());
  // True means the dialog used the input; the quit dialog test expects false from the same call.
  EXPECT_TRUE(dialog.OnCancelClick());
  game.StepSeconds(0.5f);
  EXPECT_FALSE(dialog.IsShowing()) << "Cancel closes";
  EXPECT_EQ(dialog.selectedButton(), nullptr) << "no focus while closed";
}

TEST_F(Settings, EachSwitchTakesEffectAndIsStoredAtOnce) {
  DlgSettings& dialog = OpenSettings();
  AudioManager& audio = *AudioManager::Instance();
  // The loop further down expects the first click to turn a switch off, so the music has to start
  // on.
  ASSERT_TRUE(audio.BgmEnabled());
  ASSERT_TRUE(SwitchOn(dialog.uiSetMusic)) << "the switches show the states of now";
  const std::filesystem::path file = GameSettings::FileName();

  // Vibration: the preference store, never the settings file.
  std::filesystem::remove(file);
  dialog.SelectButton(dialog.uiSetVibration.get());
  EXPECT_TRUE(dialog.OnSubmitClick());
  EXPECT_FALSE(VibrationManager::isEnabled());
  EXPECT_FALSE(SwitchOn(dialog.uiSetVibration));
  // The default of -1 separates a key that was not written from a stored 0.
  EXPECT_EQ(engine::Prefs::Shared().GetInt(VibrationManager::kPrefKey, -1), 0);
  // The file was deleted before the switch was turned, so finding it here would mean that
  // vibration had written it.
  EXPECT_FALSE(std::filesystem::exists(file)) << "the settings file is untouched";
  // The row is still selected, so a second submit turns vibration back on.
  dialog.OnSubmitClick();
  EXPECT_EQ(engine::Prefs::Shared().GetInt(VibrationManager::kPrefKey, -1), 1);

  // Music and sound: the audio, the switch and the settings file.
  struct Case {
    const char* row;
    bool (AudioManager::*state)() const;
    bool GameSettings::*stored;
  };
  const Case cases[] = {{"Music", &AudioManager::BgmEnabled, &GameSettings::BGMEnabled},
                        {"Sound", &AudioManager::AudioEnabled, &GameSettings::AudioEnabled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Off, then on: the first click leaves the starting state and the second returns to it, so
    // both directions are written and read back.
    for (const bool expected : {false, true}) {
      ASSERT_TRUE(game.Click(std::string(kSettings) + c.row));  // a mouse or a finger on the row
      game.Step(2);
      EXPECT_EQ((audio.*c.state)(), expected);
      const UISettings_Button* row = game.Find(std::string(kSettings) + c.row)->GetComponent<UISettings_Button>();
      EXPECT_EQ(row->switchToggle->isOn(), expected);
      // Wipes the copy in memory, so the value compared below comes from the load and not from the
      // click.
      GameSettings::settings = GameSettings{};
      ASSERT_TRUE(GameSettings::Load());
      EXPECT_EQ(GameSettings::settings.*c.stored, expected) << "read back from the file";
    }
  }
}

TEST_F(Settings, CancelAndSubmitAreLeftToTheQuitDialog) {
  DlgSettings& dialog = OpenSettings();
  // The quit panel now lies over the settings, which stay open beneath it.
  UI().ShowPanel<DlgQuitPanel>();
  game.Step(2);
  const bool vibration = VibrationManager::isEnabled();
  // False says the dialog did not take the input; the vibration and visibility checks below
  // confirm that nothing happened behind it.
  EXPECT_FALSE(dialog.OnSubmitClick());
  EXPECT_FALSE(dialog.OnCancelClick());
  EXPECT_EQ(VibrationManager::isEnabled(), vibration);
  EXPECT_TRUE(dialog.IsShowing());
}

TEST_F(Settings, ChangingTheLanguageRelabelsEveryOpenScreen) {
  OpenSettings();
  ASSERT_TRUE(game.Click(std::string(kSettings) + "Language"));
  game.StepSeconds(0.5f);
  ASSERT_TRUE(UI().CheckUIShow<UIDlgLanguage>());
  // The language list's order: Simplified Chinese, Traditional Chinese, English.
  struct Case {
    int index;
    std::string menuSkins, topBarLevel, settingsTitle, languageTitle, nameInItself;
  };
  // The last case repeats the first, so Simplified Chinese is also reached by a switch from
  // English. It leaves style 0, which the refused change after the loop relies on.
  const Case cases[] = {
      {0, "角色", "等级", "设置", "语言", "简体中文"},
      {1, "角色", "等級", "設定", "語言", "繁體中文"},
      {2, "Skins", "Lv", "Settings", "Language", "English"},
      {0, "角色", "等级", "设置", "语言", "简体中文"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Settings and language dialog stay open throughout the loop, so their labels must change in
    // place and not by being opened again.
    ChooseLanguage(c.index, true);
    EXPECT_EQ(LocalManager::Instance().Style(), c.index);
    EXPECT_EQ(Text("UISystem/Canvas/UIMain/Left/BtnSkins/Face/Label"), c.menuSkins) << "the menu";
    EXPECT_EQ(Text("UISystem/Canvas/UITopBar/Bar/Level/Caption"), c.topBarLevel) << "the top bar";
    EXPECT_EQ(Text(std::string(kSettings) + "Title"), c.settingsTitle) << "the settings";
    EXPECT_EQ(Text(std::string(kSettings) + "Language/Value"), c.nameInItself) << "the settings' language row";
    EXPECT_EQ(Text(std::string(kLanguage) + "Title"), c.languageTitle) << "the language dialog";
    EXPECT_EQ(Text(std::string(kLanguage) + "Current"), c.nameInItself);
    // Every row: its name in itself, its name in the new language, the mark on the new one.
    const UIDlgLanguage& dialog = *UI().FindUI<UIDlgLanguage>();
    const std::vector<Language>& languages = LanguageListEx::List();
    ASSERT_EQ(dialog.lanItems.size(), languages.size());
    for (size_t i = 0; i < languages.size(); ++i) {
      const UI_LanItem& row = *dialog.lanItems[i].get();
      EXPECT_EQ(row.Index, static_cast<int>(i)) << "row i switches to language i; the template row is row 0";
      // Names is indexed by the language a name is written in, so Names[i] of language i is its
      // own name. With English chosen, row 0 pairs 简体中文 with its English name.
      EXPECT_EQ(row.text1->text, languages[i].Names[i]);
      EXPECT_EQ(row.text2->text, languages[i].Names[c.index]);
      EXPECT_EQ(row.Selected(), static_cast<int>(i) == c.index);
    }
    GameSettings::settings = GameSettings{};
    ASSERT_TRUE(GameSettings::Load());
    EXPECT_EQ(GameSettings::settings.LanIndex, c.index) << "stored";
  }
  // No changes nothing.
  ChooseLanguage(2, false);
  // English was asked for and refused, so the style from the last case, 0, must remain.
  EXPECT_EQ(LocalManager::Instance().Style(), 0);
  EXPECT_EQ(Text("UISystem/Canvas/UIMain/Left/BtnSkins/Face/Label"), "角色");
  // Cancel closes the language dialog first, then the settings beneath it.
  game.PressKey(engine::KeyCode::Backspace);
  game.StepSeconds(0.5f);
  EXPECT_FALSE(UI().CheckUIShow<UIDlgLanguage>());
  EXPECT_TRUE(UI().CheckUIShow<DlgSettings>());
  game.PressKey(engine::KeyCode::Backspace);
  game.StepSeconds(0.5f);
  EXPECT_FALSE(UI().CheckUIShow<DlgSettings>());
  EXPECT_TRUE(UI().CheckUIShow<UIMain>());
}

TEST_F(Settings, TheQuestionIsAskedInTheLanguageOfTheMoment) {
  OpenSettings();
  game.Click(std::string(kSettings) + "Language");
  game.StepSeconds(0.5f);
  ChooseLanguage(2, true);
  // Asks for Traditional Chinese and declines, so the language stays English for the reading
  // below.
  ChooseLanguage(1, false);
  // The label keeps its text after the question is closed, so it can still be read here.
  const std::string english = Text("UISystem/DlgCanvas/DlgYesOrNo/Body/Msg");
  ChooseLanguage(0, true);
  ChooseLanguage(1, false);
  const std::string chinese = Text("UISystem/DlgCanvas/DlgYesOrNo/Body/Msg");
  // Both questions offer the same language, so the difference can only come from the sentence
  // around its name.
  EXPECT_NE(english, chinese) << "the format text is read at each question, not kept from the first";
  // The offered language is named in itself whichever language the question is asked in.
  EXPECT_NE(chinese.find("繁體中文"), std::string::npos) << chinese;
  EXPECT_NE(english.find("繁體中文"), std::string::npos) << english;
}

TEST_F(Settings, LanguageRowsFollowTheStoredIndexAndTheList) {
  struct Case {
    const char* list;
    int storedIndex;
    std::vector<std::string> names;  // each row's name in itself, "" for a row that shows nothing
    int marked;                       // the row with the mark, -1 for none
    bool logged;
  };
  // In the first case the stored 9 is past the three rows, and the mark lands on row 2. In the
  // second, the zh-Hant line has one name, so Names[1], its name in itself, is missing: row 1
  // stays empty and a warning is logged.
  const Case cases[] = {
      {"zh-Hans,简体中文,簡體中文,Simplified Chinese\nzh-Hant,繁体中文,繁體中文,Traditional Chinese\nen,英语,英語,English\n",
       9, {"简体中文", "繁體中文", "English"}, 2, false},
      {"zh-Hans,简体中文,簡體中文,Simplified Chinese\nzh-Hant,繁体中文\nen,英语,英語,English\n",
       0, {"简体中文", "", "English"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ASSERT_TRUE(LanguageListEx::LoadFromText(c.list).ok);
    // A dialog keeps the rows it has made, so it is removed to have them built from the new list.
    // The step lets the removal finish before the panel is shown again.
    UI().RemovePanel<UIDlgLanguage>();
    game.Step(1);
    // Set before the panel is shown, because the mark is placed from this index.
    GameSettings::settings.LanIndex = c.storedIndex;
    // Capturing starts before the panel is shown, so warnings raised while its rows are filled are
    // caught.
    engine::CaptureLog log;
    UIDlgLanguage* dialog = UI().ShowPanel<UIDlgLanguage>();
    ASSERT_NE(dialog, nullptr);
    game.Step(2);
    ASSERT_EQ(dialog->lanItems.size(), c.names.size());
    int marked = -1;
    for (size_t i = 0; i < c.names.size(); ++i) {
      const UI_LanItem& row = *dialog->lanItems[i].get();
      EXPECT_EQ(row.text1->text, c.names[i]) << "row " << i;
      // The rows are not dropped or closed up: a row without names keeps its place and is only
      // switched off, so row numbers still match language indices.
      EXPECT_EQ(row.node().activeSelf(), !c.names[i].empty()) << "a row without names shows nothing";
      if (row.Selected()) marked = static_cast<int>(i);
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(GameSettings::settings.LanIndex, c.storedIndex) << "the stored value is not changed";
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[UIDlgLanguage]"), c.logged);
    // Hidden, not removed: after the last case the dialog lives on with three rows, which the
    // check below needs.
    dialog->Hide();
  }
  // A list that lost a language after the rows were made: the extra row shows nothing.
  ASSERT_TRUE(LanguageListEx::LoadFromText("zh-Hans,简体中文,簡體中文\nen,英语,English\n").ok);
  UIDlgLanguage* dialog = UI().ShowPanel<UIDlgLanguage>();
  game.Step(2);
  // The list has two languages now, but the three old rows remain. Row 1 is refilled with English,
  // whose own name is Names[1] in this shorter list, and row 2 has no language left.
  ASSERT_EQ(dialog->lanItems.size(), 3u);
  EXPECT_TRUE(dialog->lanItems[1]->node().activeSelf());
  EXPECT_EQ(dialog->lanItems[1]->text1->text, "English");
  EXPECT_FALSE(dialog->lanItems[2]->node().activeSelf());
}

}  // namespace
}  // namespace game::screenstest
