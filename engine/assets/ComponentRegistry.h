// The component field registry: the one way content reaches components.
// Each module registers its component classes, with their type names and fields, in
// its one registration function (RegisterPhysicsContent, RegisterFrameworkContent, ...),
// which the composition root calls at start-up:
//
//   RegisterComponent<Spinner>(registry, "Spinner", [](FieldTable<Spinner>& f) {
//     f.Field("speed", &Spinner::speed);
//     f.Field("target", &Spinner::target);   // Handle<Node>: a path in the same tree
//   });
//
// Field kinds: bool, integers, floats, strings, enumerations by name (EnumNames),
// glm vectors and quaternions (Euler degrees), colours ("#RRGGBB[AA]" or [r,g,b,a]),
// lists of any of these, registered structs (RegisterStruct), asset references
// (AssetRef<T>: a key or stable id, loaded through the store), and references to
// nodes or components of the same tree (Handle<Node>, Handle<C>: a path from the
// tree's root, "" for the root). Other types specialize FieldConverter<T>.
// Errors name the file and the node path; unknown types and fields are errors.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/JsonLib.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"

namespace engine {

using Json = nlohmann::ordered_json;
class AssetStore;

// What a converter may need while a tree is being read.
class FieldContext {
 public:
  FieldContext(std::string file, AssetStore* store) : file_(std::move(file)), store_(store) {}

  const std::string& file() const { return file_; }
  AssetStore* store() const { return store_; }
  std::string nodePath;   // of the node being read, for messages
  std::string fieldPath;  // of the field being read

  // A reference to resolve once the whole tree exists; returns an error text or "".
  void Defer(std::function<std::string(Node& root)> fixup) { deferred_.push_back(std::move(fixup)); }
  // Runs the deferred references; false when any failed (errors appended).
  bool ResolveDeferred(Node& root, std::vector<std::string>& errors);

  std::string Where() const { return file_ + ": node '" + nodePath + "', field '" + fieldPath + "'"; }

 private:
  std::string file_;
  AssetStore* store_;
  std::vector<std::function<std::string(Node& root)>> deferred_;
};

// Reads a field from JSON; returns false and sets `error` on a value it cannot take.
// The primary template reads registered structs (RegisterStruct); every other kind
// has a specialization below.
template <class T, class Enable = void>
struct FieldConverter;

template <class T>
class FieldTable;
template <class T>
struct StructFields {
  static inline std::unique_ptr<FieldTable<T>> table;
};

template <class T>
bool ReadField(const Json& j, T& out, FieldContext& ctx, std::string& error) {
  return FieldConverter<T>::Read(j, out, ctx, error);
}

template <>
struct FieldConverter<bool> {
  static bool Read(const Json& j, bool& out, FieldContext&, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
  }
};

template <class T>
struct FieldConverter<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, FieldContext&, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer() && !j.is_number_unsigned()) return error = "expected an integer", false;
      // A value beyond the field would be read as another number.
      if (j.is_number_unsigned() ? !std::in_range<T>(j.get<uint64_t>()) : !std::in_range<T>(j.get<int64_t>()))
        return error = j.dump() + " is out of range", false;
    } else {
      if (!(std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max())))
        return error = j.dump() + " is out of range", false;
    }
    out = static_cast<T>(j.get<std::conditional_t<std::is_integral_v<T>, int64_t, double>>());
    return true;
  }
};

template <>
struct FieldConverter<std::string> {
  static bool Read(const Json& j, std::string& out, FieldContext&, std::string& error) {
    if (!j.is_string()) return error = "expected a text", false;
    out = j.get<std::string>();
    return true;
  }
};

template <class E>
struct FieldConverter<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& out, FieldContext&, std::string& error) {
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        if (auto v = EnumFromName<E>(j.get<std::string>())) {
          out = *v;
          return true;
        }
        return error = "unknown name '" + j.get<std::string>() + "'", false;
      }
    }
    if (!j.is_number_integer()) return error = "expected an enumeration name or value", false;
    using U = std::underlying_type_t<E>;
    if (j.is_number_unsigned() ? !std::in_range<U>(j.get<uint64_t>()) : !std::in_range<U>(j.get<int64_t>()))
      return error = j.dump() + " is out of range", false;
    out = static_cast<E>(j.get<int64_t>());
    return true;
  }
};

