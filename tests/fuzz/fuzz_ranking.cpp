// The cached ranking file: load, save, load again to the same value.
#include "tests/fuzz/FuzzSupport.h"
#include "game/player/LeaderBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  fuzz::CheckRoundTrip<std::vector<game::TopRunData>>(fuzz::Text(data, size));
  return 0;
}
