/*
 * Checks how a component's registered text fields are filled from and exported to a string table
 * by way of the component registry. Two small component types are registered at start-up; a test
 * then passes their field descriptions to LocalManager, which looks up the field's name as the key
 * and writes the result into the object. The cases cover fields that are not text, fields of
 * another class, and texts that need quoting.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/localisation/LocalisationTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/localisation/ILocalObject.h"
#include "game/localisation/LocalStringTable.h"

namespace game {
namespace {

// A component whose registered text fields are keys of the string table.
class Banner : public engine::Component, public ILocalObject {
 public:
  std::string Title = "Title";
  std::string Motto;
  int Count = 3;

  // Fields that are not text have to be skipped before the text is read; Count therefore never
  // reaches the table.
  void GetLocalStrings(LocalStringTable& table) override {
    for (const engine::ComponentField& field : Type().fields)
      if (field.IsText()) table.AddEx(field.name, *field.text(*this));
  }
  // Unlike the export above, this passes on every field, Count included, so the manager itself has
  // to refuse the wrong kinds.
  void UpdateLocalStrings() override {
    for (const engine::ComponentField& field : Type().fields) LocalManager::Instance().TryGetLocalText(field, *this);
  }

 private:
  // Looks the type up from the object and dereferences the result, so the class must be registered
  // before either method runs.
  const engine::ComponentRegistry::Type& Type() const { return *engine::ComponentRegistry::Instance().TypeOf(*this); }
};

// Has a Title field like Banner's, so that a field description can carry the right name but belong
// to the wrong class.
class Caption : public engine::Component {
 public:
  std::string Title;
};

// The initialiser of this constant registers both types before main runs the tests, once for the
// whole program; the value itself carries no information.
const bool registerBanner = [] {
  auto& registry = engine::ComponentRegistry::Instance();
  engine::RegisterComponent<Banner>(registry, "LocalTestBanner", [](auto& f) {
    f.Field("Title", &Banner::Title);
    f.Field("Motto", &Banner::Motto);
    f.Field("Count", &Banner::Count);
  });
  engine::RegisterComponent<Caption>(registry, "LocalTestCaption", [](auto& f) { f.Field("Title", &Caption::Title); });
  return true;
}();

class LocalObjectTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    files["Data/Language.csv"] = "zh,中文,中文,Chinese\r\nen,英文,英文,English\r\n";
    // zh has no Motto, en has no Title, and zh gives a text for Count although that field is a
    // number. The tests depend on these gaps.
    files["Data/zh/CodeStrings.csv"] = "Title,标题\r\n";
    files["Data/zh/UIStrings.csv"] = "Count,三\r\n";
    files["Data/en/CodeStrings.csv"] = "Motto,Keep running\r\n";
    files["Data/en/UIStrings.csv"] = "";
    engine::CaptureLog quiet;
    ASSERT_TRUE(LocalManager::Instance().Init(0).ok);
  }
  const engine::ComponentField& FieldOf(const char* type, const char* name) {
    const engine::ComponentRegistry::Type* registered = engine::ComponentRegistry::Instance().Find(type);
    EXPECT_NE(registered, nullptr);
    const engine::ComponentField* field = registered->FindField(name);
    EXPECT_NE(field, nullptr);
    return *field;
  }
};

TEST_F(LocalObjectTest, TextFieldsTakeTheTextOfTheirNameAndOtherKindsAreRefused) {
  Banner banner;
  engine::CaptureLog log;
  banner.UpdateLocalStrings();
  EXPECT_EQ(banner.Title, "标题");
  EXPECT_EQ(banner.Motto, "");  // missing and empty: no warning
  EXPECT_EQ(banner.Count, 3);   // the table's "Count" is never read into a number
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "field :Count of Type: LocalTestBanner is not a string type "));
  EXPECT_EQ(log.lines().size(), 1u);

  // Switching keeps a text the new language lacks, with the missing-key warning.
  LocalManager::Instance().SetStyle(1);
  // Drops what the switch logged, so the warning checked below comes from the update.
  log.Clear();
  // A non-empty value shows that a found key overwrites what the field already had.
  banner.Motto = "Be brave";
  banner.UpdateLocalStrings();
  EXPECT_EQ(banner.Title, "标题");
  EXPECT_EQ(banner.Motto, "Keep running");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localized] Can`t find Key:Title"));
}

TEST_F(LocalObjectTest, AFieldOfAnotherClassWritesNothing) {
  Banner banner;
  engine::CaptureLog log;
  // The key Title does exist in zh, so only the check of the class keeps banner.Title from
  // changing.
  LocalManager::Instance().TryGetLocalText(FieldOf("LocalTestCaption", "Title"), banner);
  EXPECT_EQ(banner.Title, "Title");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalTestCaption.Title does not belong to LocalTestBanner"));

  Caption caption;
  // The same field description works on an object of its own class.
  LocalManager::Instance().TryGetLocalText(FieldOf("LocalTestCaption", "Title"), caption);
  EXPECT_EQ(caption.Title, "标题");
}

TEST_F(LocalObjectTest, TextFieldsExportToAStringTable) {
  Banner banner;
  banner.Motto = "Run, jump";
  LocalStringTable table;
  banner.GetLocalStrings(table);
  ASSERT_NE(table.Find("Title"), nullptr);
  EXPECT_EQ(*table.Find("Title"), "Title");
  ASSERT_NE(table.Find("Motto"), nullptr);
  // The comma would split the cell in a CSV file, so the value is exported in quotes.
  EXPECT_EQ(*table.Find("Motto"), "\"Run, jump\"");
  EXPECT_EQ(table.Find("Count"), nullptr);
}

}  // namespace
}  // namespace game
