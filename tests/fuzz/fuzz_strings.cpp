// String files and the language list over arbitrary text.
#include "tests/fuzz/FuzzSupport.h"
#include "game/localisation/CSVUtil.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalStringTable.h"

// The splitter and the language readers only have to survive the text. The string table must also
// keep a rule: every key it lists can be looked up again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::QuietLog quiet;
  const std::string text = fuzz::Text(data, size);
  std::vector<game::CsvSplitError> errors;
  game::CSVUtil::SplitCSV(text, &errors);
  game::LocalStringTable table;
  table.LoadFromText(text);
  for (const auto& [key, value] : table.Entries())
    if (!table.Find(key)) fuzz::Fail("an added key is not found: " + key, text);
  game::LanguageList languages;
  languages.LoadFromText(text);
  game::LanguageListEx::LoadFromText(text);
  return 0;
}
