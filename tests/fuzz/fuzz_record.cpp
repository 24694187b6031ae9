// The player's record file: load, save, load again to the same value.
#include "tests/fuzz/FuzzSupport.h"
#include "game/player/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  fuzz::CheckRoundTrip<game::PlayerData>(fuzz::Text(data, size));
  return 0;
}
