// Loads the seventeen configuration tables that start-up needs, once, in a fixed
// order (TbDailyRewards, which nothing reads, loads only on first use).
#pragma once
#include "game/framework/DataLoadResult.h"

namespace game {

class DatasLoader {
 public:
  // Set by the first LoadAllData, even when it fails, so start-up never loads twice.
  static inline bool loaded = false;

  // Loads the tables in order and stops at the first that fails, whose error it
  // returns for the loading screen; later calls return the first call's result.
  static DataLoadResult LoadAllData();

 private:
  static inline DataLoadResult result_;
};

}  // namespace game
