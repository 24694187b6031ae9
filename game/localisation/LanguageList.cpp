/*
 * Parses the language list into one record per language. Both loaders cut the text with SplitList
 * and let CheckNames reject a line of fewer than two cells before they store a language.
 * LanguageList clears itself first, so a failure leaves it empty, while LanguageListEx builds
 * local containers and moves them into its static state only at the end. Datas and List fill that
 * state on first use through EnsureLoaded, and GetData reads whatever is there.
 */
#include "game/localisation/LanguageList.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/ConfigText.h"

namespace game {
namespace {

// One non-empty line; its number also counts the empty lines skipped before it, so messages point
// at the real line of the text.
struct ListLine {
  int line = 0;
  std::vector<std::string> cells;
};

// Lines end at CR LF, LF or CR (files saved on any system read alike); empty lines
// are skipped and every comma cuts a cell, without quoting or trimming.
std::vector<ListLine> SplitList(std::string_view text) {
  std::vector<ListLine> lines;
  int number = 1;
  size_t start = 0;
  // A text ending in a line break leaves start equal to the size; that last pass sees an empty
  // line, skips it and stops at the break below.
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty()) {
      ListLine out{number, {}};
      size_t cellStart = 0;
      while (true) {
        const size_t comma = line.find(',', cellStart);
        // The cell is added before the test for the end, so a trailing comma yields an empty last
        // cell: "k,A," gives "k", "A" and "".
        out.cells.emplace_back(line.substr(cellStart, comma == std::string_view::npos ? line.npos : comma - cellStart));
        if (comma == std::string_view::npos) break;
        cellStart = comma + 1;
      }
      lines.push_back(std::move(out));
    }
    if (end == text.size()) break;
    // text[end] exists here because the end of the text has already left the loop. CR LF is
    // stepped over as one break, otherwise the number would rise twice for one line.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    ++number;
  }
  return lines;
}

DataLoadResult CheckNames(const std::vector<ListLine>& lines) {
  for (const ListLine& line : lines)
    if (line.cells.size() < 2)
      return DataLoadResult::Fail(std::string(LanguageListEx::kFile), line.line,
                                  "a language line needs its key and names separated by commas");
  return DataLoadResult::Ok();
}

}  // namespace

DataLoadResult LanguageList::LoadFromText(std::string_view text) {
  KeyList.clear();
  NameList.clear();
  const std::vector<ListLine> lines = SplitList(text);
  if (DataLoadResult result = CheckNames(lines); !result.ok) return result;
  for (const ListLine& line : lines) {
    KeyList.push_back(line.cells[0]);
    NameList.push_back(line.cells[1]);
  }
  return DataLoadResult::Ok();
}

DataLoadResult LanguageListEx::LoadData() {
  const std::optional<std::string> text = LoadConfigText(std::string(kFile));
  if (!text) return DataLoadResult::Fail(std::string(kFile), 0, "the language list's text asset is missing");
  return LoadFromText(*text);
}

DataLoadResult LanguageListEx::LoadFromText(std::string_view text) {
  const std::vector<ListLine> lines = SplitList(text);
  if (DataLoadResult result = CheckNames(lines); !result.ok) return result;
  std::vector<Language> list;
  std::unordered_map<std::string, Language> datas;
  std::unordered_map<std::string, int> firstLine;
  for (const ListLine& line : lines) {
    Language language{static_cast<int>(list.size()), line.cells[0], {line.cells.begin() + 1, line.cells.end()}};
    if (const auto it = firstLine.find(language.Key); it != firstLine.end())
      return DataLoadResult::Fail(std::string(kFile), line.line,
                                  engine::Format("duplicate language key {0} (first on line {1})", language.Key,
                                                 it->second));
    firstLine.emplace(language.Key, line.line);
    // The map copies the record before the list takes it by move; the other order would copy a
    // record already emptied of its key.
    datas.emplace(language.Key, language);
    list.push_back(std::move(language));
  }
  // Each line added exactly one language, so list[i] was read from lines[i]. A wrong number of
  // names is only warned about, since GetLanName checks the bounds of the row it reads.
  for (size_t i = 0; i < lines.size(); ++i)
    if (list[i].Names.size() != list.size())
      engine::LogWarning(engine::Format("Language list line {0}: {1} names for {2} languages", lines[i].line,
                                        list[i].Names.size(), list.size()));
  // Every failure has returned by now, so the old languages survive a bad text. Success destroys
  // the old records, and pointers got from GetData earlier must not be used afterwards.
  list_ = std::move(list);
  datas_ = std::move(datas);
  loaded_ = true;
  return DataLoadResult::Ok();
}

// A list that cannot load reads as empty from then on (its error was logged once).
void LanguageListEx::EnsureLoaded() {
  if (loaded_) return;
  LoadData();
  // Set after a failure too, so later calls don't read the file again; a later successful
  // LoadFromText still replaces the empty list.
  loaded_ = true;
}

const std::unordered_map<std::string, Language>& LanguageListEx::Datas() {
  EnsureLoaded();
  return datas_;
}

const std::vector<Language>& LanguageListEx::List() {
  EnsureLoaded();
  return list_;
}

const Language* LanguageListEx::GetData(const std::string& key) {
  const auto it = datas_.find(key);
  return it == datas_.end() ? nullptr : &it->second;
}

std::string LanguageListEx::GetLanName(int lanIndex) { return GetLanName(lanIndex, lanIndex); }

std::string LanguageListEx::GetLanName(int lanIndex, int nowIndex) {
  const std::vector<Language>& list = List();
  if (lanIndex >= 0 && static_cast<size_t>(lanIndex) < list.size() && nowIndex >= 0 &&
      static_cast<size_t>(nowIndex) < list[lanIndex].Names.size())
    return list[lanIndex].Names[nowIndex];
  engine::LogWarning(engine::Format("No language name for language {0} in language {1}", lanIndex, nowIndex));
  return {};
}

}  // namespace game
