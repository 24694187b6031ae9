/*
 * Checks the self-localising text components on real nodes in a running engine, next to a
 * TextLabel on the same node. Label builds such a node, an engine step starts the components,
 * which then register and take their texts, and a later SetStyle relabels them. The cases also
 * cover texts or labels that are destroyed before a switch and a text that has no label.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/Local_Text.h"
#include "tests/game/localisation/LocalisationTestSupport.h"

namespace game {
namespace {

class LocalTextTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    files["Data/Language.csv"] = "zh,中文,中文,Chinese\r\nen,英文,英文,English\r\n";
    files["Data/zh/CodeStrings.csv"] = "Title,标题\r\nOnlyZh,只有中文\r\n";
    files["Data/zh/UIStrings.csv"] = "Start,开始\r\n";
    files["Data/en/CodeStrings.csv"] = "Title,Title\r\n";
    files["Data/en/UIStrings.csv"] = "Start,Start\r\n";
    ASSERT_TRUE(LocalManager::Instance().Init(0).ok);
  }
  // A text label with a self-localising text of type T on it.
  template <class T>
  T* Label(const std::string& text, const std::string& key = "") {
    engine::Node* node = engine.activeScene().CreateNode("Label");
    // The node stays inactive while it is put together, so the component does not wake before the
    // label's text and the key are in place. With an empty key it takes the typed text as its key,
    // and waking early would find that text missing.
    node->SetActive(false);
    node->AddComponent<engine::TextLabel>()->text = text;
    T* local = node->AddComponent<T>();
    local->Key = key;
    node->SetActive(true);
    return local;
  }
  static const std::string& TextOf(const Local_Text* local) { return local->GetComponent<engine::TextLabel>()->text; }

  engine::Engine engine;
};

TEST_F(LocalTextTest, TextsFollowALanguageSwitch) {
  Local_Text* typed = Label<Local_Text>("Title");  // its typed text is its key
  Local_TextRich* keyed = Label<Local_TextRich>("", "Start");
  Local_Text* zhOnly = Label<Local_Text>("", "OnlyZh");
  engine.Step(1 / 60.0f);  // they register and take their texts when they start
  EXPECT_EQ(TextOf(typed), "标题");
  EXPECT_EQ(TextOf(keyed), "开始");
  EXPECT_EQ(TextOf(zhOnly), "只有中文");

  LocalManager::Instance().SetStyle(1);
  EXPECT_EQ(TextOf(typed), "Title");
  EXPECT_EQ(TextOf(keyed), "Start");
  EXPECT_EQ(TextOf(zhOnly), "只有中文") << "a key the language lacks keeps the old text";
  LocalManager::Instance().SetStyle(0);
  EXPECT_EQ(TextOf(typed), "标题");
  // The label has shown translated text since the start, yet the key is still the typed one; this
  // is what makes switching back work.
  EXPECT_EQ(typed->Key, "Title");
}

TEST_F(LocalTextTest, DestroyedTextsAndLabelsAreLeftAlone) {
  Local_Text* gone = Label<Local_Text>("Title");
  Local_Text* labelGone = Label<Local_Text>("Title");
  engine.Step(1 / 60.0f);
  engine::Destroy(&gone->node());
  // Here the text component stays and only its label goes, so the text must look for its label
  // again or notice the loss before writing.
  engine::DestroyImmediate(labelGone->GetComponent<engine::TextLabel>());
  // Gives the destruction of the first node a frame to finish before the switch.
  engine.Step(1 / 60.0f);
  engine::CaptureLog log;
  LocalManager::Instance().SetStyle(1);  // neither the destroyed text nor the lost label is touched
  // Title exists in both languages, so a missing key cannot be the source of a warning here.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(LocalTextTest, ATextWithoutALabelSaysSo) {
  engine::CaptureLog log;
  engine::Node* node = engine.activeScene().CreateNode("Bare");
  node->AddComponent<Local_Text>()->Key = "Title";
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no text label on Bare"));
  // The switch also has to get through with a text in the scene that has no label to write to.
  LocalManager::Instance().SetStyle(1);
}

}  // namespace
}  // namespace game
