// The economy side of the game's static hub: the player record and the run's statistics,
// the wallet and its events, purchases, skins, the grant hub every reward goes through,
// draws, payouts, experience, the settlement of a run, and the time and number texts.
// The run side adds its own members to this namespace; all of it is main-thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "game/player/DailyRewardsConfig.h"
#include "game/player/DateTime.h"
#include "game/player/ExpData.h"
#include "game/player/HighScoreData.h"
#include "game/player/PlayGameData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerTypes.h"
#include "game/player/RecordManager.h"

namespace game {

struct TbBoardSkin;
struct TbCharacterSkin;
struct TbDailyAdRewards;
struct TbLuckyWheelConfigs;
struct TbSignInReward;
struct TbTopRunChamionConfigs;

namespace GameManager {

// The player record: none until InitPlayerData, then the same object for the whole process.
inline std::shared_ptr<PlayerData> playerData;
// The loaded record's last save time as start-up found it, before start-up saved again;
// the minimum date for a new player. The daily openers read the absence from it.
inline DateTime lastPlayTimeAtLoad;
// The current run's statistics, reset at every run start, never replaced.
inline PlayGameData playGameData;

// Raised with the new balance after every change through the wallet operations. A
// screen listens with itself as the owner, so a closed screen is dropped.
inline engine::Signal<int> onGoldChange;
inline engine::Signal<int> onKeyChange;
inline engine::Signal<int> onTokenChange;
inline engine::Signal<int> onBoardNumChange;  // the new SkateBoard stock

// Start-up, loaded branch: reads the save into playerData, completes and checks it,
// keeps the selections usable and runs the daily reset once per new local day. What
// it repaired or reset is saved at once, so a restart does not roll the day again.
// False when there is no readable save.
bool LoadPlayerData();

// Loads the save or makes a new player with the run tuning's starting balances (not
// saved until the first operation that saves). True when a new player was made: the
// run side's IsNewUse.
template <class Config>
bool InitPlayerData(const Config& gameConfig) {
  if (LoadPlayerData()) return false;
  playerData = std::make_shared<PlayerData>();
  playerData->Reset(gameConfig);
  RecordManager::NowRecord = playerData;
  return true;
}

// Experience. Applies `exp` level by level, credits the keys of every level left,
// saves when asked, then lets the top bar animate it (callBack when the animation ends).
LvUpData AddExp(int exp, std::function<void()> callBack, bool isSave);

// Wallet. Each changes the balance by `changeValue`, saves when asked, raises its
// event and refreshes the top bar. Spending gold counts towards the CostCoin mission.
void ChangeGold(int changeValue, bool save);
void ChangeKey(int changeValue, bool save);
void ChangeToken(int changeValue, bool save);
void ChangeBoardNum(int changeValue, bool save);
void ChangeItemNum(UpgradeItemType upgradeItemType, int changeValue, bool save);
// 1 gold, 2 keys, 3 tokens; other types log "Unknow money type:{0}" and change nothing.
void ChangeMoney(int moneyType, int changeValue, bool save);
// Whether the balance covers the amount; when short and asked, the shortfall is shown.
bool CheckHaveGold(int gold, bool showGetDlg);
bool CheckHaveKey(int key, bool showGetDlg);
bool CheckHaveToken(int token, bool showGetDlg);

// Consumables: gold prices by UpgradeItemType (Skateboard 300, ScoreMultipy 3000, Rocket 2000).
int ItemCoinNeed(UpgradeItemType itemType);
// Buys one consumable for gold; `count` is the new stock. False (nothing changed) when short.
bool BuyItem(UpgradeItemType itemType, int& count);
// Adds consumables; returns the new stock (0 for other types). Hoverboards always save.
int AddItem(UpgradeItemType itemType, int addValue, bool save);

// Upgrades a power-up one level for gold; the out values describe the new level's row.
bool UpgradeItem(UpgradeItemType itemType, int& level, int& time, int& gold);

// Skins. Change* select an owned skin, save and put it on the runner.
bool ChangeSkin(const TbCharacterSkin* skin);
bool ChangeBoard(const TbBoardSkin* board);
// Grants without payment (not saved here); false for a missing row.
bool GetCharacterSkin(const TbCharacterSkin* skinData);
bool GetBoardSkin(const TbBoardSkin* boardSkinData);
// Buys by the row's GetMode (0 gold, 1 keys, 2 tokens), then selects and saves.
bool BuyCharacterSkin(const TbCharacterSkin* skinData);
bool BuyBoardSkin(const TbBoardSkin* skinData);
bool CanUnlockCharaterSkin(const TbCharacterSkin* skinData);
bool CanUnlockBoardSkin(const TbBoardSkin* skinData);

// The grant hub: grants an item by its class (currency, consumable, character or board
// skin); saves when asked. False when nothing was granted (unknown item or skin row).
bool AddItem(int itemId, int count, bool saveNow);

// Boxes. Pays for a box; true when paid (the caller opens it).
bool BuyBox(bool isGold, int costNum, BoxType boxType);
// Draws and grants a box's content: (item id, amount). The last row takes whatever the
// chances leave, so a box yields something unless every row is an owned skin.
std::optional<std::pair<int, int>> GetBoxItem(int boxType);

// Rewards.
// The map's tier list (Normal, Sewer, Roof), or nullptr for any other value.
const std::vector<HighScoreReward>* GetScoreRewardConfig(MapType mapType);
void TakeHighScoreReward(int index, bool isAd, MapType mapType, std::function<void()> callback);
void TakeTotalGoldReward(const HighGoldReward& reward, std::function<void()> callback);
bool GetSignInReward(const TbSignInReward* tbSignInReward);
void GetDailyAdItem(const TbDailyAdRewards* tbDailyAdRewards);
// Counts and saves the spin, then draws a row (the last row takes what the chances leave).
const TbLuckyWheelConfigs* GetLuckyWheelRewards(bool isLuckyTime);
// Closes the ranking week; with a config, grants its medal achievements and prize at once
// (saved), then shows the medal and the prize.
void GetTopRunMedalReward(const TbTopRunChamionConfigs* topRunChamionConfigs);
void GetShopCollectionAdRewards();

// There is no advertising service: these grant nothing and never call back.
void WatchAd_AddGold();
void WatchAd_AddKey();
void WatchAd_AddBoard(std::function<void(bool)> callback);
void WatchAd_AddItem(UpgradeItemType upgradeItemType, std::function<void(bool)> callBack);

// The selected skins' parts of the run's starting multiplier.
int ExtraScoreMultiplyByBoardSkin();
int ExtraScoreMultiplyByCharacterSkin();

// The run end's settlement of playGameData into the record: pending experience, coins,
// the map's score, the day's gold, the play count, achievements and missions, then a
// save. Returns what the score report achieved.
ScoreType SettleRun(MapType mapType, double runDistance);

// Texts. The week of the year of today by the culture's calendar and week rule.
int GetCurrentWeek();
// "{0}h {1}m" (in the player's language) until the next local midnight.
std::string GetCurrentDayEndTime();
// "{0}h {1}m" with the hours (days not added) and minutes parts of a span.
std::string GetspecialHoursAndMinutes(TimeSpan timeSpan);
// Large numbers in the culture's form: 12.5K, 25.5M, 9,999.
std::string KMToString(float value);

}  // namespace GameManager
}  // namespace game
