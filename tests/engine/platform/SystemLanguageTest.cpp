/*
 * Checks how locale names become languages, which environment variable decides the locale, and how
 * window sizes and safe areas are parsed and applied. The locale test changes the environment of
 * the whole process, so it saves the three variables first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SystemLanguage.h"
#include "engine/platform/Window.h"

namespace {

using engine::SystemLanguage;

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
  // For Chinese the script or region picks the variant, and a bare "zh" stays general. Encoding,
  // modifier and letter case make no difference. A language outside the set gives Other, while
  // "C", "POSIX" and an empty name give Unknown.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_Hans_CN", SystemLanguage::ChineseSimplified},  {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},                    {"en_GB.UTF-8@euro", SystemLanguage::English},
      {"EN_us", SystemLanguage::English},                 {"fr_FR", SystemLanguage::Other},
      {"C", SystemLanguage::Unknown},                     {"POSIX", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},               {"", SystemLanguage::Unknown},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, LcAllThenLcMessagesThenLang) {
  const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
  // Copies the text, because setenv may invalidate what getenv returned. The old pointers are
  // later used only to tell set from unset.
  const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
  setenv("LANG", "en_US.UTF-8", 1);
  setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
  setenv("LC_ALL", "", 1);  // set but empty counts as unset
  EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::ChineseSimplified);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  // Gives the raw name, encoding included, once LANG is the last one left.
  EXPECT_EQ(engine::SystemLocaleName(), "en_US.UTF-8");
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The names stand in the same order as the saved values. The checks above do not return on
  // failure, so this still runs.
  for (int i = 0; i < 3; ++i)
    if (saved[i]) setenv(names[i], keep[i].c_str(), 1); else unsetenv(names[i]);
}

TEST(WindowTest, CommandLineSizesAndTheSafeArea) {
  int w = 0, h = 0;
  EXPECT_TRUE(engine::ParseWindowSize("720x1280", w, h));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  // Covers a missing part, a zero, a negative number and stray characters after a number.
  for (const char* bad : {"720", "x1280", "0x10", "-5x10", "72ax10", ""}) EXPECT_FALSE(engine::ParseWindowSize(bad, w, h)) << bad;
  EXPECT_EQ(w, 720) << "a bad size leaves the values alone";
  int top = 0, bottom = 0;
  EXPECT_TRUE(engine::ParseSafeArea("88,34", top, bottom));
  EXPECT_EQ(top, 88);
  EXPECT_EQ(bottom, 34);
  for (const char* bad : {"88", "88,-1", "a,b", "88;34"}) EXPECT_FALSE(engine::ParseSafeArea(bad, top, bottom)) << bad;

  const engine::ScreenInfo screen{540, 960, 88, 34};
  // The rectangle starts at y 34, the bottom inset, so y counts up from the bottom edge. Its
  // height is 960 - 88 - 34 = 838.
  EXPECT_EQ(screen.SafeArea(), (engine::PixelRect{0, 34, 540, 960 - 88 - 34}));
  EXPECT_EQ(screen.Orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ((engine::ScreenInfo{960, 540, 0, 0}).Orientation(), engine::ScreenOrientation::LandscapeLeft);
  // Insets taller than the screen leave an empty safe area, never a negative one.
  EXPECT_EQ((engine::ScreenInfo{540, 960, 900, 900}).SafeArea().height, 0.0f);
}

}  // namespace
