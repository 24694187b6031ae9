// Cost of saving the player record: a well-played record (every skin and board, all
// three maps, every achievement, the day's missions) turned into the save file's text,
// and the whole save with its write to a temporary file and rename.
// Target: under 2 ms for the text, that is the save without the disk flush.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/config/ConfigTables.h"
#include "game/config/DatasLoader.h"
#include "game/player/GameManager.h"

namespace {

struct StartConfig {
  int baseGold = 1000, baseKey = 100, baseSkate = 99, baseMultiple = 99, baseRocket = 99;
};

// A player who owns everything and has played on every map.
void MakeFullRecord(const std::filesystem::path& folder) {
  engine::SetStderrLogLevel(engine::LogLevel::Error);
  engine::SetDataFolder(folder);
  game::DatasLoader::LoadAllData();
  namespace GameManager = game::GameManager;
  GameManager::InitPlayerData(StartConfig());
  game::PlayerData& record = *GameManager::playerData;
  for (const auto& skin : game::TbCharacterSkinList::List())
    if (skin.Id != game::RemoteConfig::baseSkin) GameManager::GetCharacterSkin(&skin);
  for (const auto& board : game::TbBoardSkinList::List())
    if (board.Id != game::RemoteConfig::baseBoard) GameManager::GetBoardSkin(&board);
  for (auto map : {game::MapType::Normal, game::MapType::Sewer, game::MapType::Roof}) {
    GameManager::playGameData.Reset(record.ScoreMultiple());
    GameManager::playGameData.AddScore(123456);
    GameManager::playGameData.AddGold(789);
    GameManager::SettleRun(map, 54321.5);
  }
  GameManager::AddExp(25000, nullptr, true);
}

std::filesystem::path BenchFolder() {
  // A memory-backed folder when there is one, so the disk's speed is not measured.
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
  return base / ("lanerun-bench-" + std::to_string(::getpid()));
}

void BM_SaveRecordText(benchmark::State& state) {
  const auto folder = BenchFolder();
  MakeFullRecord(folder);
  const game::PlayerData& record = *game::GameManager::playerData;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = game::JsonExtension::SerializeObjectToJson(record, true);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveRecordText)->Unit(benchmark::kMillisecond);

void BM_SaveRecordToFile(benchmark::State& state) {
  const auto folder = BenchFolder();
  MakeFullRecord(folder);
  for (auto _ : state) benchmark::DoNotOptimize(game::RecordManager::SaveRecord());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveRecordToFile)->Unit(benchmark::kMillisecond);

}  // namespace
