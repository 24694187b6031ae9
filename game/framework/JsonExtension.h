// The one set of JSON conventions every record file of the game follows, and
// the conversions between records and JSON text.
//
// A record lists its members once, for reading and writing alike:
//   struct GameSettings {
//     int LanIndex = 0;
//     template <class V> void Fields(V& v) { v("LanIndex", LanIndex); }
//   };
// Members are written in that order; on reading, missing members keep the
// constructor's value and unknown members are skipped. A member held through
// std::shared_ptr<Base> whose object is of a derived class is written with a
// leading "$type" member naming that class; on reading, "$type" creates only a
// class registered for that base (JsonTypes::Register), anything else is an error.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/JsonLib.h"

namespace game {

using Json = nlohmann::ordered_json;

// Thrown for JSON that does not fit the record; callers of the file operations get false instead.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Maps keyed by an enumeration write its value names (engine::EnumNames).
using engine::EnumFromName;
using engine::EnumNames;
using engine::EnumToName;

class JsonWriter;
class JsonReader;

// A record with polymorphic subclasses derives from this and overrides both.
class JsonPolymorphic {
 public:
  virtual ~JsonPolymorphic() = default;
  virtual void JsonFields(JsonWriter& writer) = 0;
  virtual void JsonFields(JsonReader& reader) = 0;
};

template <class T>
concept HasFields = requires(T& t, JsonWriter& w) { t.Fields(w); };

template <class T>
struct JsonTraits;

template <class T>
Json ToJson(const T& value) {
  return JsonTraits<T>::Write(value);
}
template <class T>
void FromJson(const Json& json, T& value) {
  JsonTraits<T>::Read(json, value);
}

class JsonWriter {
 public:
  explicit JsonWriter(Json& out) : out_(out) {}
  template <class M>
  void operator()(const char* name, M& member) {
    out_[name] = ToJson(member);
  }
  // A value that is written but never read back (a computed property).
  template <class M>
  void ReadOnly(const char* name, const M& value) {
    out_[name] = ToJson(value);
  }

 private:
  Json& out_;
};

class JsonReader {
 public:
  explicit JsonReader(const Json& in) : in_(in) {}
  template <class M>
  void operator()(const char* name, M& member) {
    auto it = in_.find(name);
    if (it == in_.end()) return;
    try {
      FromJson(*it, member);
    } catch (const JsonError& e) {
      throw JsonError(std::string(name) + ": " + e.what());
    }
  }
  template <class M>
  void ReadOnly(const char*, const M&) {}
  const Json& json() const { return in_; }

 private:
  const Json& in_;
};

// The whitelist of classes a "$type" tag may create.
class JsonTypes {
 public:
  template <class Derived, class Base>
  static void Register(const std::string& typeName) {
    Entry entry{typeName, std::type_index(typeid(Base)), [] { return std::static_pointer_cast<JsonPolymorphic>(std::make_shared<Derived>()); }};
    ByName()[typeName] = entry;
    ByType()[std::type_index(typeid(Derived))] = typeName;
  }
  // The tag of a registered class, or nothing.
  static const std::string* NameOf(const std::type_info& type);
  // A new object for the tag when it names a class registered for `base`; nothing otherwise.
  static std::shared_ptr<JsonPolymorphic> Create(const std::string& typeName, const std::type_info& base);

 private:
  struct Entry {
    std::string name;
    std::type_index base = std::type_index(typeid(void));
    std::function<std::shared_ptr<JsonPolymorphic>()> make;
  };
  static std::unordered_map<std::string, Entry>& ByName();
  static std::unordered_map<std::type_index, std::string>& ByType();
};

// Scalars.

template <>
struct JsonTraits<bool> {
  static Json Write(bool v) { return v; }
  static void Read(const Json& j, bool& v) {
    if (!j.is_boolean()) throw JsonError("expected true or false");
    v = j.get<bool>();
  }
};

// A number that does not fit its field makes the file unreadable rather than load as another value.
template <class T>
T JsonToInteger(const Json& j) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (std::in_range<T>(u)) return static_cast<T>(u);
  } else if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (std::in_range<T>(i)) return static_cast<T>(i);
  } else if (j.is_number_float()) {
    // Checked before the cast: a double beyond the target's range has no integer value to cast to.
    const double d = j.get<double>();
    if (d != std::trunc(d)) throw JsonError("expected an integer");
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && std::in_range<T>(static_cast<int64_t>(d)))
      return static_cast<T>(static_cast<int64_t>(d));
  } else {
    throw JsonError("expected an integer");
  }
  throw JsonError(j.dump() + " is out of range");
}

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct JsonTraits<T> {
  static Json Write(T v) { return v; }
  static void Read(const Json& j, T& v) { v = JsonToInteger<T>(j); }
};

template <class T>
  requires std::is_floating_point_v<T>
struct JsonTraits<T> {
  static Json Write(T v) { return v; }
  static void Read(const Json& j, T& v) {
    if (!j.is_number()) throw JsonError("expected a number");
    // Beyond the field's range it would save as null, which no longer loads.
    const double d = j.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) throw JsonError(j.dump() + " is out of range");
    v = static_cast<T>(d);
  }
};

template <class E>
  requires std::is_enum_v<E>
struct JsonTraits<E> {
  static Json Write(E v) { return static_cast<std::underlying_type_t<E>>(v); }
  static void Read(const Json& j, E& v) {
    if (!j.is_number_integer()) throw JsonError("expected an enumeration value");
    v = static_cast<E>(JsonToInteger<std::underlying_type_t<E>>(j));
  }
};

template <>
struct JsonTraits<std::string> {
  static Json Write(const std::string& v) { return v; }
  static void Read(const Json& j, std::string& v) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_string()) throw JsonError("expected a text");
    v = j.get<std::string>();
  }
};

