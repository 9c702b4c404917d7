// One registry of types, fields and bindable operations, under the names the game design uses.
// It serves scene loading, template copies, button bindings, messages by name, delayed calls, the
// scenario runner and the inspector; there is no second list of names anywhere.
//
// Registering a component, next to its class:
//
//   // Foo.h (engine/core/TypeDecl.h, through Component.h):
//   class Foo : public engine::Behaviour { REFLECT_TYPE(Foo) public: int speed = 3; ... };
//   // Foo.cpp (this header):
//   REGISTER_TYPE(Foo) { t.Base<engine::Behaviour>(); FIELDS(speed); }
//
// Plain records (structs held by value in fields) are marked with REFLECT_RECORD(T) inside the
// struct and registered the same way; assets derive from engine::Asset and use REFLECT_TYPE.
// Headers take only TypeDecl.h; this one is for the source files that register types. It hands
// JSON on by reference only (reading and writing by kind is ValueKinds.cpp), so registering a type
// never compiles the JSON library; code that looks into JSON values includes nlohmann/json.hpp.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDecl.h"

namespace engine {

// Resolves references met while reading values from files or scripts.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    // An object by path or id; null with `error` set when there is none.
    virtual GameObject* ResolveObject(const Json& ref, std::string& error) = 0;
    // An asset by "asset:FILE" / "clip:NAME" (or a bare file name) of the wanted type.
    virtual std::shared_ptr<Asset> ResolveAsset(const std::string& ref, const TypeInfo& type,
                                                std::string& error) = 0;
};

// Maps originals to their copies while a template is cloned; unmapped objects stay as they are.
class CloneMap {
  public:
    virtual ~CloneMap() = default;
    virtual Object* Map(Object* original) const = 0;
};

// How a C++ value type reads, writes, copies and remaps itself. Addresses point at the storage.
struct ValueType {
    enum class Kind {
        Bool,
        Int,
        Float,
        String,
        Enum,
        Vector,
        Quaternion,
        Color,
        List,
        Record,
        ObjectRef,
        ComponentRef,
        AssetRef,
        Callback
    };
    Kind kind{};
    std::string name;
    const ValueType* element = nullptr;     // List
    const TypeInfo* (*target)() = nullptr;  // Record, ComponentRef, AssetRef
    const std::vector<std::string>* enumNames = nullptr;

    void (*read)(const void* addr, Json& out) = nullptr;
    // Empty string on success, else what was wrong with the value.
    std::string (*write)(void* addr, const Json& v, RefResolver* r) = nullptr;
    void (*copy)(void* dst, const void* src) = nullptr;
    void (*remap)(void* addr, const CloneMap& map) = nullptr;
    // For dotted paths: where a reference or nested record leads (instance pointer and type).
    std::pair<void*, const TypeInfo*> (*deref)(void* addr) = nullptr;
    // Lists.
    size_t (*size)(const void* addr) = nullptr;
    void* (*at)(void* addr, size_t i) = nullptr;
    // Growable lists (vectors): empties the list, then gives it `n` default items.
    void (*resize)(void* addr, size_t n) = nullptr;

    // The value at `addr` as JSON (needs the JSON library where it is called).
    Json Read(const void* addr) const;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void* self)> address;
};

struct StaticFieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    void* address = nullptr;
};

struct OpInfo {
    std::string name;
    bool isStatic = false;
    std::vector<const ValueType*> params;
    const ValueType* result = nullptr;  // null for void
    // Empty string on success. `self` is the instance pointer (ignored for class-level operations).
    std::function<std::string(void* self, const Json* args, RefResolver* r, Json& result)> invoke;
};

