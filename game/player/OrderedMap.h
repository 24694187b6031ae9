// A small map that keeps its entries in the order they were added, and reads them
// from JSON in the order they stand in the file. The day's missions rely on it: the
// three rolled missions come first, the all-missions entry last. Adding an entry
// never moves the others, so references to values stay valid while the map lives.
#pragma once
#include <deque>
#include <utility>

#include "game/framework/JsonExtension.h"

namespace game {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  // The value of a key, or nullptr.
  V* Find(const K& key) {
    for (auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }

  // The value of a key; a missing key is appended with a default value.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Sets a key's value, appending it when missing.
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  // The entry at a position in insertion order.
  Entry& at(size_t index) { return entries_.at(index); }
  const Entry& at(size_t index) const { return entries_.at(index); }

  typename std::deque<Entry>::iterator begin() { return entries_.begin(); }
  typename std::deque<Entry>::iterator end() { return entries_.end(); }
  typename std::deque<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::deque<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::deque<Entry> entries_;
};

template <class K, class V>
struct JsonTraits<OrderedMap<K, V>> {
  static Json Write(const OrderedMap<K, V>& m) {
    Json j = Json::object();
    for (const auto& [k, v] : m) j[JsonKey<K>::Write(k)] = ToJson(v);
    return j;
  }
  // A map read from a file replaces the constructor's entries, in file order.
  static void Read(const Json& j, OrderedMap<K, V>& m) {
    if (j.is_null()) {
      m.clear();
      return;
    }
    if (!j.is_object()) throw JsonError("expected an object");
    OrderedMap<K, V> read;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const K key = JsonKey<K>::Read(it.key());
      try {
        FromJson(it.value(), read[key]);
      } catch (const JsonError& e) {
        throw JsonError(it.key() + ": " + e.what());
      }
    }
    m = std::move(read);
  }
};

}  // namespace game
