// Reading and writing values as JSON, by kind: what the value kinds in Reflection.h hand on, so
// that only this file (and the loaders and tools that read files) compiles the JSON library.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

// Wraps the kind's read callback, which fills a Json passed to it, so that callers can nest the
// result in an expression, as ReadList and ReadRecord do.
Json ValueType::Read(const void* addr) const {
    Json out;
    read(addr, out);
    return out;
}

// The result is an error message, and an empty string means the write succeeded. The Write
// functions below keep to the same rule.
std::string WriteField(void* self, const FieldInfo& f, const Json& v, RefResolver* r) {
    return f.type->write(f.address(self), v, r);
}

Json ReadField(void* self, const FieldInfo& f) {
    return f.type->Read(f.address(self));
}

namespace detail {

// Names the kind of a value and shows a shortened dump of it, for the error messages of the
// writers below.
std::string Describe(const Json& v) {
    // The replace handler swaps invalid UTF-8 for a substitute character. The library's default
    // handler would throw here, in the middle of building an error message.
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Counted in bytes: a dump of 41 or more is cut to 37 and gains three dots, so the result is
    // 40 at most.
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

// Finite floats widen to double exactly, so reading them here and writing them back through
// WriteFloats gives the same values.
void ReadVector(const float* f, int n, Json& out) {
    out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(static_cast<double>(f[i]));
}

// Checks the count, then the kinds, then the ranges, and stores only when all have passed, so a
// failed write leaves f as it was.
std::string WriteFloats(float* f, int n, const Json& v, const char* what) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        return std::string("expected a ") + what + " of " + std::to_string(n) + " numbers, got " +
               Describe(v);
    for (int i = 0; i < n; ++i) {
        if (!v[i].is_number())
            return std::string("expected numbers in the ") + what + ", got " + Describe(v);
    }
    // Tested after narrowing to float: 1e39 is finite as a double but too large for a float.
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(static_cast<float>(v[i].get<double>())))
            return OutOfRange(v[i]) + " in the " + what;
    for (int i = 0; i < n; ++i) f[i] = static_cast<float>(v[i].get<double>());
    return {};
}

std::string OutOfRange(const Json& v) {
    return Describe(v) + " is out of range (beyond 3.4e38)";
}

void ReadNull(Json& out) {
    out = nullptr;
}

void ReadBool(bool b, Json& out) {
    out = b;
}

std::string WriteBool(bool& b, const Json& v) {
    if (v.is_boolean()) {
        b = v.get<bool>();
        return {};
    }
    // The integers 0 and 1 pass for false and true. 2 is refused, and so is 1.0, which the library
    // holds as a floating number.
    if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)) {
        b = v.get<int64_t>() == 1;
        return {};
    }
    return "expected true or false, got " + Describe(v);
}

void ReadInteger(int64_t i, Json& out) {
    out = i;
}

std::string WriteInteger(long double& out, long double min, long double max, const Json& v) {
    long double d = 0;
    // Unsigned comes first because is_number_integer is also true for unsigned values, and reading
    // one above the int64_t maximum as signed would turn it negative.
    if (v.is_number_unsigned())
        d = static_cast<long double>(v.get<uint64_t>());
    else if (v.is_number_integer())
        d = static_cast<long double>(v.get<int64_t>());
    else if (v.is_number_float() && std::isfinite(v.get<double>()) &&
             v.get<double>() == std::trunc(v.get<double>()))
        d = static_cast<long double>(v.get<double>());
    else
        return "expected an integer, got " + Describe(v);
    if (!(d >= min && d <= max)) return "the number " + v.dump() + " is out of range";
    out = d;
    return {};
}

void ReadNumber(double d, Json& out) {
    out = d;
}

std::string WriteNumber(double& out, const Json& v) {
    if (!v.is_number()) return "expected a number, got " + Describe(v);
    out = v.get<double>();
    return {};
}

void ReadText(const std::string& s, Json& out) {
    out = s;
}

std::string WriteText(std::string& s, const Json& v) {
    if (!v.is_string()) return "expected text, got " + Describe(v);
    s = v.get<std::string>();
    return {};
}

void ReadEnum(int64_t i, const std::vector<std::string>* names, Json& out) {
    if (!names) {
        out = i;
        return;
    }
    // A negative i becomes a huge size_t, so the single comparison below catches both ends. With
    // three names, 1 gives the second name, while 3 and -1 give the texts "3" and "-1".
    auto k = static_cast<size_t>(i);
    out = k < names->size() ? (*names)[k] : std::to_string(static_cast<int>(i));
}

void ReadList(const void* list, const ValueType& t, Json& out) {
    out = Json::array();
    // The at callback wants a mutable pointer. The elements are only handed on to Read.
    void* self = const_cast<void*>(list);
    for (size_t i = 0, n = t.size(list); i < n; ++i) out.push_back(t.element->Read(t.at(self, i)));
}