struct TypeInfo {
    enum class Kind { Unregistered, Object, Component, Record, Asset, StaticClass };
    std::string name;
    // The C++ class behind the name, for messages about the registry itself.
    std::string cppName;
    Kind kind = Kind::Unregistered;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<StaticFieldInfo> statics;
    std::vector<OpInfo> ops;
    Component* (*addComponent)(GameObject& go) = nullptr;
    std::shared_ptr<Asset> (*createAsset)() = nullptr;
    // Turns an Object* into this type's instance pointer (identity for records).
    void* (*fromObject)(Object* o) = nullptr;
    // The C++ answer to "is `o` one of these?", for checking the registered bases against the
    // classes (lookups go by the registered bases).
    bool (*isInstance)(const Object* o) = nullptr;
    // The C++ class registered under the name, and which of the per-frame callbacks it has of
    // its own (Behaviour::Callback bits, for behaviours; every bit when not known).
    const std::type_info* cppType = nullptr;
    unsigned ownCallbacks = ~0u;
    // Limits a value must keep that its kind does not say (a colour channel within 0..1, an end
    // beyond a start): empty when the fields as written are fine, else why not, with the field
    // at fault in `field`. Loaders ask it once a component's fields are all written.
    std::string (*check)(const void* self, std::string& field) = nullptr;

