// The whole persistent state of one player: currencies, consumables, upgrade levels,
// owned and selected skins, level, per-map scores, daily counters, sign-in state, the
// ranking week, achievements and the day's missions. One instance lives in
// GameManager::playerData; RecordManager writes it whole to the save file.
#pragma once
#include <string>
#include <vector>

#include "game/config/RemoteConfig.h"
#include "game/framework/JsonExtension.h"
#include "game/player/Achievement.h"
#include "game/player/DateTime.h"
#include "game/player/EveryDayMission.h"
#include "game/player/ExpData.h"
#include "game/player/HighScoreData.h"
#include "game/player/OrderedMap.h"
#include "game/player/ShopData.h"

namespace game {

class PlayerData {
 public:
  static constexpr int kSignInDays = 15;

  int Gold = 0;
  int Key = 0;
  int Token = 0;
  int SkateBoard = 0;  // hoverboards in stock
  int Multiple = 0;    // score-multiplier items in stock
  int Rocket = 0;
  int JetpackLv = 0;
  int SuperSneakersLv = 0;
  int MagnetLv = 0;
  int DoubleScoreLv = 0;
  int selectedSkin = 101;
  int selectedBoard = 101;
  std::vector<int> skins;   // owned character skins in the order gained
  std::vector<int> boards;  // owned board skins in the order gained
  int PlayCount = 0;
  DateTime lastPlayTime;   // stamped by every save
  DateTime lastResetTime;  // when the day's counters and missions were last renewed
  int DHS_RewardsTakeFlags = 0;
  int dailyTotalGold = 0;        // coins collected in today's runs
  int DTG_RewardsTakeFlags = 0;  // bit i = today's total-gold reward i taken
  int DailyAdRewardsCount = 0;
  int signInDay = 0;  // sign-in days claimed, 0 to 15
  int ChampionWeek = 0;
  DateTime lastSignInTime;
  bool UseLuckyChance = false;
  int DailyLuckyTimes = 0;  // lucky-wheel spins today
  ExpData expData;
  ShopData shopData;
  HighScoreData highScoreData;
  OrderedMap<AchievementType, Achievement> achievements;
  MissionMap everyDayMissions;  // the three day missions, then the all-missions entry

  // The multiplier every run starts with: level plus the selected skins' score bonuses.
  int ScoreMultiple() const;
  int TopScore() const { return highScoreData.GetTopScore(); }
  // The selected board's and character skin's score bonuses (0 without a row or skill).
  int ExtraScoreMultiplyByBoardSkin() const;
  int ExtraScoreMultiplyByCharacterSkin() const;

  // The starting state of a new player: the run tuning's balances, the base skin and board.
  template <class Config>
  void Reset(const Config& gameConfig) {
    Gold = gameConfig.baseGold;
    Key = gameConfig.baseKey;
    SkateBoard = gameConfig.baseSkate;
    Multiple = gameConfig.baseMultiple;
    Rocket = gameConfig.baseRocket;
    skins = {RemoteConfig::baseSkin};
    boards = {RemoteConfig::baseBoard};
    selectedSkin = skins.front();
    selectedBoard = boards.front();
    lastResetTime = DateTime::Now();
    SafeChecked();
  }

  // Completes and checks a loaded or new record: adds what is missing (achievements,
  // missions, the base skin and board) and brings out-of-range values back, each with
  // a log line. Never removes anything. True when something changed.
  bool SafeChecked();
  // Keeps the selections usable: an unowned one falls back to the first owned, a hidden
  // or unknown character skin to the first listed one, an unknown board to an owned one
  // that has a row. True when something changed.
  bool CheckSelectedSkins();
  // The daily reset: day counters and flags cleared, a new day on every map, new missions.
  void ResetDailyTask();
  // Whether the day's reset is due: the last one was made on another local day.
  bool NeedsDailyReset() const;

  // True when all days are claimed or the last claim was today (or later).
  bool IsSignInCurrentDay() const;
  bool IsCompetitionEnd() const;
  void UpdateChampionWeek();
  // Owned skins that are a character's first skin (id ending in 1).
  int GetPlayerCharacterCount() const;

  // Raise-to, add and exact-target updates of an achievement; false without the entry.
  bool UpdateAchievementData(AchievementType type, int score);
  bool AddAchievementData(AchievementType type, int score);
  bool PrefactUpdateAchievementData(AchievementType type, int score);
  // Adds progress to today's mission of that kind; nothing when today has none.
  void UpdateEveryDayMission(MissionType missionType, int score);

  template <class V>
  void Fields(V& v) {
    v("Gold", Gold);
    v("Key", Key);
    v("Token", Token);
    v("SkateBoard", SkateBoard);
    v("Multiple", Multiple);
    v("Rocket", Rocket);
    v("JetpackLv", JetpackLv);
    v("SuperSneakersLv", SuperSneakersLv);
    v("MagnetLv", MagnetLv);
    v("DoubleScoreLv", DoubleScoreLv);
    v("selectedSkin", selectedSkin);
    v("selectedBoard", selectedBoard);
    v("skins", skins);
    v("boards", boards);
    v("PlayCount", PlayCount);
    v("lastPlayTime", lastPlayTime);
    v("lastResetTime", lastResetTime);
    v("DHS_RewardsTakeFlags", DHS_RewardsTakeFlags);
    v("dailyTotalGold", dailyTotalGold);
    v("DTG_RewardsTakeFlags", DTG_RewardsTakeFlags);
    v("DailyAdRewardsCount", DailyAdRewardsCount);
    v("signInDay", signInDay);
    v("ChampionWeek", ChampionWeek);
    v("lastSignInTime", lastSignInTime);
    v("UseLuckyChance", UseLuckyChance);
    v("DailyLuckyTimes", DailyLuckyTimes);
    v("expData", expData);
    v("shopData", shopData);
    v("highScoreData", highScoreData);
    v("achievements", achievements);
    v("everyDayMissions", everyDayMissions);
    v.ReadOnly("ScoreMultiple", ScoreMultiple());
    v.ReadOnly("TopScore", TopScore());
    if constexpr (std::is_same_v<V, JsonReader>) LinkMissions();
  }

 private:
  // Rolls a new day's missions.
  void ResetDailyMission();
  // Points the all-missions entry at the day's missions.
  void LinkMissions();
  bool CheckMissions();
  bool CheckRanges();
};

}  // namespace game
