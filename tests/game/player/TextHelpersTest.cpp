/*
 * Checks the texts and week numbers that GameManager works out from amounts, time spans and the
 * clock. The results depend on process-wide state: ICU's default locale, the injected clock, the
 * source of config texts and the loaded language. The fixture saves and restores the locale around
 * each test, while the language test undoes its own changes, in an order that matters.
 */
#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/ConfigText.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/GameManager.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

namespace GameManager = game::GameManager;
using playertest::PlayerWorld;

class TextHelpersTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    previous = icu::Locale::getDefault();
  }
  void TearDown() override {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(previous, status);
    PlayerWorld::TearDown();
  }
  // Sets the locale for the whole process; TearDown puts the earlier one back.
  static void Culture(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name), status);
    ASSERT_TRUE(U_SUCCESS(status));
  }
  icu::Locale previous;
};

// The unit is chosen before rounding: 9,999,999 is below ten million, so it stays in thousands,
// and 9,999.999 then rounds up to "10,000K". At most two decimals are kept, and halves round up,
// so 12.345 gives 12.35 and 2.5 gives 3.
TEST_F(TextHelpersTest, LargeNumbersShortenInTheCulturesForm) {
  struct Case {
    const char* culture;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", 9999.0f, "9,999"},         {"en_US", 10000.0f, "10K"},       {"en_US", 12500.0f, "12.5K"},
      {"en_US", 9999999.0f, "10,000K"},    {"en_US", 10000000.0f, "10M"},    {"en_US", 25500000.0f, "25.5M"},
      {"en_US", 12345.0f, "12.35K"},       {"en_US", 2.5f, "3"},             {"en_US", 0.0f, "0"},
      {"de_DE", 9999.0f, "9.999"},         {"de_DE", 12500.0f, "12,5K"},     {"de_DE", 25500000.0f, "25,5M"},
  };
  for (const Case& c : cases) {
    Culture(c.culture);
    EXPECT_EQ(GameManager::KMToString(c.value), c.text) << c.culture << " " << c.value;
  }
}

// Seconds are dropped, not rounded: 1:29:20 remains at 22:30:40. At midnight itself a full 24
// hours remain, whose hours part is 0. On 29 March the clocks skip an hour, so 01:00 leaves 22
// hours instead of 23.
TEST_F(TextHelpersTest, TheDayEndsAtTheNextLocalMidnight) {
  SetNow(2026, 3, 14, 22, 30, 40);
  EXPECT_EQ(GameManager::GetCurrentDayEndTime(), "1h 29m");
  SetNow(2026, 3, 14, 0, 0, 0);
  EXPECT_EQ(GameManager::GetCurrentDayEndTime(), "0h 0m");
  SetNow(2026, 3, 29, 1, 0, 0);  // the clocks go forward tonight... this morning
  EXPECT_EQ(GameManager::GetCurrentDayEndTime(), "22h 0m");
}

// The hours are the part left after whole days, so 26 hours show as "2h 0m".
TEST_F(TextHelpersTest, SpansShowTheirHoursAndMinutesParts) {
  using namespace std::chrono;
  EXPECT_EQ(GameManager::GetspecialHoursAndMinutes(hours(3) + minutes(59) + seconds(59)), "3h 59m");
  EXPECT_EQ(GameManager::GetspecialHoursAndMinutes(hours(26)), "2h 0m");
  EXPECT_EQ(GameManager::GetspecialHoursAndMinutes(hours(4)), "4h 0m");
}