    bool IsA(const TypeInfo& other) const;
    // Search this type and its bases, nearest first.
    const FieldInfo* FindField(std::string_view n) const;
    const StaticFieldInfo* FindStatic(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    // The operation of that name taking `arity` arguments (overloads share a name).
    const OpInfo* FindOp(std::string_view n, size_t arity) const;
    // Every field including inherited ones, base fields first.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
  public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    // A second type under a taken name, or one type registered twice, aborts the program with a
    // line naming both: which one won would depend on the order libraries load in.
    static void Add(TypeInfo* t);
};

// ---- value types ----------------------------------------------------------------------------
template <class T>
concept ReflectedRecord = requires {
    typename T::ReflectRecordTag;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using element = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
    using element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};

namespace detail {
// What the value kinds below hand on to Reflection.cpp, where the JSON library is: they pass
// values by address and JSON by reference only, so registering a type never compiles JSON.
std::string Describe(const Json& v);
// "the number 1e39 is out of range": for numbers a float cannot hold.
std::string OutOfRange(const Json& v);
void ReadNull(Json& out);
void ReadBool(bool b, Json& out);
std::string WriteBool(bool& b, const Json& v);
void ReadInteger(int64_t i, Json& out);
// A whole number between `min` and `max` (an error, not a silent wrap-around, outside them).
std::string WriteInteger(long double& out, long double min, long double max, const Json& v);
void ReadNumber(double d, Json& out);
// Any number; the caller checks that its own type can hold it.
std::string WriteNumber(double& out, const Json& v);
void ReadText(const std::string& s, Json& out);
std::string WriteText(std::string& s, const Json& v);
// An enum by its name when it has names (its number when the names run out), else its number.
void ReadEnum(int64_t i, const std::vector<std::string>* names, Json& out);
std::string WriteEnum(int& out, const std::vector<std::string>& names, const Json& v);
void ReadVector(const float* f, int n, Json& out);
std::string WriteFloats(float* f, int n, const Json& v, const char* what);
std::string WriteQuaternion(Quaternion& q, const Json& v);
std::string WriteColor(Color& c, const Json& v);
// Lists through their value type's size, at, resize and element.
void ReadList(const void* list, const ValueType& t, Json& out);
std::string WriteList(void* list, const ValueType& t, const Json& v, RefResolver* r);
std::string WriteRecord(void* self, const TypeInfo& t, const Json& v, RefResolver* r);
void ReadRecord(const void* self, const TypeInfo& t, Json& out);
void RemapRecord(void* self, const TypeInfo& t, const CloneMap& m);
// A record behind a pointer: null when there is none.
void ReadRecordOrNull(const void* self, const TypeInfo& t, Json& out);
bool IsNull(const Json& v);
// An object or component as the path that finds it again; null for none.
void ReadObjectRef(Object* o, Json& out);
std::string WriteGameObjectRef(Handle<GameObject>& h, const Json& v, RefResolver* r);
// Finds a component of `type` on the referenced object; errors name what is missing.
std::string ResolveComponentRef(Component*& out, const TypeInfo& type, const Json& v,
                                RefResolver* r);
// An asset by name (null for null); `ref` is the name it was asked for.
std::string ResolveAssetRef(std::shared_ptr<Asset>& out, std::string& ref, const TypeInfo& type,
                            const Json& v, RefResolver* r);
void ReadAssetRef(const Object* asset, Json& out);
Object* RemapObject(Object* o, const CloneMap& m);
const TypeInfo& GameObjectType();
// A component reference's target as a U; the registry's identity where it knows U.
template <class U, class From>
U* AsComponent(From* o) {
    if constexpr (std::is_base_of_v<Object, U>) {
        if (!o) return nullptr;
        const TypeInfo& want = TypeOf<U>();
        if (want.kind != TypeInfo::Kind::Unregistered)
            return static_cast<const Object*>(o)->GetType().IsA(want)
                       ? static_cast<U*>(static_cast<Object*>(o))
                       : nullptr;
    }
    return dynamic_cast<U*>(o);
}
const TypeInfo& ComponentTypeOf(Component* c);
void* ComponentInstance(Component* c);
// Operations' arguments and results.
const Json& ArgAt(const Json* args, size_t i);
}  // namespace detail

// How each kind of value reads, writes and remaps itself: one ValueKind per kind, picked by its
// condition (the conditions exclude each other). A new kind of value is one more of these.
template <class T>
struct ValueKind {
    static_assert(sizeof(T) == 0, "type has no reflection support");
};
template <class T>
requires(std::is_same_v<T, bool>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Bool;
        t.name = "bool";
        t.read = [](const void* a, Json& out) {
            detail::ReadBool(*static_cast<const bool*>(a), out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            return detail::WriteBool(*static_cast<bool*>(a), v);
        };
    }
};
template <class T>
requires(std::is_enum_v<T>) struct ValueKind<T> {
    static const std::vector<std::string>* Names() {
        if constexpr (NamedEnum<T>)
            return &ReflectEnumNames(static_cast<T*>(nullptr));
        else
            return nullptr;
    }
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Enum;
        t.name = "enum";
        t.enumNames = Names();
        t.read = [](const void* a, Json& out) {
            detail::ReadEnum(static_cast<int64_t>(*static_cast<const T*>(a)), Names(), out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) -> std::string {
            static const std::vector<std::string> none;
            const std::vector<std::string>* names = Names();
            int i = 0;
            std::string e = detail::WriteEnum(i, names ? *names : none, v);
            if (e.empty()) *static_cast<T*>(a) = static_cast<T>(i);
            return e;
        };
    }
};
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Int;
        t.name = "integer";
        t.read = [](const void* a, Json& out) {
            detail::ReadInteger(static_cast<int64_t>(*static_cast<const T*>(a)), out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            using Limits = std::numeric_limits<T>;
            long double d = 0;
            std::string e = detail::WriteInteger(d, static_cast<long double>(Limits::min()),
                                                 static_cast<long double>(Limits::max()), v);
            if (e.empty()) *static_cast<T*>(a) = static_cast<T>(d);
            return e;
        };
    }
};
template <class T>
requires(std::is_floating_point_v<T>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Float;
        t.name = "number";
        t.read = [](const void* a, Json& out) {
            detail::ReadNumber(static_cast<double>(*static_cast<const T*>(a)), out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            double d = 0;
            std::string e = detail::WriteNumber(d, v);
            if (!e.empty()) return e;
            // 1e39 in a float field would silently become infinity.
            T x = static_cast<T>(d);
            if (!std::isfinite(x)) return detail::OutOfRange(v);
            *static_cast<T*>(a) = x;
            return e;
        };
    }
};
template <class T>
requires(std::is_same_v<T, std::string>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::String;
        t.name = "text";
        t.read = [](const void* a, Json& out) {
            detail::ReadText(*static_cast<const std::string*>(a), out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            return detail::WriteText(*static_cast<std::string*>(a), v);
        };
    }
};
template <class T>
requires(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
         std::is_same_v<T, Vector4>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        constexpr int n = sizeof(T) / sizeof(float);
        t.kind = ValueType::Kind::Vector;
        t.name = "vector";
        t.read = [](const void* a, Json& out) {
            detail::ReadVector(static_cast<const float*>(a), n, out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            return detail::WriteFloats(static_cast<float*>(a), n, v, "vector");
        };
    }
};
template <class T>
requires(std::is_same_v<T, Rect>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Vector;
        t.name = "rect";
        t.read = [](const void* a, Json& out) {
            detail::ReadVector(static_cast<const float*>(a), 4, out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            return detail::WriteFloats(static_cast<float*>(a), 4, v, "rect");
        };
    }
};
template <class T>
requires(std::is_same_v<T, Quaternion>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Quaternion;
        t.name = "rotation";
        t.read = [](const void* a, Json& out) {
            detail::ReadVector(static_cast<const float*>(a), 4, out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            return detail::WriteQuaternion(*static_cast<Quaternion*>(a), v);
        };
    }
};
template <class T>
requires(std::is_same_v<T, Color>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Color;
        t.name = "colour";
        t.read = [](const void* a, Json& out) {
            detail::ReadVector(static_cast<const float*>(a), 4, out);
        };
        t.write = [](void* a, const Json& v, RefResolver*) {
            return detail::WriteColor(*static_cast<Color*>(a), v);
        };
    }
};
template <class T>
requires(IsVector<T>::value || IsArray<T>::value) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        using E = typename std::conditional_t<IsVector<T>::value, IsVector<T>, IsArray<T>>::element;
        t.kind = ValueType::Kind::List;
        t.name = "list";
        t.element = &ValueTypeOf<E>();
        t.size = [](const void* a) { return static_cast<const T*>(a)->size(); };
        t.at = [](void* a, size_t i) -> void* { return &(*static_cast<T*>(a))[i]; };
        if constexpr (IsVector<T>::value)
            t.resize = [](void* a, size_t n) {
                auto& list = *static_cast<T*>(a);
                list.clear();
                list.resize(n);
            };
        t.read = [](const void* a, Json& out) { detail::ReadList(a, ValueTypeOf<T>(), out); };
        t.write = [](void* a, const Json& v, RefResolver* r) {
            return detail::WriteList(a, ValueTypeOf<T>(), v, r);
        };
        t.remap = [](void* a, const CloneMap& m) {
            for (auto& e : *static_cast<T*>(a)) ValueTypeOf<E>().remap(&e, m);
        };
    }
};
template <class T>
requires(ReflectedRecord<T>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        t.kind = ValueType::Kind::Record;
        t.name = "record";
        t.target = [] { return &TypeOf<T>(); };
        t.read = [](const void* a, Json& out) { detail::ReadRecord(a, TypeOf<T>(), out); };
        t.write = [](void* a, const Json& v, RefResolver* r) {
            return detail::WriteRecord(a, TypeOf<T>(), v, r);
        };
        t.remap = [](void* a, const CloneMap& m) { detail::RemapRecord(a, TypeOf<T>(), m); };
        t.deref = [](void* a) { return std::pair<void*, const TypeInfo*>{a, &TypeOf<T>()}; };
    }
};
template <class T>
requires(IsHandle<T>::value) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        using U = typename IsHandle<T>::target;
        if constexpr (std::is_same_v<U, GameObject>) {
            t.kind = ValueType::Kind::ObjectRef;
            t.name = "object reference";
            t.read = [](const void* a, Json& out) {
                U* o = static_cast<const T*>(a)->get();
                detail::ReadObjectRef(o ? static_cast<Object*>(o) : nullptr, out);
            };
            t.write = [](void* a, const Json& v, RefResolver* r) {
                return detail::WriteGameObjectRef(*static_cast<T*>(a), v, r);
            };
            t.remap = [](void* a, const CloneMap& m) {
                auto& h = *static_cast<T*>(a);
                if (U* o = h.get())
                    h = T(static_cast<U*>(detail::RemapObject(static_cast<Object*>(o), m)));
            };
            t.deref = [](void* a) {
                auto* o = static_cast<T*>(a)->get();
                return std::pair<void*, const TypeInfo*>{o ? static_cast<Object*>(o) : nullptr,
                                                         &detail::GameObjectType()};
            };
        } else {
            t.kind = ValueType::Kind::ComponentRef;
            t.name = "component reference";
            t.target = [] { return &TypeOf<U>(); };
            t.read = [](const void* a, Json& out) {
                U* c = static_cast<const T*>(a)->get();
                detail::ReadObjectRef(c ? static_cast<Object*>(c) : nullptr, out);
            };
            t.write = [](void* a, const Json& v, RefResolver* r) -> std::string {
                Component* c = nullptr;
                std::string e = detail::ResolveComponentRef(c, TypeOf<U>(), v, r);
                if (e.empty()) *static_cast<T*>(a) = T(c ? detail::AsComponent<U>(c) : nullptr);
                return e;
            };
            t.remap = [](void* a, const CloneMap& m) {
                auto& h = *static_cast<T*>(a);
                if (U* c = h.get())
                    h = T(detail::AsComponent<U>(detail::RemapObject(static_cast<Object*>(c), m)));
            };
            t.deref = [](void* a) {
                U* c = static_cast<T*>(a)->get();
                if (!c) return std::pair<void*, const TypeInfo*>{nullptr, &TypeOf<U>()};
                return std::pair<void*, const TypeInfo*>{detail::ComponentInstance(c),
                                                         &detail::ComponentTypeOf(c)};
            };
        }
    }
};
// A record held by a shared pointer (an object the game shares with a kit, made when first
// needed): null reads as null and writing null drops it; a record written is made when missing.
// Copies share it, as the pointer does, so its references are not remapped.
template <class T>
requires(
    IsSharedPtr<T>::value&& ReflectedRecord<typename IsSharedPtr<T>::target>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        using U = typename IsSharedPtr<T>::target;
        t.kind = ValueType::Kind::Record;
        t.name = "record";
        t.target = [] { return &TypeOf<U>(); };
        t.read = [](const void* a, Json& out) {
            detail::ReadRecordOrNull(static_cast<const T*>(a)->get(), TypeOf<U>(), out);
        };
        t.write = [](void* a, const Json& v, RefResolver* r) -> std::string {
            auto& p = *static_cast<T*>(a);
            if (detail::IsNull(v)) {
                p.reset();
                return {};
            }
            auto made = p ? p : std::make_shared<U>();
            std::string e = detail::WriteRecord(made.get(), TypeOf<U>(), v, r);
            if (e.empty()) p = made;
            return e;
        };
        t.deref = [](void* a) {
            auto& p = *static_cast<T*>(a);
            return std::pair<void*, const TypeInfo*>{p.get(), &TypeOf<U>()};
        };
    }
};
template <class T>
requires(IsSharedPtr<T>::value &&
         !ReflectedRecord<typename IsSharedPtr<T>::target>) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        using U = typename IsSharedPtr<T>::target;
        static_assert(std::is_base_of_v<Asset, U>, "shared_ptr fields must hold assets or records");
        t.kind = ValueType::Kind::AssetRef;
        t.name = "asset reference";
        t.target = [] { return &TypeOf<U>(); };
        t.read = [](const void* a, Json& out) {
            const auto& p = *static_cast<const T*>(a);
            detail::ReadAssetRef(p ? static_cast<const Object*>(p.get()) : nullptr, out);
        };
        t.write = [](void* a, const Json& v, RefResolver* r) -> std::string {
            auto& p = *static_cast<T*>(a);
            std::shared_ptr<Asset> asset;
            std::string ref;
            std::string e = detail::ResolveAssetRef(asset, ref, TypeOf<U>(), v, r);
            if (!e.empty()) return e;
            if (!asset) {
                p.reset();
                return {};
            }
            p = std::dynamic_pointer_cast<U>(asset);
            if (!p) return "asset " + ref + " is not a " + TypeOf<U>().name;
            return {};
        };
        t.deref = [](void* a) {
            auto& p = *static_cast<T*>(a);
            return std::pair<void*, const TypeInfo*>{p ? static_cast<Object*>(p.get()) : nullptr,
                                                     p ? &p->GetType() : &TypeOf<U>()};
        };
    }
};
template <class T>
requires(IsFunction<T>::value) struct ValueKind<T> {
    static void Fill(ValueType& t) {
        // Callbacks set in code; not data, so they read as null and are never written.
        t.kind = ValueType::Kind::Callback;
        t.name = "callback";
        t.read = [](const void*, Json& out) { detail::ReadNull(out); };
        t.write = [](void*, const Json&, RefResolver*) -> std::string {
            return "callbacks are set in code";
        };
    }
};

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType vt = [] {
        ValueType t;
        t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        t.remap = [](void*, const CloneMap&) {};
        ValueKind<T>::Fill(t);
        return t;
    }();
    return vt;
}