template <int N>
bool ReadFloats(const Json& j, float* out, std::string& error) {
  if (!j.is_array() || j.size() != N) return error = "expected " + std::to_string(N) + " numbers", false;
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return error = "expected numbers", false;
    if (!(std::fabs(j[i].get<double>()) <= std::numeric_limits<float>::max())) return error = j[i].dump() + " is out of range", false;
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

template <>
struct FieldConverter<glm::vec2> {
  static bool Read(const Json& j, glm::vec2& out, FieldContext&, std::string& e) { return ReadFloats<2>(j, &out.x, e); }
};
template <>
struct FieldConverter<glm::vec3> {
  static bool Read(const Json& j, glm::vec3& out, FieldContext&, std::string& e) { return ReadFloats<3>(j, &out.x, e); }
};
// vec4 doubles as a colour: [r,g,b,a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldConverter<glm::vec4> {
  static bool Read(const Json& j, glm::vec4& out, FieldContext&, std::string& e);
};
template <>
struct FieldConverter<glm::quat> {
  static bool Read(const Json& j, glm::quat& out, FieldContext&, std::string& e) {
    glm::vec3 euler;
    if (!ReadFloats<3>(j, &euler.x, e)) return false;
    out = QuatFromEuler(euler);
    return true;
  }
};

template <class T>
struct FieldConverter<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, FieldContext& ctx, std::string& error) {
    if (!j.is_array()) return error = "expected a list", false;
    out.clear();
    out.resize(j.size());  // sized first so deferred references keep stable addresses
    for (size_t i = 0; i < j.size(); ++i)
      if (!ReadField(j[i], out[i], ctx, error)) return error = "[" + std::to_string(i) + "] " + error, false;
    return true;
  }
};

AssetPtr LoadAssetForField(const std::string& key, FieldContext& ctx, std::string& error);

template <class T>
struct FieldConverter<AssetRef<T>> {
  static bool Read(const Json& j, AssetRef<T>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_string()) return error = "expected an asset key", false;
    out.key = j.get<std::string>();
    AssetPtr asset = LoadAssetForField(out.key, ctx, error);
    if (!asset) return false;
    out.asset = std::dynamic_pointer_cast<T>(asset);
    if (!out.asset) return error = "asset '" + out.key + "' is not of the expected kind", false;
    return true;
  }
};

// Node and component references by path from the root of the tree being read.
Node* FindInTree(Node& root, const std::string& path);

template <class T>
struct FieldConverter<Handle<T>> {
  static bool Read(const Json& j, Handle<T>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_string()) return error = "expected a path in this tree", false;
    const std::string path = j.get<std::string>();
    const std::string where = ctx.Where();
    Handle<T>* target = &out;
    ctx.Defer([target, path, where](Node& root) -> std::string {
      Node* node = FindInTree(root, path);
      if (!node) return where + ": no node at path '" + path + "'";
      if constexpr (std::is_same_v<T, Node>) {
        *target = Handle<Node>(node);
      } else {
        T* component = node->GetComponent<T>();
        if (!component) return where + ": node '" + path + "' has no such component";
        *target = Handle<T>(component);
      }
      return {};
    });
    return true;
  }
};

// Copies of live trees (Instantiate): how a field's value reaches the copy.
// Every kind is copied by value, except references into the tree being copied,
// which point at the copies, and registered structs, whose fields are copied one by one.
class CopyContext {
 public:
  // Records that `copy` stands for `source` in the new tree.
  void Map(const Object& source, Object& copy) { copies_[Key(source.id())] = &copy; }
  // The copy of a source object, or nullptr when the object is outside the copied tree.
  Object* CopyOf(ObjectId source) const {
    auto it = copies_.find(Key(source));
    return it == copies_.end() ? nullptr : it->second;
  }

 private:
  static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, Object*> copies_;
};

template <class T, class Enable = void>
struct FieldCopier {
  static void Copy(const T& from, T& to, const CopyContext& ctx);
};

template <class T>
void CopyField(const T& from, T& to, const CopyContext& ctx) {
  FieldCopier<T>::Copy(from, to, ctx);
}

