/*
 * Keeps the map from names to types and answers member lookups by walking from a type up its base
 * chain. A Registrar calls BeginRegistration, fills in the bases, fields and operations, then
 * calls FinishRegistration, which stores the names and kind and enters the type in the map. A
 * clash at either end aborts the program.
 */
#include "engine/core/Reflection.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    // Built on first use, so registrars running during static initialization in other source files
    // find it ready whatever their order.
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

namespace detail {
TypeInfo& NewTypeInfo() {
    // Stays allocated for the whole run, because the map and the base pointers of derived types
    // hold its address.
    return *new TypeInfo();
}
}  // namespace detail

// Compares addresses, not names, and a type counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The result points into the type's fields vector, so adding fields to that type later can
// invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::FindStatic(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->statics)
            if (f.name == n) return &f;
    return nullptr;
}

// Among overloads in one type, the first registered wins; pass the arity to choose.
const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n, size_t arity) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == n && o.params.size() == arity) return &o;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the walk: C, B, A from the most derived type becomes A, B,
    // C.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t);
    return out;
}

namespace {
std::string Readable(const std::string& mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : mangled;
}

[[noreturn]] void RegistryFault(const std::string& line) {
    // Too early for the debug log (types register while libraries load): straight to stderr.
    std::fprintf(stderr, "type registry: %s\n", line.c_str());
    std::abort();
}
}  // namespace

void TypeRegistry::Add(TypeInfo* t) {
    // emplace leaves an existing entry alone, so on a clash it->second is still the earlier type.
    auto [it, added] = Types().emplace(t->name, t);
    if (added) return;
    if (it->second == t)
        RegistryFault("type \"" + t->name + "\" (" + Readable(t->cppName) + ") registered twice");
    RegistryFault("two types named \"" + t->name + "\": " + Readable(it->second->cppName) +
                  " and " + Readable(t->cppName));
}

void BeginRegistration(const TypeInfo& t, const char* name, const char* cppName) {
    // The kind is set only by FinishRegistration, so it doubles as the mark of a completed
    // registration.
    if (t.kind != TypeInfo::Kind::Unregistered)
        RegistryFault("type \"" + std::string(name) + "\" (" + Readable(cppName) +
                      ") registered twice (first as \"" + t.name + "\")");
}

void FinishRegistration(TypeInfo& t, const char* name, const char* cppName, TypeInfo::Kind kind) {
    // The name must be set before Add, which uses it as the map key.
    t.name = name;
    t.cppName = cppName;
    t.kind = kind;
    TypeRegistry::Add(&t);
}

std::vector<std::string> SplitEnumNames(const char* list) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = list;; ++p) {
        // The terminating null closes the last name just as a comma does: "Low, High" gives Low
        // and High, and an empty list gives one empty name.
        if (*p == ',' || *p == '\0') {
            out.push_back(cur);
            cur.clear();
            if (*p == '\0') break;
        } else if (*p != ' ' && *p != '\n' && *p != '\t') {
            cur += *p;
        }
    }
    return out;
}

}  // namespace engine