// ---- registration ---------------------------------------------------------------------------
template <class T>
void* InstanceFromObject(Object* o) {
    if constexpr (std::is_base_of_v<Object, T>)
        return o;
    else
        return nullptr;
}
template <class T>
T* InstanceAs(void* self) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<T*>(static_cast<Object*>(self));
    else
        return static_cast<T*>(self);
}

namespace detail {
template <class A>
using Arg = std::remove_cvref_t<A>;

template <class R, class F, class... A, size_t... I>
std::string InvokeWith(F&& f, [[maybe_unused]] const Json* args, [[maybe_unused]] RefResolver* r,
                       Json& result, std::index_sequence<I...>) {
    std::tuple<Arg<A>...> values{};
    std::string err;
    ((err.empty()
          ? (void)(err = ValueTypeOf<Arg<A>>().write(&std::get<I>(values), ArgAt(args, I), r))
          : (void)0),
     ...);
    if (!err.empty()) return err;
    if constexpr (std::is_void_v<R>) {
        f(std::get<I>(values)...);
        ReadNull(result);
    } else {
        R out = f(std::get<I>(values)...);
        ValueTypeOf<std::remove_cvref_t<R>>().read(&out, result);
    }
    return {};
}
template <class R>
const ValueType* ResultType() {
    if constexpr (std::is_void_v<R>)
        return nullptr;
    else
        return &ValueTypeOf<std::remove_cvref_t<R>>();
}
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& t) : t_(t) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() names a class T does not derive from");
        t_.base = &TypeOf<B>();
        return *this;
    }
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        t_.fields.push_back({name, &ValueTypeOf<M>(), [member](void* self) -> void* {
                                 return &(InstanceAs<T>(self)->*member);
                             }});
        return *this;
    }
    // A member kept behind the class's own setters: `address` gives where it is stored and
    // tells the instance that it may be written there (reads and writes both come this way).
    template <class M>
    TypeBuilder& Field(const char* name, M* (*address)(T&)) {
        t_.fields.push_back({name, &ValueTypeOf<M>(), [address](void* self) -> void* {
                                 return address(*InstanceAs<T>(self));
                             }});
        return *this;
    }
    // The limits of the type's values as a whole (see TypeInfo::check):
    //   t.Check([](const Foo& f, std::string& field) -> std::string { ... });
    TypeBuilder& Check(std::string (*fn)(const T& self, std::string& field)) {
        static std::string (*stored)(const T&, std::string&) = nullptr;
        stored = fn;
        t_.check = [](const void* self, std::string& field) {
            return stored(*InstanceAs<T>(const_cast<void*>(self)), field);
        };
        return *this;
    }
    // A class-level member.
    template <class M>
    TypeBuilder& Static(const char* name, M* address) {
        t_.statics.push_back({name, &ValueTypeOf<M>(), address});
        return *this;
    }
    template <class R, class C, class... A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A...)) {
        return AddOp<R, A...>(name, false, [fn](void* self) {
            return [fn, self](auto&&... a) -> R { return (InstanceAs<T>(self)->*fn)(a...); };
        });
    }
    template <class R, class C, class... A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A...) const) {
        return AddOp<R, A...>(name, false, [fn](void* self) {
            return [fn, self](auto&&... a) -> R { return (InstanceAs<T>(self)->*fn)(a...); };
        });
    }
    // An operation written in place: t.Op("Reset", [](Foo& self, int to) { self.count = to; }).
    // The first parameter is the instance (T& or const T&); the rest are the operation's.
    template <class F>
    requires(!std::is_member_function_pointer_v<F>) TypeBuilder& Op(const char* name, F fn) {
        return LambdaOp(name, std::move(fn), &F::operator());
    }
    // A class-level operation.
    template <class R, class... A>
    TypeBuilder& StaticOp(const char* name, R (*fn)(A...)) {
        return AddOp<R, A...>(name, true,
                              [fn](void*) { return [fn](auto&&... a) -> R { return fn(a...); }; });
    }

  private:
    template <class F, class R, class L, class Self, class... A>
    TypeBuilder& LambdaOp(const char* name, F fn, R (L::*)(Self, A...) const) {
        static_assert(std::is_same_v<std::remove_cvref_t<Self>, T> && std::is_reference_v<Self>,
                      "an operation's first parameter is the instance, T& or const T&");
        return AddOp<R, A...>(name, false, [fn](void* self) {
            return [fn, self](auto&&... a) -> R { return fn(*InstanceAs<T>(self), a...); };
        });
    }
    template <class R, class... A, class Bind>
    TypeBuilder& AddOp(const char* name, bool isStatic, Bind bind) {
        OpInfo op;
        op.name = name;
        op.isStatic = isStatic;
        op.params = {&ValueTypeOf<detail::Arg<A>>()...};
        op.result = detail::ResultType<R>();
        op.invoke = [bind](void* self, const Json* args, RefResolver* r, Json& result) {
            return detail::InvokeWith<R, decltype(bind(self)), A...>(
                bind(self), args, r, result, std::index_sequence_for<A...>{});
        };
        t_.ops.push_back(std::move(op));
        return *this;
    }
    TypeInfo& t_;
};