template <class T>
struct FieldCopier<Handle<T>> {
  static void Copy(const Handle<T>& from, Handle<T>& to, const CopyContext& ctx) {
    Object* copy = ctx.CopyOf(from.id());
    to = copy ? Handle<T>(static_cast<T*>(copy)) : from;
  }
};

template <class T>
struct FieldCopier<std::vector<T>> {
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& ctx) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], ctx);
  }
};

// Field tables.

namespace detail {

// One field: the reader instantiated for its member type, and the member pointer or
// setter it reads into, kept as bytes so the table itself is the same for every class.
struct FieldSlot {
  using Reader = bool (*)(void* object, const FieldSlot& slot, const Json& j, FieldContext& ctx, std::string& error);
  Reader read = nullptr;
  alignas(std::max_align_t) unsigned char target[2 * sizeof(void*)];
};
using FieldSlots = std::unordered_map<std::string, FieldSlot>;

// Reads every member of `j` into `object`; unknown members are errors. With
// `componentKeys`, "type" and "enabled" are left to the tree reader.
bool ReadFields(const FieldSlots& slots, void* object, const Json& j, FieldContext& ctx, std::string& error,
                bool componentKeys);

}  // namespace detail

// The member pointer or function a field reads into or copies with, kept as bytes so
// one plain function per member type serves it: no closure per field to instantiate.
struct FieldTarget {
  alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)];

  template <class P>
  static FieldTarget Of(P target) {
    static_assert(std::is_trivially_copyable_v<P> && sizeof(P) <= sizeof(bytes));
    FieldTarget t;
    std::memcpy(t.bytes, &target, sizeof target);
    return t;
  }
  template <class P>
  P As() const {
    P target;
    std::memcpy(&target, bytes, sizeof target);
    return target;
  }
};

namespace detail {

// What every field table holds, whatever its class; the typed FieldTable below only
// picks the functions, so the table's containers are compiled once, in the engine.
class FieldTableBase {
 public:
  using TextOf = std::string* (*)(void* object, const FieldTarget& target);
  using Copy = void (*)(const void* from, void* to, const FieldTarget& target, const CopyContext& ctx);

  // A registered field in registration order; `textOf` reaches its member when it is a text.
  struct Entry {
    std::string name;
    TextOf textOf = nullptr;
    FieldTarget target{};
    std::string* Text(void* object) const { return textOf ? textOf(object, target) : nullptr; }
  };

  virtual ~FieldTableBase() = default;
  const std::vector<Entry>& entries() const { return entries_; }

 protected:
  void Add(const char* name, FieldSlot::Reader read, const FieldTarget& readTarget, TextOf textOf, Copy copy,
           const FieldTarget& copyTarget);
  bool ReadAllOf(void* object, const Json& j, FieldContext& ctx, std::string& error, bool componentKeys) const {
    return ReadFields(slots_, object, j, ctx, error, componentKeys);
  }
  void CopyAllOf(const void* from, void* to, const CopyContext& ctx) const;

 private:
  struct Copier {
    Copy copy;
    FieldTarget target;
  };
  FieldSlots slots_;
  std::vector<Entry> entries_;
  std::vector<Copier> copiers_;
};

}  // namespace detail

template <class T>
class FieldTable : public detail::FieldTableBase {
 public:
  // A member of T or of one of its base classes.
  template <class M, class Owner>
    requires std::is_base_of_v<Owner, T>
  FieldTable& Field(const char* name, M Owner::*member) {
    const FieldTarget target = FieldTarget::Of(member);
    TextOf textOf = nullptr;
    if constexpr (std::is_same_v<M, std::string>) textOf = &TextMember<Owner>;
    Add(name, &ReadMember<M, Owner>, target, textOf, &CopyMember<M Owner::*>, target);
    return *this;
  }
  // A field that a setter function takes (for members that need work when set).
  // `stored` says what a copy takes: the member the setter fills (copied as a
  // field is), or a function copying from one component to another.
  template <class M, class Stored>
  FieldTable& Setter(const char* name, void (*set)(T&, const M&), Stored stored) {
    if constexpr (std::is_member_object_pointer_v<Stored>) {
      Add(name, &ReadSetter<M>, FieldTarget::Of(set), nullptr, &CopyMember<Stored>, FieldTarget::Of(stored));
    } else {
      void (*copy)(const T&, T&) = stored;
      Add(name, &ReadSetter<M>, FieldTarget::Of(set), nullptr, &CopyWith, FieldTarget::Of(copy));
    }
    return *this;
  }
  // Reads every member of `j` into `obj`; unknown members are errors. With
  // `componentKeys`, "type" and "enabled" are left to the tree reader.
  bool ReadAll(T& obj, const Json& j, FieldContext& ctx, std::string& error, bool componentKeys = false) const {
    return ReadAllOf(&obj, j, ctx, error, componentKeys);
  }
  // Copies every registered field of `from` into `to`, in registration order.
  void CopyAll(const T& from, T& to, const CopyContext& ctx) const { CopyAllOf(&from, &to, ctx); }

