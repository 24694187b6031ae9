// The weekly ranking rows (head picture, frame, user id, name, score) and a local list
// of them with the player's own row, kept highest score first and stored as a JSON
// list in "toprun.rank" in the data folder.
#pragma once
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/JsonExtension.h"

namespace game {

struct TopRunData {
  int HeadId = 0;       // sprite "toprun_head_{0}", 1 to 4
  int HeadFrameId = 0;  // sprite "head_frame{0}", 1 to 5
  std::optional<std::string> UserId;  // none for rows added by name
  std::string Name;
  int Score = 0;

  TopRunData() = default;
  TopRunData(std::string name, int score) : Name(std::move(name)), Score(score) {}

  // -1 when this row ranks before the other (higher score), 1 after, 0 for equal scores.
  int CompareTo(const TopRunData& other) const { return Score > other.Score ? -1 : Score < other.Score ? 1 : 0; }
  void RandomHead();

  template <class V>
  void Fields(V& v) {
    v("HeadId", HeadId);
    v("HeadFrameId", HeadFrameId);
    v("UserId", UserId);
    v("Name", Name);
    v("Score", Score);
  }
};

class LeaderBoard {
 public:
  // The data folder followed by "/toprun.rank".
  static std::filesystem::path cacheFile();

  // A list, so that rows keep their place in memory through adds and sorts.
  std::list<TopRunData> topRunDatas;
  // The player's own row, one of topRunDatas (nullptr: none); Load drops it with the old rows.
  TopRunData* meData = nullptr;

  int meScore() const { return meData ? meData->Score : 0; }
  // Raises the own row's score and re-sorts the rows; a lower score changes nothing.
  void UpdateMeScore(int score);
  int Count() const { return static_cast<int>(topRunDatas.size()); }
  // The row of that name gets the score, or a new row is appended; no sorting.
  TopRunData& Add(const std::string& name, int score, bool randomHead);
  TopRunData& AddOfUserId(const std::string& userId, int score, bool randomHead);
  void UpdateName(const std::string& userId, const std::string& name);
  // Writes the rows; an empty list is not written.
  void Save() const;
  // Reads the rows; no file or an unreadable one (moved aside) gives an empty list.
  void Load();
  // From the last row towards the first, the first row scoring above nowScore; nullptr when none.
  const TopRunData* GetLastData(int nowScore) const;
};

}  // namespace game
