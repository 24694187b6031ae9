/*
 * Carries out the changes to the player record that cost or grant something: wallet moves,
 * purchases, upgrades, skins, box and wheel draws, rewards and the settlement of a run. Higher
 * operations check a price first, then go through the small Change and AddItem functions, which
 * update the balance and tell the screens through signals and EconomyHooks. All of them work on
 * the shared playerData, so it must be set before they are called. The save flags let an operation
 * make several changes in memory and write them with one save at its end.
 */
#include <algorithm>
#include <climits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/ConfigTables.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"
#include "game/player/EconomyHooks.h"
#include "game/player/GameManager.h"

namespace game::GameManager {
namespace {

// These values are compared with TbItem::Class and decide which branch of the grant hub handles an
// item.
constexpr int kItemClassCurrency = 1;
constexpr int kItemClassConsumable = 2;
constexpr int kItemClassCharacterSkin = 4;
constexpr int kItemClassBoardSkin = 5;
// A row at this level has no further upgrade, so UpgradeItem refuses it before looking at the
// price.
constexpr int kLastUpgradeLevel = 6;
constexpr int kBuyWithGold = 0;
constexpr int kBuyWithKeys = 1;
constexpr int kBuyWithTokens = 2;

// The hooks are asked for at the moment of use, so no reference to them is kept between calls.
EconomyHooks& Hooks() { return EconomyHooks::Current(); }

void Save() { RecordManager::SaveRecord(); }

bool Owns(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A name from a table shown to the player: its text when the name is a string key.
std::string ShownName(const std::string& name) {
  std::string text = LocalManager::Instance().GetLocalText(name);
  return text.empty() ? name : text;
}

// Returns a pointer into the record so that UpgradeItem can read and raise the level through one
// path. Types without an upgrade level give nullptr.
int* UpgradeLevelField(UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Jetpack: return &playerData->JetpackLv;
    case UpgradeItemType::ElasticShoes: return &playerData->SuperSneakersLv;
    case UpgradeItemType::Magnet: return &playerData->MagnetLv;
    case UpgradeItemType::DoubleScore: return &playerData->DoubleScoreLv;
    default: return nullptr;
  }
}

// Pays a skin's price by its mode; false (nothing paid) when short or not for sale.
bool PaySkin(int mode, int price) {
  // The payment stays unsaved here. The buying functions add the skin and select it afterwards,
  // and the save in that last step writes price and skin together.
  switch (mode) {
    case kBuyWithTokens:
      if (!CheckHaveToken(price, true)) return false;
      ChangeToken(-price, false);
      return true;
    case kBuyWithKeys:
      if (!CheckHaveKey(price, true)) return false;
      ChangeKey(-price, false);
      return true;
    case kBuyWithGold:
      if (!CheckHaveGold(price, true)) return false;
      ChangeGold(-price, false);
      return true;
    default:
      return false;
  }
}

// Counts are taken from the record as it stands, so this has to run after the new skin is in the
// list.
void RaiseSkinAchievements() {
  playerData->UpdateAchievementData(AchievementType::CharacterCount, playerData->GetPlayerCharacterCount());
  playerData->UpdateAchievementData(AchievementType::CharacterSkinCount, static_cast<int>(playerData->skins.size()));
}

void RaiseBoardAchievements() {
  playerData->UpdateAchievementData(AchievementType::CharacterBoardCount, static_cast<int>(playerData->boards.size()));
}

// Whether a box row can be granted now: a known item, and not a skin the player owns.
bool BoxRowGrantable(const TbBoxRewardsConfigs& row) {
  const TbItem* item = TbItemList::GetData(row.itemId);
  if (!item) return false;
  if (item->Class == kItemClassCharacterSkin) return !Owns(playerData->skins, row.itemId);
  if (item->Class == kItemClassBoardSkin) return !Owns(playerData->boards, row.itemId);
  return true;
}

// The index drawn by walking the running sum of `chances` with r; the last entry takes
// whatever the sum leaves, so every r in [0, 1] draws something.
template <class Row, class Chance>
size_t DrawByChance(const std::vector<const Row*>& rows, float r, Chance chance) {
  // Needs at least one row, since size() - 1 would wrap around on an empty list. With chances 0.2,
  // 0.3 and 0.1, r = 0.45 passes 0.2 and stops at 0.5, giving index 1, while r = 0.9 is above the
  // full sum of 0.6 and gives the last index, 2. Negative chances count as 0, so the sum never
  // falls.
  float sum = 0.0f;
  for (size_t i = 0; i < rows.size(); ++i) {
    sum += std::max(chance(*rows[i]), 0.0f);
    if (r < sum) return i;
  }
  return rows.size() - 1;
}

}  // namespace

bool LoadPlayerData() {
  // Cleared before the load, so a failed load leaves no date from an earlier one.
  lastPlayTimeAtLoad = DateTime();
  if (!RecordManager::LoadRecord()) return false;
  // Shares the object with RecordManager instead of copying it, so later changes through
  // playerData are changes to the record that is saved.
  playerData = RecordManager::NowRecord;
  PlayerData& record = *playerData;
  // Copied before the checks and the save below, while the record still holds the loaded time.
  lastPlayTimeAtLoad = record.lastPlayTime;
  // A record without the reset day was written before it was kept: its last save tells the day.
  if (record.lastResetTime.IsMinValue()) record.lastResetTime = record.lastPlayTime;
  // The repair steps run one after the other, and |= keeps both results without skipping the
  // second call when the first already reported a change.
  bool changed = record.SafeChecked();
  changed |= record.CheckSelectedSkins();
  if (record.NeedsDailyReset()) {
    record.ResetDailyTask();
    changed = true;
  }
  if (changed) Save();
  return true;
}

// Climbs as many levels as the grant allows. If level 1 needs 100 and level 2 needs 200, a grant
// of 150 at level 1 with 80 experience uses 20 to leave level 1 and puts the other 130 into level
// 2. The result then reads 1/80 before and 2/130 after, with the keys of level 1.
LvUpData AddExp(int exp, std::function<void()> callBack, bool isSave) {
  if (exp < 0) {
    engine::LogWarning(engine::Format("AddExp: negative experience {0} ignored", exp));
    // A negative grant becomes 0 and carries on, so the save and the animation request still
    // happen.
    exp = 0;
  }
  ExpData& expData = playerData->expData;
  LvUpData data(expData.CurrentLv, expData.CurrentExp, exp);
  while (true) {
    // Read before the step, because AddExp raises CurrentLv and the reward belongs to the level
    // being left. The keys are added only when the level really rose.
    const int keys = expData.LvRewardKeyCount();
    int rest = 0;
    if (!expData.AddExp(exp, rest)) break;
    data.KeyCount += keys;
    exp = rest;
  }
  data.CurrentLv = expData.CurrentLv;
  data.CurrentExp = expData.CurrentExp;
  // The keys are the player's from this moment; the top bar only shows them arriving.
  if (data.KeyCount != 0) ChangeKey(data.KeyCount, false);
  // Comes after the unsaved key change, so experience and keys are written together.
  if (isSave) Save();
  Hooks().ShowChangeExp(data, std::move(callBack));
  return data;
}

// The sign of changeValue decides: a negative amount is a cost, and its positive size is reported
// to the mission. The balance is not checked here, so callers that spend call CheckHaveGold first.
void ChangeGold(int changeValue, bool save) {
  if (changeValue < 0) playerData->UpdateEveryDayMission(MissionType::CostCoin, -changeValue);
  playerData->Gold += changeValue;
  if (save) Save();
  // Listeners run after the optional save, so whatever they do in response comes on top of a
  // record already written.
  onGoldChange.Invoke(playerData->Gold);
  Hooks().UpdateTopBar();
}

void ChangeKey(int changeValue, bool save) {
  playerData->Key += changeValue;
  if (save) Save();
  onKeyChange.Invoke(playerData->Key);
  Hooks().UpdateTopBar();
}

void ChangeToken(int changeValue, bool save) {
  playerData->Token += changeValue;
  if (save) Save();
  onTokenChange.Invoke(playerData->Token);
  Hooks().UpdateTopBar();
}

// Board stock has its own signal, unlike rockets and multipliers, so changes to it should pass
// through here or raise the signal themselves as ChangeItemNum does.
void ChangeBoardNum(int changeValue, bool save) {
  playerData->SkateBoard += changeValue;
  if (save) Save();
  onBoardNumChange.Invoke(playerData->SkateBoard);
  Hooks().UpdateTopBar();
}

void ChangeItemNum(UpgradeItemType upgradeItemType, int changeValue, bool save) {
  switch (upgradeItemType) {
    case UpgradeItemType::Rocket: playerData->Rocket += changeValue; break;
    case UpgradeItemType::ScoreMultipy: playerData->Multiple += changeValue; break;
    // Raises the signal directly instead of calling ChangeBoardNum, which leaves one save and one
    // top bar refresh for all types below the switch.
    case UpgradeItemType::Skateboard:
      playerData->SkateBoard += changeValue;
      onBoardNumChange.Invoke(playerData->SkateBoard);
      break;
    default: break;
  }
  if (save) Save();
  Hooks().UpdateTopBar();
}

void ChangeMoney(int moneyType, int changeValue, bool save) {
  switch (moneyType) {
    case 1: ChangeGold(changeValue, save); break;
    case 2: ChangeKey(changeValue, save); break;
    case 3: ChangeToken(changeValue, save); break;
    default: engine::LogWarning(engine::Format("Unknow money type:{0}", moneyType)); break;
  }
}

bool CheckHaveGold(int gold, bool showGetDlg) {
  // A balance equal to the price is enough.
  const bool enough = playerData->Gold >= gold;
  if (!enough && showGetDlg) Hooks().ShowHint(UIStrings::HintNoGold);
  return enough;
}

bool CheckHaveKey(int key, bool showGetDlg) {
  const bool enough = playerData->Key >= key;
  if (!enough && showGetDlg) Hooks().ShowHint(LocalManager::Instance().GetLocalText("HintNoKey", "钥匙不足"));
  return enough;
}

bool CheckHaveToken(int token, bool showGetDlg) {
  const bool enough = playerData->Token >= token;
  // The dialog receives the missing part: a price of 50 with 30 tokens in hand shows 20.
  if (!enough && showGetDlg) Hooks().ShowGetToken(token - playerData->Token);
  return enough;
}

int ItemCoinNeed(UpgradeItemType itemType) {
  switch (itemType) {
    case UpgradeItemType::Skateboard: return 300;
    case UpgradeItemType::ScoreMultipy: return 3000;
    case UpgradeItemType::Rocket: return 2000;
    default: return 0;
  }
}

bool BuyItem(UpgradeItemType itemType, int& count) {
  count = 0;
  // Other types are refused before the price lookup, because ItemCoinNeed gives 0 for them and the
  // gold check would then pass for nothing.
  if (itemType != UpgradeItemType::Skateboard && itemType != UpgradeItemType::ScoreMultipy &&
      itemType != UpgradeItemType::Rocket)
    return false;
  const int price = ItemCoinNeed(itemType);
  if (!CheckHaveGold(price, true)) return false;
  ChangeGold(-price, true);
  count = AddItem(itemType, 1, true);
  return true;
}

int AddItem(UpgradeItemType itemType, int addValue, bool save) {
  switch (itemType) {
    case UpgradeItemType::Rocket:
      playerData->Rocket += addValue;
      if (save) Save();
      return playerData->Rocket;
    case UpgradeItemType::ScoreMultipy:
      playerData->Multiple += addValue;
      if (save) Save();
      return playerData->Multiple;
    case UpgradeItemType::Skateboard:
      // Goes through ChangeBoardNum so that listeners of the board stock hear about it.
      ChangeBoardNum(addValue, true);
      return playerData->SkateBoard;
    default:
      return 0;
  }
}

bool UpgradeItem(UpgradeItemType itemType, int& level, int& time, int& gold) {
  level = time = gold = 0;
  int* field = UpgradeLevelField(itemType);
  if (!field) return false;
  // The row for the current level holds the price of leaving it, while the row after it describes
  // what the player gets.
  const TbUpgradeItem* row = TbUpgradeItemList::FindItem(static_cast<int>(itemType), *field);
  // The gold check stands last because it can show a hint, which should not appear for a power-up
  // that is already at its last level or has no row.
  if (!row || row->Level == kLastUpgradeLevel || !CheckHaveGold(row->UpgradeGold, true)) return false;
  // Looked up before paying, so no gold is taken for a level the table does not have.
  const TbUpgradeItem* next = TbUpgradeItemList::FindItem(row->Type, row->Level + 1);
  if (!next) return false;
  // Left unsaved until the level has gone up too, so one save holds both the price and the
  // upgrade.
  ChangeGold(-row->UpgradeGold, false);
  *field += 1;
  Save();
  level = next->Level;
  time = next->KeepTime;
  gold = next->UpgradeGold;
  return true;
}

bool ChangeSkin(const TbCharacterSkin* skin) {
  // Ownership is required here, so a newly bought or granted skin must be in the list before it
  // can be selected.
  if (!skin || !Owns(playerData->skins, skin->Id)) return false;
  playerData->selectedSkin = skin->Id;
  Hooks().UpdateTopBar();
  Save();
  Hooks().ChangeSkin(skin->Prefab);
  return true;
}

bool ChangeBoard(const TbBoardSkin* board) {
  if (!board || !Owns(playerData->boards, board->Id)) return false;
  playerData->selectedBoard = board->Id;
  Hooks().UpdateTopBar();
  Save();
  Hooks().ChangeBoard(board->Prefab);
  return true;
}

bool GetCharacterSkin(const TbCharacterSkin* skinData) {
  if (!skinData) {
    engine::LogError("获取不到不存在的角色皮肤！");
    return false;
  }
  // Adds the skin without selecting it, so the look of the runner stays as it is until ChangeSkin
  // is called.
  playerData->skins.push_back(skinData->Id);
  RaiseSkinAchievements();
  return true;
}

bool GetBoardSkin(const TbBoardSkin* boardSkinData) {
  if (!boardSkinData) {
    engine::LogError("获取不到不存在的滑板皮肤！");
    return false;
  }
  playerData->boards.push_back(boardSkinData->Id);
  RaiseBoardAchievements();
  return true;
}

bool BuyCharacterSkin(const TbCharacterSkin* skinData) {
  // The ownership test comes before the payment, so a second purchase of the same skin costs
  // nothing and returns false.
  if (!skinData || Owns(playerData->skins, skinData->Id)) return false;
  if (!PaySkin(skinData->GetMode, skinData->IntVal)) return false;
  // The order matters: ChangeSkin refuses a skin that is not owned yet, and its save also writes
  // the payment and the new list entry.
  GetCharacterSkin(skinData);
  ChangeSkin(skinData);
  return true;
}

bool BuyBoardSkin(const TbBoardSkin* skinData) {
  if (!skinData || Owns(playerData->boards, skinData->Id)) return false;
  if (!PaySkin(skinData->GetMode, skinData->IntVal)) return false;
  GetBoardSkin(skinData);
  ChangeBoard(skinData);
  return true;
}

// Both unlock tests accept whatever they are given, null included, without reading the row.
bool CanUnlockCharaterSkin(const TbCharacterSkin*) { return true; }
bool CanUnlockBoardSkin(const TbBoardSkin*) { return true; }

bool AddItem(int itemId, int count, bool saveNow) {
  const TbItem* item = TbItemList::GetData(itemId);
  if (!item) {
    engine::LogWarning(engine::Format("Can't find item. Id:{0}", itemId));
    return false;
  }
  switch (item->Class) {
    case kItemClassCurrency:
      ChangeMoney(itemId, count, saveNow);
      // ChangeMoney returns nothing, so the result is worked out from the ids it handles, 1 to 3.
      return itemId >= 1 && itemId <= 3;
    case kItemClassConsumable: {
      // Consumable item ids use the same numbers as UpgradeItemType, so the id converts directly.
      // The check after it rejects values that are not one of the three stocked types.
      const auto type = static_cast<UpgradeItemType>(itemId);
      if (type != UpgradeItemType::Skateboard && type != UpgradeItemType::ScoreMultipy && type != UpgradeItemType::Rocket)
        return false;
      AddItem(type, count, saveNow);
      return true;
    }
    case kItemClassCharacterSkin:
      // The skin tables are looked up by the item's own id, and a missing row ends here with
      // false. The count plays no part for skins.
      if (!GetCharacterSkin(TbCharacterSkinList::GetData(itemId))) return false;
      if (saveNow) Save();
      return true;
    case kItemClassBoardSkin:
      if (!GetBoardSkin(TbBoardSkinList::GetData(itemId))) return false;
      if (saveNow) Save();
      return true;
    default:
      return false;
  }
}

// Takes and saves the price only. The content comes from a separate call to GetBoxItem, and the
// box type does not affect the payment.
bool BuyBox(bool isGold, int costNum, BoxType) {
  if (isGold) {
    if (!CheckHaveGold(costNum, true)) return false;
    ChangeGold(-costNum, true);
    return true;
  }
  if (!CheckHaveKey(costNum, true)) return false;
  ChangeKey(-costNum, true);
  return true;
}

std::optional<std::pair<int, int>> GetBoxItem(int boxType) {
  std::vector<const TbBoxRewardsConfigs*> rows;
  for (const TbBoxRewardsConfigs& row : TbBoxRewardsConfigsList::List())
    if (row.boxType == boxType) rows.push_back(&row);
  if (rows.empty()) {
    engine::LogWarning(engine::Format("Box {0} has no reward rows", boxType));
    return std::nullopt;
  }
  // Each row's share of [0, 1] as the running sum walks it; the last row takes the rest.
  std::vector<const TbBoxRewardsConfigs*> grantable;
  std::vector<float> shares;
  float before = 0.0f;
  for (size_t i = 0; i < rows.size(); ++i) {
    // With chances 0.5, 0.3 and 0.1 the shares are 0.5, 0.3 and 0.2, as the last row runs up to 1.
    // Chances that add up to more than 1 are cut at 1, so rows behind that point get a share of 0
    // and cannot be drawn.
    const float after = i + 1 == rows.size() ? 1.0f : std::min(before + std::max(rows[i]->chance, 0.0f), 1.0f);
    const float share = after - std::min(before, 1.0f);
    before += std::max(rows[i]->chance, 0.0f);
    if (share > 0.0f && BoxRowGrantable(*rows[i])) {
      grantable.push_back(rows[i]);
      shares.push_back(share);
    }
  }
  if (grantable.empty()) {
    engine::LogWarning(engine::Format("Box {0}: every reward is an owned skin or an unknown item; nothing drawn", boxType));
    return std::nullopt;
  }
  // Drawing again while an owned skin comes up is the same as drawing among the others
  // by their shares, done here with one number so the draw always ends.
  float total = 0.0f;
  for (float share : shares) total += share;
  // Scaling by the total keeps the proportions of the remaining rows. If the 0.5 row above is an
  // owned skin, the total is 0.5, and a draw of 0.8 becomes 0.4: past 0.3, below 0.5, so the third
  // row comes up.
  const float r = engine::Random::Shared().Range(0.0f, 1.0f) * total;
  float sum = 0.0f;
  // Preset to the last candidate, which covers r being equal to the sum or rounding that keeps r
  // from falling below it.
  const TbBoxRewardsConfigs* drawn = grantable.back();
  for (size_t i = 0; i < grantable.size(); ++i) {
    sum += shares[i];
    if (r < sum) {
      drawn = grantable[i];
      break;
    }
  }

  // One entry is a fixed amount. With more entries only the first and the last are used, as the
  // ends of a range.
  const std::vector<int>& amounts = drawn->AmountList;
  int amount = 0;
  if (amounts.empty()) {
    engine::LogWarning(engine::Format("Box {0}: reward row {1} has no amount", boxType, drawn->Id));
  } else if (amounts.size() == 1) {
    amount = amounts.front();
  } else {
    amount = engine::Random::Shared().Range(amounts.front(), amounts.back() + 1);
  }
  // Granted unsaved, so the item and the box achievement share the save below.
  AddItem(drawn->itemId, amount, false);
  if (boxType == static_cast<int>(BoxType::SuperSecretBox)) playerData->AddAchievementData(AchievementType::GetSuperBox, 1);
  Save();
  return std::make_pair(drawn->itemId, amount);
}

// The pointer leads into the shared configuration, so callers read the list and do not own it.
const std::vector<HighScoreReward>* GetScoreRewardConfig(MapType mapType) {
  DailyRewardsConfig& config = DailyRewardsConfig::Instance();
  switch (mapType) {
    case MapType::Normal: return &config.highScoreRewards;
    case MapType::Sewer: return &config.highScoreRewards1;
    case MapType::Roof: return &config.highScoreRewards2;
    default: return nullptr;
  }
}

void TakeHighScoreReward(int index, bool isAd, MapType mapType, std::function<void()> callback) {
  // Tiers claimed by advertisement stop here, with no grant, no flag and no callback.
  if (isAd) return;
  const std::vector<HighScoreReward>* tiers = GetScoreRewardConfig(mapType);
  if (!tiers || index < 0 || index >= static_cast<int>(tiers->size())) {
    engine::LogError(engine::Format("TakeHighScoreReward: no tier {0} on map {1}", index, static_cast<int>(mapType)));
    return;
  }
  for (const RewardItem& reward : (*tiers)[static_cast<size_t>(index)].rewards) {
    const TbItem* item = TbItemList::GetData(reward.ItemId);
    if (item && item->Class == kItemClassCharacterSkin) {
      if (AddItem(reward.ItemId, 1, true)) {
        // No null check is needed on the row: AddItem returned true, which for a skin means this
        // same lookup succeeded.
        const TbCharacterSkin* skin = TbCharacterSkinList::GetData(reward.ItemId);
        Hooks().ShowChrarcter(skin->Prefab, skin->Name);
      }
    } else if (item && item->Class == kItemClassBoardSkin) {
      if (AddItem(reward.ItemId, 1, true)) {
        const TbBoardSkin* board = TbBoardSkinList::GetData(reward.ItemId);
        // The board is shown with the selected character. If that character has no row, an empty
        // prefab name is passed instead.
        const TbCharacterSkin* wearer = TbCharacterSkinList::GetData(playerData->selectedSkin);
        Hooks().ShowBoard(wearer ? wearer->Prefab : std::string(), board->Prefab, board->Name);
      }
    } else {
      AddItem(reward.ItemId, reward.Count, false);
    }
  }
  // The tier is marked after its rewards are in the record, and the final save comes after the
  // callback, so it also covers record changes the callback makes.
  playerData->highScoreData.UpdateRewardFlag(mapType, index);
  if (callback) callback();
  Save();
}

void TakeTotalGoldReward(const HighGoldReward& reward, std::function<void()> callback) {
  if (reward.mustAd) return;
  // The flags are held in one int, so an index has to fit bits 0 to 31. The unsigned 1 keeps the
  // shift well defined at 31.
  if (reward.index < 0 || reward.index > 31) {
    engine::LogError(engine::Format("TakeTotalGoldReward: reward index {0} has no flag bit", reward.index));
    return;
  }
  const int mask = static_cast<int>(1u << static_cast<unsigned>(reward.index));
  // Index 3 gives mask 8. If that bit is already set the reward was taken, and the function leaves
  // without granting or calling back.
  if (playerData->DTG_RewardsTakeFlags & mask) return;
  for (const RewardItem& item : reward.rewards) AddItem(item.ItemId, item.Count, false);
  playerData->DTG_RewardsTakeFlags |= mask;
  // Rewards and flag are written together, before the callback runs.
  Save();
  if (callback) callback();
}

bool GetSignInReward(const TbSignInReward* tbSignInReward) {
  if (!tbSignInReward) return false;
  // A reward that cannot be granted keeps its day claimable instead of using it up.
  if (!AddItem(tbSignInReward->ItemId, tbSignInReward->Amount, true)) return false;
  // Reached only after a successful grant; the time and the day counter move together and are
  // saved as a pair.
  playerData->lastSignInTime = DateTime::Now();
  playerData->signInDay += 1;
  Save();
  return true;
}

void GetDailyAdItem(const TbDailyAdRewards* tbDailyAdRewards) {
  if (!tbDailyAdRewards) return;
  AddItem(tbDailyAdRewards->ItemId, tbDailyAdRewards->Amount, true);
  playerData->DailyAdRewardsCount += 1;
  Save();
}

const TbLuckyWheelConfigs* GetLuckyWheelRewards(bool isLuckyTime) {
  // Using up the spin is saved before the result is known, so a restart does not give it back. The
  // row is only returned here, and granting its prize is left to the caller.
  playerData->DailyLuckyTimes += 1;
  Save();
  const std::vector<TbLuckyWheelConfigs>& list = TbLuckyWheelConfigsList::List();
  if (isLuckyTime) {
    // A lucky spin skips the chances and returns the first row with amount 5, or nullptr if the
    // table has none.
    for (const TbLuckyWheelConfigs& row : list)
      if (row.amount == 5) return &row;
    return nullptr;
  }
  // DrawByChance needs at least one row, so an empty wheel has to leave before it.
  if (list.empty()) {
    engine::LogWarning("Lucky wheel: the wheel has no rows");
    return nullptr;
  }
  std::vector<const TbLuckyWheelConfigs*> rows;
  for (const TbLuckyWheelConfigs& row : list) rows.push_back(&row);
  const float r = engine::Random::Shared().Range(0.0f, 1.0f);
  return rows[DrawByChance(rows, r, [](const TbLuckyWheelConfigs& row) { return row.chance; })];
}

void GetTopRunMedalReward(const TbTopRunChamionConfigs* topRunChamionConfigs) {
  if (!topRunChamionConfigs) {
    // Without a row there is no medal or prize, but the week is still closed and saved.
    playerData->UpdateChampionWeek();
    Save();
    return;
  }
  const TbTopRunChamionConfigs& config = *topRunChamionConfigs;
  // The medal and its prize are granted and saved before anything shows, so closing the
  // game during the popups loses nothing.
  std::vector<AchievementType> medals;
  // Higher ranks also count for the medals below them: row 1 adds to four achievements, row 3 to
  // two, and rows 4 and 5 share the lowest one. Other ids earn no medal but still receive the
  // row's prize.
  switch (config.Id) {
    case 1: medals = {AchievementType::GetChampionMedal, AchievementType::GetDiamondMedal, AchievementType::GetGoldMedal, AchievementType::GetBronzeOrSilverMedal}; break;
    case 2: medals = {AchievementType::GetDiamondMedal, AchievementType::GetGoldMedal, AchievementType::GetBronzeOrSilverMedal}; break;
    case 3: medals = {AchievementType::GetGoldMedal, AchievementType::GetBronzeOrSilverMedal}; break;
    case 4:
    case 5: medals = {AchievementType::GetBronzeOrSilverMedal}; break;
    default: break;
  }
  for (AchievementType medal : medals) playerData->AddAchievementData(medal, 1);
  playerData->UpdateChampionWeek();
  AddItem(config.RewardItemId, config.Amount, false);
  Save();

  const TbItem* medal = TbItemList::GetData(config.SelfItemId);
  const TbItem* prize = TbItemList::GetData(config.RewardItemId);
  // The prize texts are built now and captured by value, because the callback may run after this
  // function has returned and its locals are gone. Missing item rows give empty texts instead of a
  // null access.
  const std::string prizeModel = prize ? prize->Model : std::string();
  const std::string prizeCaption = engine::Format("{0} {1}", config.Amount, prize ? ShownName(prize->Name) : std::string());
  Hooks().ShowGetProp(medal ? medal->Model : std::string(), medal ? ShownName(medal->Name) : std::string(),
                      [prizeModel, prizeCaption] { EconomyHooks::Current().ShowGetProp(prizeModel, prizeCaption, {}); });
}

void GetShopCollectionAdRewards() { playerData->shopData.ResetAdCount(); }

void WatchAd_AddGold() {}
void WatchAd_AddKey() {}
void WatchAd_AddBoard(std::function<void(bool)>) {}
void WatchAd_AddItem(UpgradeItemType, std::function<void(bool)>) {}

// Gives 0 while no record exists, so the multiplier can be asked for before the player data is set
// up.
int ExtraScoreMultiplyByBoardSkin() { return playerData ? playerData->ExtraScoreMultiplyByBoardSkin() : 0; }
int ExtraScoreMultiplyByCharacterSkin() { return playerData ? playerData->ExtraScoreMultiplyByCharacterSkin() : 0; }

// Reads playGameData without clearing it, so it must run once per run and before the next run
// resets the statistics. A second call would add the same gold, experience and play count again.
ScoreType SettleRun(MapType mapType, double runDistance) {
  PlayerData& record = *playerData;
  PlayGameData& run = playGameData;
  const auto truncated = [](double value) {
    // Converting a double outside the int range is undefined, so large distances stop at INT_MAX
    // and negative ones at 0.
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : value <= 0.0 ? 0 : static_cast<int>(value);
  };

  // A level below 1 would divide by zero in the next step.
  const int level = std::max(record.expData.CurrentLv, 1);
  // Whole-number division, with at least 5 per run: a score of 45000 at level 4 gives 11250 and
  // then 11, while 12000 gives 3 and is raised to 5.
  run.Exp = std::max(run.Score() / level / 1000, 5);
  // The experience is only set aside here. It raises no level until it is taken out and applied.
  record.expData.AddSaveExp(run.Exp);
  // Added straight to the record, so onGoldChange is not raised and the top bar is not refreshed
  // by the settlement.
  record.Gold += run.Gold();

  const ScoreType scoreType = record.highScoreData.UpdateHighScore(run.Score(), mapType);
  if (scoreType == ScoreType::Daily || scoreType == ScoreType::Top)
    record.UpdateEveryDayMission(MissionType::CompeletedCurrentDayHighScoreRecord, 1);
  // A Top result counts for both record missions, a Daily one only for the first.
  if (scoreType == ScoreType::Top) record.UpdateEveryDayMission(MissionType::BreakCurrentDayHighScoreRecord, 1);
  record.dailyTotalGold += run.Gold();
  record.PlayCount += 1;

  const auto& picked = run.GetItemsNums;
  // The two restraint achievements take the run's score, and only when the player kept to the
  // condition for the whole run.
  if (!run.ISJumpAndRoll()) record.UpdateAchievementData(AchievementType::NotJumpAndRoll, run.Score());
  if (run.Gold() <= 0) record.UpdateAchievementData(AchievementType::NotGetCoin, run.Score());
  record.UpdateAchievementData(AchievementType::JumpItemUseTime, run.JumpShoeTime);
  record.UpdateAchievementData(AchievementType::OneWay, run.OneWayScore());
  record.PrefactUpdateAchievementData(AchievementType::PerfactCoinCount, run.Gold());
  int powerUps = 0;
  // Pickup counts are indexed by ItemType. The sum starts at DoubleScore and runs to the end, so
  // the position of a new item type in the enum decides whether it counts as a power-up.
  for (size_t i = static_cast<size_t>(ItemType::DoubleScore); i < picked.size(); ++i) powerUps += picked[i];
  record.AddAchievementData(AchievementType::GetItem, powerUps);

  auto count = [&](ItemType type) { return picked[static_cast<size_t>(type)]; };
  record.UpdateEveryDayMission(MissionType::Jump, run.JumpCount());
  record.UpdateEveryDayMission(MissionType::Roll, run.RollCount());
  record.UpdateEveryDayMission(MissionType::Run, truncated(runDistance));
  record.UpdateEveryDayMission(MissionType::PickUpElasticShoes, count(ItemType::ElasticShoes));
  record.UpdateEveryDayMission(MissionType::PickUpPogostick, count(ItemType::Pogostick));
  record.UpdateEveryDayMission(MissionType::PickUpJetpack, count(ItemType::Jetpack));
  record.UpdateEveryDayMission(MissionType::PickUpDoubleScore, count(ItemType::DoubleScore));
  record.UpdateEveryDayMission(MissionType::PickUpCoin, count(ItemType::Coin));
  record.UpdateEveryDayMission(MissionType::GetPoint, run.Score());
  // Revivals by key, by advertisement and by board all count towards the same mission.
  record.UpdateEveryDayMission(MissionType::LifeBack, run.ReviveByKeyNum + run.ReviveByAdNum + run.BoardReviveNum);
  record.UpdateEveryDayMission(MissionType::UseBoard, run.UseBoardNum);
  record.UpdateEveryDayMission(MissionType::UseRocket, run.UseRocketNum);
  record.UpdateEveryDayMission(MissionType::UsedoubleScore, run.UseMultipleNum);

  // One save for the whole settlement, placed after the last mission so that nothing above is left
  // out.
  Save();
  return scoreType;
}

}  // namespace game::GameManager