 private:
  template <class P>
  static P Target(const detail::FieldSlot& slot) {
    P target;
    std::memcpy(&target, slot.target, sizeof target);
    return target;
  }
  template <class M, class Owner>
  static bool ReadMember(void* obj, const detail::FieldSlot& slot, const Json& j, FieldContext& ctx, std::string& error) {
    return ReadField(j, static_cast<T*>(obj)->*Target<M Owner::*>(slot), ctx, error);
  }
  template <class M>
  static bool ReadSetter(void* obj, const detail::FieldSlot& slot, const Json& j, FieldContext& ctx, std::string& error) {
    M value{};
    if (!ReadField(j, value, ctx, error)) return false;
    Target<void (*)(T&, const M&)>(slot)(*static_cast<T*>(obj), value);
    return true;
  }
  template <class Owner>
  static std::string* TextMember(void* obj, const FieldTarget& target) {
    return &(static_cast<T*>(obj)->*target.As<std::string Owner::*>());
  }
  template <class Member>
  static void CopyMember(const void* from, void* to, const FieldTarget& target, const CopyContext& ctx) {
    const auto member = target.As<Member>();
    CopyField(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
  }
  static void CopyWith(const void* from, void* to, const FieldTarget& target, const CopyContext&) {
    target.As<void (*)(const T&, T&)>()(*static_cast<const T*>(from), *static_cast<T*>(to));
  }
};

// Plain structs held by component fields (the entries of a registry, say).
template <class T>
void RegisterStruct(void (*fields)(FieldTable<T>&)) {
  StructFields<T>::table = std::make_unique<FieldTable<T>>();
  fields(*StructFields<T>::table);
}

// Registered structs copy field by field, so their references retarget; anything
// else is copied whole.
template <class T, class Enable>
void FieldCopier<T, Enable>::Copy(const T& from, T& to, const CopyContext& ctx) {
  to = from;
  if constexpr (std::is_class_v<T>)
    if (StructFields<T>::table) StructFields<T>::table->CopyAll(from, to, ctx);
}

template <class T, class Enable>
struct FieldConverter {
  static bool Read(const Json& j, T& out, FieldContext& ctx, std::string& error) {
    if (!StructFields<T>::table) return error = "this kind of value is not registered for content", false;
    if (!j.is_object()) return error = "expected an object", false;
    const std::string outer = ctx.fieldPath;
    const bool ok = StructFields<T>::table->ReadAll(out, j, ctx, error);
    ctx.fieldPath = outer;
    return ok;
  }
};

// A registered field of a component class as code sees it by name (what the
// localisation service fills from the string table, for one).
struct ComponentField {
  std::string name;
  std::string typeName;  // the registered name of the class it belongs to
  // The text member of `component`; nullptr when the field is not a text or the
  // component is not of the field's class.
  std::function<std::string*(Component& component)> text;
  bool IsText() const { return static_cast<bool>(text); }
};

// Component types by name.
class ComponentRegistry {
 public:
  struct Type {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::unique_ptr<Component> (*make)() = nullptr;
    // The class's field table and the functions that cast the component to its class.
    std::shared_ptr<const void> table;
    bool (*readFields)(const void* table, Component&, const Json&, FieldContext&, std::string&) = nullptr;
    void (*copyFields)(const void* table, const Component& from, Component& to, const CopyContext&) = nullptr;
    std::vector<ComponentField> fields;  // in registration order