// Aborts when `t` was registered before (its fields would be listed twice).
void BeginRegistration(const TypeInfo& t, const char* name, const char* cppName);
void FinishRegistration(TypeInfo& t, const char* name, const char* cppName, TypeInfo::Kind kind);
// Dependent on G so that GameObject need only be complete where a type is registered.
template <class T, class G>
Component* AddComponentGeneric(G& go) {
    return go.template AddComponent<T>();
}

template <class T>
struct Registrar {
    explicit Registrar(const char* name) {
        TypeInfo& t = TypeStorage<T>();
        BeginRegistration(t, name, typeid(T).name());
        TypeBuilder<T> b(t);
        T::ReflectRegister(b);
        TypeInfo::Kind kind = TypeInfo::Kind::Record;
        if constexpr (std::is_base_of_v<Component, T>) {
            kind = TypeInfo::Kind::Component;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                t.addComponent = [](GameObject& go) -> Component* {
                    return AddComponentGeneric<T>(go);
                };
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            kind = TypeInfo::Kind::Asset;
            if constexpr (!std::is_abstract_v<T>)
                t.createAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        } else if constexpr (std::is_base_of_v<Object, T>) {
            kind = TypeInfo::Kind::Object;
        } else if constexpr (!ReflectedRecord<T>) {
            kind = TypeInfo::Kind::StaticClass;
        }
        t.fromObject = &InstanceFromObject<T>;
        t.cppType = &typeid(T);
        if constexpr (requires { T::template ReflectOwnCallbacks<T>(); })
            t.ownCallbacks = T::template ReflectOwnCallbacks<T>();
        if constexpr (std::is_base_of_v<Object, T>)
            t.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        FinishRegistration(t, name, typeid(T).name(), kind);
    }
};

