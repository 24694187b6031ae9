// The table reader over arbitrary text, into records with every kind of cell.
#include "tests/fuzz/FuzzSupport.h"
#include "game/config/ConfigRecords.h"

// Converted values are thrown away: the run fails only if a reader crashes or lets an exception
// out, so rejected text is a normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  const std::string text = fuzz::Text(data, size);
  game::CSV::Parse<game::TbBoardSkin>(text, 0);
  game::CSV::Parse<game::TbAchievementConfigs>(text, 0);
  std::vector<int> lines;
  game::CSV::Parse<game::TbItem>(text, 1, &lines);
  // Splits the same text by hand as well, so each cell reaches all six conversions whatever column
  // it stands in.
  for (std::string_view line : game::csv::SplitLines(text)) {
    std::vector<std::string> cells;
    game::csv::SplitCells(line, cells);
    for (const std::string& cell : cells) {
      // This is a view, so it must not outlive the cell it was cut from.
      const std::string_view trimmed = game::csv::Trim(cell);
      std::string s;
      bool b;
      int i;
      float f;
      glm::vec4 c;
      std::vector<int> list;
      game::csv::ConvertCell(trimmed, s);
      game::csv::ConvertCell(trimmed, b);
      game::csv::ConvertCell(trimmed, i);
      game::csv::ConvertCell(trimmed, f);
      game::csv::ConvertCell(trimmed, c);
      game::csv::ConvertCell(trimmed, list);
    }
  }
  return 0;
}
