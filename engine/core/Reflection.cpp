#include "engine/core/Reflection.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

namespace detail {
TypeInfo& NewTypeInfo() {
    return *new TypeInfo();
}
}  // namespace detail

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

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
    auto [it, added] = Types().emplace(t->name, t);
    if (added) return;
    if (it->second == t)
        RegistryFault("type \"" + t->name + "\" (" + Readable(t->cppName) + ") registered twice");
    RegistryFault("two types named \"" + t->name + "\": " + Readable(it->second->cppName) +
                  " and " + Readable(t->cppName));
}

void BeginRegistration(const TypeInfo& t, const char* name, const char* cppName) {
    if (t.kind != TypeInfo::Kind::Unregistered)
        RegistryFault("type \"" + std::string(name) + "\" (" + Readable(cppName) +
                      ") registered twice (first as \"" + t.name + "\")");
}

void FinishRegistration(TypeInfo& t, const char* name, const char* cppName, TypeInfo::Kind kind) {
    t.name = name;
    t.cppName = cppName;
    t.kind = kind;
    TypeRegistry::Add(&t);
}

std::vector<std::string> SplitEnumNames(const char* list) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = list;; ++p) {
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

std::string WriteField(void* self, const FieldInfo& f, const Json& v, RefResolver* r) {
    return f.type->write(f.address(self), v, r);
}

Json ReadField(void* self, const FieldInfo& f) {
    return f.type->read(f.address(self));
}

namespace detail {

std::string Describe(const Json& v) {
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    switch (v.type()) {
        case Json::value_t::string:
            return "text " + s;
        case Json::value_t::array:
            return "a list " + s;
        case Json::value_t::object:
            return "an object " + s;
        case Json::value_t::boolean:
            return "a boolean " + s;
        case Json::value_t::null:
            return "null";
        default:
            return "the number " + s;
    }
}

Json ReadVector(const float* f, int n) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(static_cast<double>(f[i]));
    return out;
}

std::string WriteFloats(float* f, int n, const Json& v, const char* what) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        return std::string("expected a ") + what + " of " + std::to_string(n) + " numbers, got " +
               Describe(v);
    for (int i = 0; i < n; ++i) {
        if (!v[i].is_number())
            return std::string("expected numbers in the ") + what + ", got " + Describe(v);
    }
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(static_cast<float>(v[i].get<double>())))
            return OutOfRange(v[i]) + " in the " + what;
    for (int i = 0; i < n; ++i) f[i] = static_cast<float>(v[i].get<double>());
    return {};
}

std::string OutOfRange(const Json& v) {
    return Describe(v) + " is out of range (beyond 3.4e38)";
}

std::string WriteQuaternion(Quaternion& q, const Json& v) {
    // Three numbers are Euler degrees, four a quaternion; {"euler": [x, y, z]} reads as it says.
    const Json* e = &v;
    if (v.is_object() && v.size() == 1 && v.contains("euler")) e = &v["euler"];
    if (e->is_array() && e->size() == 3) {
        float a[3];
        std::string err = WriteFloats(a, 3, *e, "rotation");
        if (err.empty()) q = Quaternion::Euler(a[0], a[1], a[2]);
        return err;
    }
    if (e == &v && v.is_array() && v.size() == 4) {
        float a[4];
        std::string err = WriteFloats(a, 4, v, "rotation");
        if (!err.empty()) return err;
        // A zero quaternion has no direction to normalise to.
        double len = 0;
        for (float x : a) len += static_cast<double>(x) * x;
        if (!(len > 1e-12)) return "a rotation quaternion cannot be [0, 0, 0, 0]";
        q = Quaternion{a[0], a[1], a[2], a[3]}.normalized();
        return err;
    }
    return "expected a rotation as Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " +
           Describe(v);
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string WriteColor(Color& c, const Json& v) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float a[4] = {0, 0, 0, 1};
        std::string err = WriteFloats(a, static_cast<int>(v.size()), v, "colour");
        if (err.empty()) c = {a[0], a[1], a[2], a[3]};
        return err;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            float parts[4] = {0, 0, 0, 1};
            for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) return "bad colour " + s;
                parts[k] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            c = {parts[0], parts[1], parts[2], parts[3]};
            return {};
        }
    }
    return "expected a colour [r, g, b, a] or \"#RRGGBB\", got " + Describe(v);
}

std::string WriteEnum(int& out, const std::vector<std::string>& names, const Json& v) {
    if (v.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) {
                out = static_cast<int>(i);
                return {};
            }
        std::string all;
        for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
        return "unknown value " + v.dump() + (all.empty() ? "" : " (one of " + all + ")");
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (names.empty() || (i >= 0 && i < static_cast<int64_t>(names.size()))) {
            out = static_cast<int>(i);
            return {};
        }
        return "value " + v.dump() + " is out of range";
    }
    return "expected a name or a number, got " + Describe(v);
}

std::string WriteRecord(void* self, const TypeInfo& t, const Json& v, RefResolver* r) {
    if (!v.is_object()) return "expected an object for " + t.name + ", got " + Describe(v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = t.FindField(it.key());
        if (!f) return "unknown field \"" + it.key() + "\" in " + t.name;
        std::string e = f->type->write(f->address(self), it.value(), r);
        if (!e.empty()) return it.key() + ": " + e;
    }
    return {};
}

Json ReadRecord(const void* self, const TypeInfo& t) {
    Json out = Json::object();
    for (const FieldInfo* f : t.AllFields())
        out[f->name] = f->type->read(f->address(const_cast<void*>(self)));
    return out;
}

void RemapRecord(void* self, const TypeInfo& t, const CloneMap& m) {
    for (const FieldInfo* f : t.AllFields()) f->type->remap(f->address(self), m);
}

Json ReadObjectRef(Object* o) {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->Path();
    if (auto* c = dynamic_cast<Component*>(o))
        return c->gameObject()->Path() + "." + c->GetType().name;
    return o->name;
}

std::string WriteGameObjectRef(Handle<GameObject>& h, const Json& v, RefResolver* r) {
    if (v.is_null()) {
        h = nullptr;
        return {};
    }
    if (!r) return "no reference resolver here";
    std::string e;
    GameObject* go = r->ResolveObject(v, e);
    if (!go) return e.empty() ? "no object " + v.dump() : e;
    h = go;
    return {};
}

std::string ResolveComponentRef(Component*& out, const TypeInfo& type, const Json& v,
                                RefResolver* r) {
    out = nullptr;
    if (v.is_null()) return {};
    if (!r) return "no reference resolver here";
    std::string e;
    GameObject* go = r->ResolveObject(v, e);
    if (!go) return e.empty() ? "no object " + v.dump() : e;
    out = go->GetComponent(type);
    if (!out) return "object " + go->Path() + " has no " + type.name;
    return {};
}

Object* RemapObject(Object* o, const CloneMap& m) {
    Object* mapped = m.Map(o);
    return mapped ? mapped : o;
}

const TypeInfo& GameObjectType() {
    return TypeOf<GameObject>();
}
const TypeInfo& ComponentTypeOf(Component* c) {
    return c->GetType();
}
void* ComponentInstance(Component* c) {
    return static_cast<Object*>(c);
}

}  // namespace detail
}  // namespace engine
