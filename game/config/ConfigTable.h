// One configuration table: the rows of "Data/<record>.csv" in file order, keyed by Id.
// It loads its text once (on LoadData or on first use of Datas/List) and then keeps
// the rows for the life of the process; readers share the rows read-only.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Format.h"
#include "game/config/CSV.h"
#include "game/framework/ConfigText.h"
#include "game/framework/DataLoadResult.h"

namespace game {

// The read-only map Id -> row of a loaded table. Iterating it walks the rows in file
// order, never in the order of the keys.
template <class R>
class RecordIndex {
 public:
  // The row with this Id, or nullptr.
  const R* Find(int id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &rows_[it->second];
  }
  bool Contains(int id) const { return byId_.contains(id); }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  typename std::vector<R>::const_iterator begin() const { return rows_.begin(); }
  typename std::vector<R>::const_iterator end() const { return rows_.end(); }

 private:
  template <class>
  friend class ConfigTable;
  std::vector<R> rows_;
  std::unordered_map<int, size_t> byId_;
};

template <class R>
class ConfigTable {
 public:
  explicit ConfigTable(std::string key) : key_(std::move(key)) {}

  const std::string& Key() const { return key_; }

  // Reads the table's text and keys it. A missing text, a text without a header line
  // or a repeated Id fails (logged with the file and line) and leaves the table as it
  // was. A loaded table is never read again: readers keep pointers to its rows (cached
  // skin lists among them), so rows keep their addresses for the life of the process.
  DataLoadResult LoadData() {
    if (loaded_) return DataLoadResult::Ok();
    const std::optional<std::string> text = LoadConfigText(key_);
    if (!text) return DataLoadResult::Fail(key_, 0, "the table's text asset is missing");
    return LoadFromText(*text);
  }

  // Keys the rows of this text in place of any rows the table had, so references to
  // earlier rows end with it. LoadData calls it once; tests call it for fixture rows.
  DataLoadResult LoadFromText(std::string_view text) {
    std::vector<int> lines;
    std::optional<std::vector<R>> records = CSV::Parse<R>(text, 0, &lines);
    if (!records) return DataLoadResult::Fail(key_, 1, "the table has no header line");
    RecordIndex<R> index;
    index.byId_.reserve(records->size());
    for (size_t i = 0; i < records->size(); ++i) {
      const auto [it, added] = index.byId_.emplace((*records)[i].Id, i);
      if (!added)
        return DataLoadResult::Fail(key_, lines[i], engine::Format("duplicate Id {0} (first on line {1})",
                                                                   (*records)[i].Id, lines[it->second]));
      (*records)[i].INDEX = static_cast<int>(i);
    }
    index.rows_ = std::move(*records);
    index_ = std::move(index);
    loaded_ = true;
    return DataLoadResult::Ok();
  }

  // The rows by Id; loads the table when it was never loaded. A table that cannot
  // load reads as empty from then on (its error was logged once).
  const RecordIndex<R>& Datas() {
    if (!index_ && !LoadData().ok) index_.emplace();
    return *index_;
  }

  // The rows in file order; the same list on every call.
  const std::vector<R>& List() { return Datas().rows_; }

  // The row with this Id, or nullptr; looks only at what is loaded and never loads.
  const R* GetData(int id) const { return index_ ? index_->Find(id) : nullptr; }

  bool IsLoaded() const { return index_.has_value(); }

  // Forgets the rows, as at process start, so that tests can start a table afresh;
  // the game never unloads a table.
  void Unload() {
    index_.reset();
    loaded_ = false;
  }

  // The rows for the name-localising operations, the only writers after loading.
  std::vector<R>& MutableList() {
    Datas();
    return index_->rows_;
  }

 private:
  std::string key_;
  std::optional<RecordIndex<R>> index_;
  bool loaded_ = false;  // rows were read; a table that failed to load reads as empty but is not loaded
};

// The one table of record R, reached statically as `TbItemList::Datas()` and alike.
template <class R>
class StaticConfigTable {
 public:
  using Record = R;

  static ConfigTable<R>& Table() {
    static ConfigTable<R> table("Data/" + std::string(R::kName) + ".csv");
    return table;
  }
  static DataLoadResult LoadData() { return Table().LoadData(); }
  static const RecordIndex<R>& Datas() { return Table().Datas(); }
  static const std::vector<R>& List() { return Table().List(); }
  static const R* GetData(int id) { return Table().GetData(id); }
};

}  // namespace game