    bool Read(Component& c, const Json& j, FieldContext& ctx, std::string& error) const {
      return readFields(table.get(), c, j, ctx, error);
    }
    void Copy(const Component& from, Component& to, const CopyContext& ctx) const { copyFields(table.get(), from, to, ctx); }
    // The field of that name; nullptr when the class registers none.
    const ComponentField* FindField(std::string_view fieldName) const {
      for (const ComponentField& field : fields)
        if (field.name == fieldName) return &field;
      return nullptr;
    }
  };

  static ComponentRegistry& Instance();

  // A second registration of the same class under the same name is ignored, so the
  // registration functions may run again; another class under a taken name is an error.
  void Add(Type type);
  const Type* Find(std::string_view name) const;
  // The registered name of a component's class, or nothing.
  const std::string* NameOf(const Component& component) const;
  // The registered type of a component's class, or nothing.
  const Type* TypeOf(const Component& component) const;

 private:
  std::unordered_map<std::string, Type> byName_;
  std::unordered_map<std::type_index, std::string> byType_;
};

namespace detail {
// The class-independent part of RegisterComponent: `cast` gives the component as
// its class (nullptr for another class), which the field functions take.
void AddComponentType(ComponentRegistry& registry, const char* name, std::type_index type,
                      std::unique_ptr<Component> (*make)(), std::unique_ptr<FieldTableBase> table,
                      void* (*cast)(Component&),
                      bool (*readFields)(const void* table, Component&, const Json&, FieldContext&, std::string&),
                      void (*copyFields)(const void* table, const Component& from, Component& to, const CopyContext&));
}  // namespace detail

template <class T>
void RegisterComponent(ComponentRegistry& registry, const char* name, void (*fields)(FieldTable<T>&)) {
  std::unique_ptr<detail::FieldTableBase> table(new FieldTable<T>());
  fields(static_cast<FieldTable<T>&>(*table));
  detail::AddComponentType(
      registry, name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); }, std::move(table),
      [](Component& c) -> void* { return dynamic_cast<T*>(&c); },
      [](const void* table, Component& c, const Json& j, FieldContext& ctx, std::string& error) {
        return static_cast<const FieldTable<T>*>(static_cast<const detail::FieldTableBase*>(table))
            ->ReadAll(static_cast<T&>(c), j, ctx, error, true);
      },
      [](const void* table, const Component& from, Component& to, const CopyContext& ctx) {
        static_cast<const FieldTable<T>*>(static_cast<const detail::FieldTableBase*>(table))
            ->CopyAll(static_cast<const T&>(from), static_cast<T&>(to), ctx);
      });
}

// How a transform kind other than the plain one is read ("rect" for the UI's rect transform).
using TransformReader = std::function<bool(Node& node, const Json& j, FieldContext& ctx, std::string& error)>;
void RegisterTransformReader(const std::string& member, TransformReader reader);

// Layer names used by templates ("layer": "Coin"); set by the physics module.
void SetLayerNameResolver(std::function<int(std::string_view name)> resolver);

// Builds a node tree from a template or scene JSON under `parent` (a root of `scene`
// when nullptr). On error: one "ASSETS:" line naming the file and node path, nothing
// is left behind, and the result is nullptr. With `runHooks` false the caller
// starts the tree with PropagateEnabled.
Node* InstantiateTree(const Json& json, const std::string& file, Scene& scene, Node* parent, AssetStore* store,
                      bool runHooks = true);

// Builds a list of root nodes into `scene` as one unit: every node and field exists
// before any reference resolves ("/Root/Child" paths reach across roots) and before
// any creation hook runs. False (nothing left behind) on error.
bool InstantiateRoots(const Json& roots, const std::string& file, Scene& scene, AssetStore* store);

// Copies a live node with its children and components under `parent` (a root of
// the source's scene when nullptr), keeping its local placement: name, active flag,
// layer, transform and every registered field of each component. References
// inside the copied tree point at the copies; references outside it stay. The
// copy's hooks run as for a newly instanced template. Components of unregistered
// types are left out with one log line. A destroyed source gives nullptr and a
// log line. The inverse is Destroy.
Node* Instantiate(const Node& source, Node* parent);

}  // namespace engine