// Writes element by element in place, so an error at index 2 leaves items 0 and 1 already written,
// and a resizable list already resized. The index goes in front of the element's own message,
// which lets nested errors read as a path.
std::string WriteList(void* list, const ValueType& t, const Json& v, RefResolver* r) {
    if (!v.is_array()) return "expected a list, got " + Describe(v);
    // Kinds that can resize take their length from the JSON. The others have a fixed length that
    // the JSON must match.
    if (t.resize)
        t.resize(list, v.size());
    else if (v.size() != t.size(list))
        return "expected a list of " + std::to_string(t.size(list)) + " items, got " +
               std::to_string(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        std::string e = t.element->write(t.at(list, i), v[i], r);
        if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
    }
    return {};
}

std::string ResolveAssetRef(std::shared_ptr<Asset>& out, std::string& ref, const TypeInfo& type,
                            const Json& v, RefResolver* r) {
    // Cleared first, so null and every failure leave no asset behind. ref is set only once the
    // value is known to be text and there is a resolver, and it keeps the requested name when the
    // lookup fails.
    out = nullptr;
    if (v.is_null()) return {};
    if (!v.is_string()) return "expected an asset name, got " + Describe(v);
    if (!r) return "no asset resolver here";
    ref = v.get<std::string>();
    std::string e;
    out = r->ResolveAsset(ref, type, e);
    if (!out) return e.empty() ? "asset not found: " + ref : e;
    return {};
}

void ReadAssetRef(const Object* asset, Json& out) {
    if (asset)
        out = asset->name;
    else
        out = nullptr;
}

// Indexing needs the complete Json type, so code that does not compile the library comes through
// here. The caller must keep i within the arguments, as there is no check.
const Json& ArgAt(const Json* args, size_t i) {
    return args[i];
}

// q is assigned only when the whole value has been accepted, so an error leaves the old rotation
// in place.
std::string WriteQuaternion(Quaternion& q, const Json& v) {
    // Three numbers are Euler degrees, four a quaternion; {"euler": [x, y, z]} reads as it says.
    const Json* e = &v;
    // e is where three Euler numbers may be found: the value itself, or the list under "euler"
    // when that is the object's only key.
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
        // len is the squared length, so the limit of 1e-12 refuses quaternions shorter than about
        // 1e-6. [0, 0, 0, 2] has a len of 4 and goes on to be normalised.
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

// List numbers are stored as they come, without a limit of 0 to 1, while hex pairs are divided by
// 255. c changes only on success.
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
            // i steps over digit pairs and k over channels. "#FF8000" gives 1, about 0.502 and 0,
            // and alpha keeps its default of 1 because only nine characters carry a fourth pair.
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
        // Without names there is no range to check, so any integer passes. With three names only
        // 0, 1 and 2 do.
        if (names.empty() || (i >= 0 && i < static_cast<int64_t>(names.size()))) {
            out = static_cast<int>(i);
            return {};
        }
        return "value " + v.dump() + " is out of range";
    }
    return "expected a name or a number, got " + Describe(v);
}

// Fields that the JSON leaves out keep their values. The first unknown key or failed field stops
// the write, and the fields handled before it stay written.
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

void ReadRecord(const void* self, const TypeInfo& t, Json& out) {
    out = Json::object();
    for (const FieldInfo* f : t.AllFields())
        out[f->name] = f->type->Read(f->address(const_cast<void*>(self)));
}

// Each field's own kind does the remapping, so references nested inside records are reached as
// well.
void RemapRecord(void* self, const TypeInfo& t, const CloneMap& m) {
    for (const FieldInfo* f : t.AllFields()) f->type->remap(f->address(self), m);
}

void ReadRecordOrNull(const void* self, const TypeInfo& t, Json& out) {
    if (self)
        ReadRecord(self, t, out);
    else
        out = nullptr;
}

bool IsNull(const Json& v) {
    return v.is_null();
}

// Null gives JSON null, and a game object gives its path. A component gives its object's path, a
// dot and its type name, because its own name would not tell which object it sits on.
void ReadObjectRef(Object* o, Json& out) {
    if (!o)
        out = nullptr;
    else if (auto* go = dynamic_cast<GameObject*>(o))
        out = go->Path();
    else if (auto* c = dynamic_cast<Component*>(o))
        out = c->gameObject()->Path() + "." + c->GetType().name;
    else
        out = o->name;
}

// A failed lookup leaves h unchanged, unlike ResolveComponentRef, which clears its output first.
// The resolver's own message is preferred to the general one.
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
    // The JSON value only finds the object. Which component is meant follows from the type of the
    // field.
    out = go->GetComponent(type);
    if (!out) return "object " + go->Path() + " has no " + type.name;
    return {};
}

Object* RemapObject(Object* o, const CloneMap& m) {
    Object* mapped = m.Map(o);
    // A null from the map means that o was not copied, so a reference to something outside the
    // copy goes on pointing at the original.
    return mapped ? mapped : o;
}

const TypeInfo& GameObjectType() {
    return TypeOf<GameObject>();
}
const TypeInfo& ComponentTypeOf(Component* c) {
    return c->GetType();
}
void* ComponentInstance(Component* c) {
    // Field addresses are worked out from the Object base, as in CopyFields and Instantiate in
    // World.cpp. Once the pointer is a void* the base can no longer be adjusted, so the cast must
    // come first.
    return static_cast<Object*>(c);
}

}  // namespace detail
}  // namespace engine