#define REFLECT_CONCAT_(a, b) a##b
#define REFLECT_CONCAT(a, b) REFLECT_CONCAT_(a, b)
// In the type's source file: REGISTER_TYPE(Foo) { t.Field("x", &Foo::x); }
// The registered name is the one written; REGISTER_TYPE_AS names it explicitly.
#define REGISTER_TYPE_AS(T, NAME)                                                  \
    static engine::Registrar<T> REFLECT_CONCAT(reflectRegistrar_, __LINE__)(NAME); \
    void T::ReflectRegister([[maybe_unused]] engine::TypeBuilder<T>& t)
#define REGISTER_TYPE(T) REGISTER_TYPE_AS(T, #T)

// Inside a registration: fields whose registered name is the member's own,
//   REGISTER_TYPE(Foo) { t.Base<engine::Behaviour>(); FIELDS(speed, grip, gears); }
// is t.Field("speed", &Foo::speed) and so on. Members with another name use t.Field.
#define FIELDS(...) REFLECT_FOR_EACH_(REFLECT_FIELD_, __VA_ARGS__)
#define REFLECT_FIELD_(m) t.Field(#m, &std::remove_reference_t<decltype(t)>::Type::m);
// Calls macro(x) for each argument (up to 256).
#define REFLECT_PARENS_ ()
#define REFLECT_EXPAND_(...) \
    REFLECT_EXPAND4_(REFLECT_EXPAND4_(REFLECT_EXPAND4_(REFLECT_EXPAND4_(__VA_ARGS__))))