// Containers.

template <class T>
struct JsonTraits<std::vector<T>> {
  static Json Write(const std::vector<T>& v) {
    Json j = Json::array();
    for (const T& item : v) j.push_back(ToJson(item));
    return j;
  }
  // A list read from a file replaces what the constructor put in, so a
  // default entry is never doubled by every load.
  static void Read(const Json& j, std::vector<T>& v) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) throw JsonError("expected a list");
    std::vector<T> items;
    items.reserve(j.size());
    for (const Json& item : j) {
      T value{};
      FromJson(item, value);
      items.push_back(std::move(value));
    }
    v = std::move(items);
  }
};

template <class T, size_t N>
struct JsonTraits<std::array<T, N>> {
  static Json Write(const std::array<T, N>& v) {
    Json j = Json::array();
    for (const T& item : v) j.push_back(ToJson(item));
    return j;
  }
  static void Read(const Json& j, std::array<T, N>& v) {
    if (!j.is_array()) throw JsonError("expected a list");
    v = {};
    for (size_t i = 0; i < N && i < j.size(); ++i) FromJson(j[i], v[i]);
  }
};

template <class K>
struct JsonKey;
template <>
struct JsonKey<std::string> {
  static std::string Write(const std::string& k) { return k; }
  static std::string Read(const std::string& s) { return s; }
};
template <class K>
  requires(std::is_integral_v<K>)
struct JsonKey<K> {
  static std::string Write(K k) { return std::to_string(k); }
  static K Read(const std::string& s) {
    size_t used = 0;
    long long v = 0;
    try {
      v = std::stoll(s, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != s.size() || s.empty()) throw JsonError("'" + s + "' is not a number key");
    if (!std::in_range<K>(v)) throw JsonError("key '" + s + "' is out of range");
    return static_cast<K>(v);
  }
};
template <class K>
  requires(std::is_enum_v<K>)
struct JsonKey<K> {
  static std::string Write(K k) {
    const char* name = EnumToName(k);
    return name ? name : std::to_string(static_cast<long long>(k));
  }
  static K Read(const std::string& s) {
    if (auto v = EnumFromName<K>(s)) return *v;
    throw JsonError("'" + s + "' is not a known name");
  }
};

template <class K, class V>
struct JsonTraits<std::map<K, V>> {
  static Json Write(const std::map<K, V>& m) {
    Json j = Json::object();
    for (const auto& [k, v] : m) j[JsonKey<K>::Write(k)] = ToJson(v);
    return j;
  }
  // Entries are set by key, over what the constructor created.
  static void Read(const Json& j, std::map<K, V>& m) {
    if (j.is_null()) return;
    if (!j.is_object()) throw JsonError("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) FromJson(it.value(), m[JsonKey<K>::Read(it.key())]);
  }
};

template <class T>
struct JsonTraits<std::optional<T>> {
  static Json Write(const std::optional<T>& v) { return v ? ToJson(*v) : Json(nullptr); }
  static void Read(const Json& j, std::optional<T>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    T value{};
    FromJson(j, value);
    v = std::move(value);
  }
};

// Records.

template <class T>
  requires HasFields<T>
struct JsonTraits<T> {
  static Json Write(const T& v) {
    Json j = Json::object();
    JsonWriter writer(j);
    const_cast<T&>(v).Fields(writer);
    return j;
  }
  static void Read(const Json& j, T& v) {
    if (!j.is_object()) throw JsonError("expected an object");
    JsonReader reader(j);
    v.Fields(reader);
  }
};

template <class T>
  requires std::is_base_of_v<JsonPolymorphic, T>
struct JsonTraits<std::shared_ptr<T>> {
  static Json Write(const std::shared_ptr<T>& p) {
    if (!p) return nullptr;
    Json j = Json::object();
    if (typeid(*p) != typeid(T)) {
      const std::string* name = JsonTypes::NameOf(typeid(*p));
      if (!name) throw JsonError("a class without a registered type tag cannot be written");
      j["$type"] = *name;
    }
    JsonWriter writer(j);
    p->JsonFields(writer);
    return j;
  }
  static void Read(const Json& j, std::shared_ptr<T>& p) {
    if (j.is_null()) {
      p.reset();
      return;
    }
    if (!j.is_object()) throw JsonError("expected an object");
    std::shared_ptr<T> made;
    if (auto tag = j.find("$type"); tag != j.end()) {
      if (!tag->is_string()) throw JsonError("\"$type\" must be a text");
      made = std::dynamic_pointer_cast<T>(JsonTypes::Create(tag->get<std::string>(), typeid(T)));
      if (!made) throw JsonError("type tag '" + tag->get<std::string>() + "' is not allowed here");
    } else {
      if constexpr (std::is_abstract_v<T>) {
        throw JsonError("missing \"$type\"");
      } else {
        made = std::make_shared<T>();
      }
    }
    JsonReader reader(j);
    made->JsonFields(reader);
    p = std::move(made);
  }
};

class JsonExtension {
 public:
  // Writes a record as JSON text, indented (two blanks) or compact.
  template <class T>
  static std::string SerializeObjectToJson(const T& obj, bool indented) {
    const Json j = ToJson(obj);
    return j.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
  }

  // Reads a record from JSON text; nothing for an empty text or the JSON null.
  // Malformed JSON or JSON that does not fit the record throws JsonError.
  template <class T>
  static std::optional<T> DeserializeObjectFromJson(const std::string& text) {
    Json j = Parse(text);
    if (j.is_null()) return std::nullopt;
    T value{};
    FromJson(j, value);
    return value;
  }

  static Json Parse(const std::string& text);
};

}  // namespace game
