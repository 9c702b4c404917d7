// What a class's header needs to give the class a registered type: the REFLECT_TYPE,
// REFLECT_RECORD and REFLECT_CLASS markers, REFLECT_ENUM for enums that files name, and the
// registry's types declared but not defined. It is cheap to include, so every component header
// takes this one; the registration itself (fields, operations, value kinds) is
// engine/core/Reflection.h, included by the source files that register types or find them by
// name, and reading and writing values as JSON is engine/core/ValueKinds.cpp.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Values read from and written to content files; complete only where nlohmann/json.hpp is
// included.
using Json = nlohmann::ordered_json;

class Object;
class Component;
class Behaviour;
class GameObject;
class Asset;
struct TypeInfo;
struct ValueType;
template <class T>
class TypeBuilder;

namespace detail {
// A new, unregistered TypeInfo (never freed: types live as long as the program).
TypeInfo& NewTypeInfo();
}  // namespace detail

// The one TypeInfo per C++ type, filled in by its registrar.
template <class T>
TypeInfo& TypeStorage() {
    static TypeInfo& info = detail::NewTypeInfo();
    return info;
}
template <class T>
const TypeInfo& TypeOf() {
    return TypeStorage<T>();
}

// How values of T read, write and copy themselves (defined in Reflection.h).
template <class T>
const ValueType& ValueTypeOf();

// ---- enums ----------------------------------------------------------------------------------
// REFLECT_ENUM(RegionEnum, REGION1, REGION2, ...) after an enum whose members count from 0.
std::vector<std::string> SplitEnumNames(const char* list);
#define REFLECT_ENUM(E, ...)                                                                \
    inline const std::vector<std::string>& ReflectEnumNames(E*) {                           \
        static const std::vector<std::string> names = engine::SplitEnumNames(#__VA_ARGS__); \
        return names;                                                                       \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
    ReflectEnumNames(e);
};

template <class E>
std::string EnumName(E v) {
    const auto& names = ReflectEnumNames(static_cast<E*>(nullptr));
    auto i = static_cast<size_t>(v);
    return i < names.size() ? names[i] : std::to_string(static_cast<int>(v));
}

// ---- markers --------------------------------------------------------------------------------
// Which of a behaviour's per-frame callbacks class T has of its own (bits of
// Behaviour::Callback), so the world lists a behaviour only for those. Compiled inside the class
// (see REFLECT_TYPE), which may keep its overrides private. A name that does not resolve to one
// function (overloads) counts as present.
#define REFLECT_HAS_OWN_(S, fn, bit)                                                             \
    [] {                                                                                         \
        if constexpr (requires { &S::fn; })                                                      \
            return std::is_same_v<decltype(&S::fn), void (engine::Behaviour::*)()> ? 0u : (bit); \
        else                                                                                     \
            return (bit);                                                                        \
    }()

// Inside an Object-derived class (component, asset): gives it its registered type.
// ReflectOwnCallbacks is called with the class itself as S (Reflection.h); being a template, it
// looks the callbacks up once the class is complete.
#define REFLECT_TYPE(T)                                                                          \
  public:                                                                                        \
    const engine::TypeInfo& GetType() const override {                                           \
        return engine::TypeOf<T>();                                                              \
    }                                                                                            \
    static void ReflectRegister(engine::TypeBuilder<T>& t);                                      \
    template <class S>                                                                           \
    static unsigned ReflectOwnCallbacks() {                                                      \
        return REFLECT_HAS_OWN_(S, FixedUpdate, 1u) | REFLECT_HAS_OWN_(S, Update, 2u) |          \
               REFLECT_HAS_OWN_(S, LateUpdate, 4u) | REFLECT_HAS_OWN_(S, OnApplicationQuit, 8u); \
    }                                                                                            \
                                                                                                 \
  private:

// Inside a plain struct held by value in fields.
#define REFLECT_RECORD(T)       \
  public:                       \
    using ReflectRecordTag = T; \
    static void ReflectRegister(engine::TypeBuilder<T>& t);

// Inside a class of class-level members only (game state).
#define REFLECT_CLASS(T) \
  public:                \
    static void ReflectRegister(engine::TypeBuilder<T>& t);

}  // namespace engine
