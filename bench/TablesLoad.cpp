// Start-up cost of the configuration data: every table read and parsed from the
// content folder, then the language list and one language's string files.
// Target: under 20 ms for the whole step.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "game/localisation/LocalManager.h"

namespace {

template <class R>
game::ConfigTable<R> ConfigTableOf() {
  return game::ConfigTable<R>("Data/" + std::string(R::kName) + ".csv");
}

// Fresh tables every time, so each round reads and parses every file again.
template <class... Records>
bool LoadTables() {
  bool ok = true;
  ((ok = ConfigTableOf<Records>().LoadData().ok && ok), ...);
  return ok;
}

void BM_LoadAllTablesAndOneLanguage(benchmark::State& state) {
  using namespace game;
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    const bool tables =
        LoadTables<TbAchievementConfigs, TbBoard, TbBoardSkin, TbBoradSkillConfigs, TbBoxConfigs, TbBoxRewardsConfigs,
                   TbCharacter, TbCharacterSkillConfigs, TbCharacterSkin, TbDailyAdRewards, TbDailyRewards,
                   TbExpConfigs, TbItem, TbLuckyWheelConfigs, TbMissionConfigs, TbSignInReward,
                   TbTopRunChamionConfigs, TbUpgradeItem>();
    LocalManager::DestroyInstance();
    const bool strings = LocalManager::Instance().Init(0).ok;
    if (!tables || !strings) state.SkipWithError("content failed to load");
    benchmark::DoNotOptimize(LocalManager::Instance().languageStrings.size());
  }
  LocalManager::DestroyInstance();
}
BENCHMARK(BM_LoadAllTablesAndOneLanguage)->Unit(benchmark::kMillisecond);

}  // namespace