TEST_F(TextHelpersTest, HoursAndMinutesReadInThePlayersLanguage) {
  const std::map<std::string, std::string> files = {
      {"Data/Language.csv", "zh,中文,中文,Chinese\r\nhk,繁中,繁中,TradChinese\r\nen,英文,英文,English\r\n"},
      {"Data/zh/CodeStrings.csv", "HoursAndMinutesStr,{0}小时{1}分\r\n"},
      {"Data/hk/CodeStrings.csv", "HoursAndMinutesStr,{0}小時{1}分\r\n"},
      {"Data/en/CodeStrings.csv", "Hello,Hello\r\n"},
  };
  // Loading a language relabels the built-in texts; they are put back afterwards.
  std::vector<std::string> builtIn;
  // The texts are saved by position and put back the same way, which relies on Entries giving the
  // same order both times.
  for (const game::UIStrings::Entry& entry : game::UIStrings::Entries()) builtIn.push_back(*entry.text);
  // The source refers to the local map, so it must be replaced before this test returns. A key
  // outside the map reads as a missing file.
  game::ConfigTextSource previousSource = game::SetConfigTextSource([&files](const std::string& key) -> std::optional<std::string> {
    const auto it = files.find(key);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  struct Case {
    int language;
    const char* dayEnd;
    const char* span;
  };
  // The third language lacks the key: the English pattern stands in.
  const Case cases[] = {{0, "1小时29分", "2小时0分"}, {1, "1小時29分", "2小時0分"}, {2, "1h 29m", "2h 0m"}};
  SetNow(2026, 3, 14, 22, 30, 40);
  {
    engine::CaptureLog quiet;
    for (const Case& c : cases) {
      // Dropping the instance makes each Init start afresh. The number is the row in Language.csv:
      // 0 is zh, 1 is hk, 2 is en.
      game::LocalManager::DestroyInstance();
      ASSERT_TRUE(game::LocalManager::Instance().Init(c.language).ok);
      EXPECT_EQ(GameManager::GetCurrentDayEndTime(), c.dayEnd) << c.language;
      EXPECT_EQ(GameManager::GetspecialHoursAndMinutes(std::chrono::hours(2)), c.span) << c.language;
    }
  }
  // The source goes back before LoadData runs, or the language list would be read from the test's
  // three-row file again.
  game::LocalManager::DestroyInstance();
  game::SetConfigTextSource(std::move(previousSource));
  size_t i = 0;
  for (const game::UIStrings::Entry& entry : game::UIStrings::Entries()) *entry.text = builtIn[i++];
  engine::CaptureLog quiet;
  game::LanguageListEx::LoadData();
}

// Both ends of one week must agree and the next day must differ, so the first weekday is pinned
// down from either side. Sunday 15 March opens a new week in en_US but closes week 11 in de_DE.
TEST_F(TextHelpersTest, TheRankingWeekChangesOncePerCultureWeek) {
  Culture("en_US");  // weeks start on Sunday
  SetNow(2026, 3, 14, 23, 59);  // a Saturday
  const int week = GameManager::GetCurrentWeek();
  SetNow(2026, 3, 8, 0, 1);  // the Sunday before
  EXPECT_EQ(GameManager::GetCurrentWeek(), week);
  SetNow(2026, 3, 15, 0, 1);
  EXPECT_EQ(GameManager::GetCurrentWeek(), week + 1);
  Culture("de_DE");  // weeks start on Monday
  SetNow(2026, 3, 15, 12);
  const int germanWeek = GameManager::GetCurrentWeek();
  SetNow(2026, 3, 16, 0, 1);
  EXPECT_EQ(GameManager::GetCurrentWeek(), germanWeek + 1);
  EXPECT_EQ(germanWeek, 11);
}

// The record keeps week 11 from its start on 14 March. By 23 March two weeks have turned, and the
// update takes the current week, 13, instead of adding one.
TEST_F(TextHelpersTest, ARecordTakesTheWeekOnceAndNoticesItsEnd) {
  Culture("de_DE");
  game::PlayerData& record = Start();
  EXPECT_EQ(record.ChampionWeek, 11);
  EXPECT_FALSE(record.IsCompetitionEnd());
  SetNow(2026, 3, 23, 9);
  EXPECT_TRUE(record.IsCompetitionEnd());
  record.UpdateChampionWeek();
  EXPECT_EQ(record.ChampionWeek, 13);
}

}  // namespace