#define REFLECT_EXPAND4_(...) \
    REFLECT_EXPAND3_(REFLECT_EXPAND3_(REFLECT_EXPAND3_(REFLECT_EXPAND3_(__VA_ARGS__))))
#define REFLECT_EXPAND3_(...) \
    REFLECT_EXPAND2_(REFLECT_EXPAND2_(REFLECT_EXPAND2_(REFLECT_EXPAND2_(__VA_ARGS__))))
#define REFLECT_EXPAND2_(...) \
    REFLECT_EXPAND1_(REFLECT_EXPAND1_(REFLECT_EXPAND1_(REFLECT_EXPAND1_(__VA_ARGS__))))
#define REFLECT_EXPAND1_(...) __VA_ARGS__
#define REFLECT_FOR_EACH_(macro, ...) \
    __VA_OPT__(REFLECT_EXPAND_(REFLECT_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define REFLECT_FOR_EACH_HELPER_(macro, a1, ...) \
    macro(a1) __VA_OPT__(REFLECT_FOR_EACH_AGAIN_ REFLECT_PARENS_(macro, __VA_ARGS__))
#define REFLECT_FOR_EACH_AGAIN_() REFLECT_FOR_EACH_HELPER_

// ---- generic access -------------------------------------------------------------------------
// Reads and writes values through reflection; used by loaders, the scenario runner and tools.
std::string WriteField(void* self, const FieldInfo& f, const Json& v, RefResolver* r);
Json ReadField(void* self, const FieldInfo& f);

}  // namespace engine
