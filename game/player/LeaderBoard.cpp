/*
 * Rows live in a linked list and meData points into it, so rows may be appended or reordered
 * without losing the player's own row. The add methods overwrite or append without sorting;
 * raising the own score is what restores the order.
 */
#include "game/player/LeaderBoard.h"

#include <iterator>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "game/framework/RecordJson.h"
#include "game/player/SaveFile.h"

namespace game {

void TopRunData::RandomHead() {
  HeadId = engine::Random::Shared().Range(1, 5);
  HeadFrameId = engine::Random::Shared().Range(1, 6);
}

std::filesystem::path LeaderBoard::cacheFile() { return engine::DataFolder() / "toprun.rank"; }

void LeaderBoard::UpdateMeScore(int score) {
  // Without an own row there is nothing to raise, and an equal score skips the sort as well.
  if (!meData || score <= meData->Score) return;
  meData->Score = score;
  // A list sort relinks nodes instead of moving rows, so meData stays valid. It is also stable: a
  // row raised to a tie stays behind the equal row that stood before it.
  topRunDatas.sort([](const TopRunData& a, const TopRunData& b) { return a.CompareTo(b) < 0; });
}

TopRunData& LeaderBoard::Add(const std::string& name, int score, bool randomHead) {
  for (TopRunData& row : topRunDatas)
    if (row.Name == name) {
      row.Score = score;
      return row;
    }
  TopRunData& row = topRunDatas.emplace_back(name, score);
  if (randomHead) row.RandomHead();
  return row;
}

TopRunData& LeaderBoard::AddOfUserId(const std::string& userId, int score, bool randomHead) {
  // A row without a user id never equals a given id, so rows added by name are passed over.
  for (TopRunData& row : topRunDatas)
    if (row.UserId == userId) {
      row.Score = score;
      return row;
    }
  TopRunData& row = topRunDatas.emplace_back(std::string(), score);
  row.UserId = userId;
  if (randomHead) row.RandomHead();
  return row;
}

void LeaderBoard::UpdateName(const std::string& userId, const std::string& name) {
  for (TopRunData& row : topRunDatas)
    if (row.UserId == userId) {
      row.Name = name;
      return;
    }
}

void LeaderBoard::Save() const {
  if (!topRunDatas.empty()) RecordJson::Save(std::vector<TopRunData>(topRunDatas.begin(), topRunDatas.end()), cacheFile());
}

void LeaderBoard::Load() {
  std::optional<std::vector<TopRunData>> rows;
  // Cleared together with the rows it points into; the caller has to set it again after loading.
  meData = nullptr;
  topRunDatas.clear();
  if (ReadSaveFile(cacheFile(), rows)) topRunDatas.assign(std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
}

const TopRunData* LeaderBoard::GetLastData(int nowScore) const {
  // With scores 300, 200, 100 and nowScore 150 this returns the 200 row, the nearest one above,
  // provided the rows are sorted.
  for (auto it = topRunDatas.rbegin(); it != topRunDatas.rend(); ++it)
    if (it->Score > nowScore) return &*it;
  return nullptr;
}

}  // namespace game
