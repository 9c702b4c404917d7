/*
 * Turns the bindings of a scene file into checked calls and runs them when an event fires. The
 * write functions of the value types below go through WriteCall, which resolves target, component,
 * operation and argument and stores handles, so mistakes surface at load. Invoke later finds the
 * operation again by name and passes the stored JSON, with BoundArgument supplying the object or
 * asset found at load. ReadCall turns a binding back into JSON, and RemapCall redirects its
 * handles when a template is copied. Failures travel as text, where an empty string means success.
 */
#include "engine/ui/PersistentEvent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

namespace engine {

REGISTER_TYPE(PersistentCall) {
    FIELDS(component, method);
}

namespace {

constexpr const char* kBindingForm =
    "expected a binding {\"target\": {\"ref\": ...}, \"component\": \"TYPE\", \"method\": "
    "\"NAME\", "
    "\"argument\": VALUE}";

// Hands the operation the object or asset found when the binding was read.
class BoundArgument final : public RefResolver {
  public:
    BoundArgument(GameObject* go, std::shared_ptr<Asset> asset)
        : go_(go), asset_(std::move(asset)) {}
    // The JSON is ignored, since the reference was already resolved when the binding was read. The
    // pointer comes from a handle taken just before the call, and a null one becomes an error
    // here.
    GameObject* ResolveObject(const Json&, std::string& error) override {
        if (!go_) error = "the argument object is gone";
        return go_;
    }
    std::shared_ptr<Asset> ResolveAsset(const std::string& ref, const TypeInfo&,
                                        std::string& error) override {
        if (!asset_) error = "no asset " + ref + " was bound";
        return asset_;
    }

  private:
    GameObject* go_;
    std::shared_ptr<Asset> asset_;
};

// Values that the argument's JSON kind cannot hold are refused at once; the rest (vectors,
// colours) are checked by the operation's own conversion when it runs.
std::string CheckPlainArgument(const ValueType& p, const Json& v) {
    using K = ValueType::Kind;
    // An empty result means acceptable. The JSON library keeps integers and floats apart, so 2
    // suits both an Int and a Float parameter, while 2.0 is refused for an Int.
    switch (p.kind) {
        case K::Bool:
            return v.is_boolean() ? "" : "expected true or false, got " + detail::Describe(v);
        case K::Int:
            return v.is_number_integer() ? "" : "expected an integer, got " + detail::Describe(v);
        case K::Float:
            return v.is_number() ? "" : "expected a number, got " + detail::Describe(v);
        case K::String:
            return v.is_string() ? "" : "expected text, got " + detail::Describe(v);
        case K::Enum: {
            if (!v.is_string()) return "expected a name, got " + detail::Describe(v);
            if (p.enumNames && std::find(p.enumNames->begin(), p.enumNames->end(),
                                         v.get<std::string>()) == p.enumNames->end())
                return "unknown value \"" + v.get<std::string>() + "\"";
            return {};
        }
        case K::Callback:
        case K::List:
        case K::Record:
            return "a binding cannot pass a " + p.name;
        default:
            return {};
    }
}

// Used for a value type's "write", with or without an event value to fall back on.
std::string WriteCall(PersistentCall& call, const Json& v, RefResolver* r, bool eventHasValue) {
    if (!v.is_object()) return std::string(kBindingForm) + ", got " + detail::Describe(v);
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
            it.key() != "argument")
            return "unknown field \"" + it.key() + "\" in a binding";
    // Everything is collected in a local and moved into the caller's binding as the last step, so
    // a failed check leaves the old binding as it was.
    PersistentCall out;
    auto target = v.find("target");
    if (target == v.end() || target->is_null()) return "a binding needs a \"target\"";
    if (!r) return "no reference resolver here";
    std::string e;
    GameObject* go = r->ResolveObject(*target, e);
    if (!go) return "target: " + (e.empty() ? "no object " + target->dump() : e);

    // The search starts with the game object's own type. A component that is left out or named
    // "GameObject" therefore keeps self on the object; another name must be a registered component
    // type that the object carries.
    const TypeInfo* type = &detail::GameObjectType();
    Object* self = go;
    if (auto c = v.find("component"); c != v.end() && !c->is_null()) {
        if (!c->is_string()) return "component: expected a type name, got " + detail::Describe(*c);
        out.component = c->get<std::string>();
        if (out.component != type->name) {
            type = TypeRegistry::Find(out.component);
            if (!type || type->kind != TypeInfo::Kind::Component)
                return "component: unknown component type \"" + out.component + "\"";
            Component* comp = go->GetComponent(*type);
            if (!comp) return "component: object " + go->Path() + " has no " + out.component;
            self = comp;
        }
    }
    out.target = Handle<Object>(self);

    auto m = v.find("method");
    if (m == v.end() || !m->is_string()) return "a binding needs a \"method\" name";
    out.method = m->get<std::string>();
    const OpInfo* op = type->FindOp(out.method);
    if (!op) return "method: " + type->name + " has no operation \"" + out.method + "\"";
    if (op->params.size() > 1)
        return "method: " + out.method + " takes " + std::to_string(op->params.size()) +
               " arguments; a binding passes at most one";

    auto a = v.find("argument");
    bool hasArg = a != v.end() && !a->is_null();
    if (op->params.empty()) {
        if (hasArg) return "argument: " + out.method + " takes no argument";
    } else if (!hasArg) {
        // Otherwise out.argument stays null, which is how Invoke knows to use the event's value.
        // Whether that value suits the parameter shows only when the operation runs.
        if (!eventHasValue) return "argument: " + out.method + " needs an argument";
    } else {
        const ValueType& p = *op->params[0];
        using K = ValueType::Kind;
        // Kept for references too: Invoke takes a non-null argument as the sign that the binding
        // brings its own, and ReadCall can fall back on it.
        out.argument = std::make_shared<const Json>(*a);
        if (p.kind == K::ObjectRef || p.kind == K::ComponentRef) {
            GameObject* arg = r->ResolveObject(*a, e);
            if (!arg) return "argument: " + (e.empty() ? "no object " + a->dump() : e);
            // The game object is what gets stored even when the parameter wants a component, so
            // this check confirms at load that it carries one of that type.
            if (p.kind == K::ComponentRef && p.target && !arg->GetComponent(*p.target()))
                return "argument: object " + arg->Path() + " has no " + p.target()->name;
            out.objectArgument = arg;
        } else if (p.kind == K::AssetRef) {
            if (!a->is_string())
                return "argument: expected an asset name, got " + detail::Describe(*a);
            auto asset = r->ResolveAsset(a->get<std::string>(), *p.target(), e);
            if (!asset)
                return "argument: " + (e.empty() ? "asset not found: " + a->get<std::string>() : e);
            out.assetArgument = std::move(asset);
        } else if (std::string bad = CheckPlainArgument(p, *a); !bad.empty()) {
            return "argument: " + bad;
        }
    }
    call = std::move(out);
    return {};
}

// Gives back the scene file form. The target may be a component, but the file names the game
// object and gives the component's type separately, so the owner is what gets written.
Json ReadCall(const PersistentCall& c) {
    Json out = Json::object();
    Object* o = c.target.get();
    auto* comp = dynamic_cast<Component*>(o);
    detail::ReadObjectRef(comp ? comp->gameObject() : o, out["target"]);
    if (!c.component.empty()) out["component"] = c.component;
    out["method"] = c.method;
    if (c.argument) {
        // The handle is preferred to the saved JSON, because RemapCall redirects the handle and
        // leaves the JSON naming the template's object.
        if (c.objectArgument)
            detail::ReadObjectRef(c.objectArgument.get(), out["argument"]);
        else
            out["argument"] = *c.argument;
    }
    return out;
}

// Only the handles are redirected; the argument JSON and the asset stay shared between the copies.
// The cast relies on a game object being remapped to a game object. A handle that yields null is
// left alone.
void RemapCall(PersistentCall& c, const CloneMap& m) {
    if (Object* o = c.target.get()) c.target = Handle<Object>(detail::RemapObject(o, m));
    if (GameObject* g = c.objectArgument.get())
        c.objectArgument = Handle<GameObject>(static_cast<GameObject*>(detail::RemapObject(g, m)));
}

// All or nothing: the new list replaces the old one only when every binding passes. If the second
// of two entries has a valid target but no method, the error starts with "[1]: " and the old calls
// remain.
std::string WriteEventCalls(std::vector<PersistentCall>& calls, const Json& v, RefResolver* r,
                            bool eventHasValue) {
    if (!v.is_array()) return "expected a list of bindings, got " + detail::Describe(v);
    std::vector<PersistentCall> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        std::string e = WriteCall(out[i], v[i], r, eventHasValue);
        if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
    }
    calls = std::move(out);
    return {};
}

// Describes an event as a list whose elements are its bindings. The untyped pointers passed in
// must point to an E, because the functions cast them straight to E*.
template <class E>
ValueType EventValueType(bool eventHasValue) {
    ValueType t;
    t.kind = ValueType::Kind::List;
    t.name = "event";
    t.element = &ValueTypeOf<PersistentCall>();
    t.size = [](const void* a) { return static_cast<const E*>(a)->persistentCalls.size(); };
    t.at = [](void* a, size_t i) -> void* { return &static_cast<E*>(a)->persistentCalls[i]; };
    t.read = [](const void* a, Json& out) {
        out = Json::array();
        for (const auto& c : static_cast<const E*>(a)->persistentCalls) out.push_back(ReadCall(c));
    };
    // Plain function pointers: pick the writer by the event's kind.
    if (eventHasValue)
        t.write = [](void* a, const Json& v, RefResolver* r) -> std::string {
            return WriteEventCalls(static_cast<E*>(a)->persistentCalls, v, r, true);
        };
    else
        t.write = [](void* a, const Json& v, RefResolver* r) -> std::string {
            return WriteEventCalls(static_cast<E*>(a)->persistentCalls, v, r, false);
        };
    t.copy = [](void* d, const void* s) {
        static_cast<E*>(d)->persistentCalls = static_cast<const E*>(s)->persistentCalls;
    };
    t.remap = [](void* a, const CloneMap& m) {
        for (auto& c : static_cast<E*>(a)->persistentCalls) RemapCall(c, m);
    };
    return t;
}

}  // namespace

template <>
const ValueType& ValueTypeOf<PersistentCall>() {
    static const ValueType vt = [] {
        ValueType t;
        t.kind = ValueType::Kind::Record;
        t.name = "binding";
        t.target = [] { return &TypeOf<PersistentCall>(); };
        t.read = [](const void* a, Json& out) {
            out = ReadCall(*static_cast<const PersistentCall*>(a));
        };
        // On its own (outside an event) a binding has no event value to fall back on.
        t.write = [](void* a, const Json& v, RefResolver* r) {
            return WriteCall(*static_cast<PersistentCall*>(a), v, r, false);
        };
        t.copy = [](void* d, const void* s) {
            *static_cast<PersistentCall*>(d) = *static_cast<const PersistentCall*>(s);
        };
        t.remap = [](void* a, const CloneMap& m) {
            RemapCall(*static_cast<PersistentCall*>(a), m);
        };
        return t;
    }();
    return vt;
}

template <>
const ValueType& ValueTypeOf<BoundEvent>() {
    static const ValueType vt = EventValueType<BoundEvent>(false);
    return vt;
}
// Passing true lets a binding leave out its argument and take the event's number instead.
template <>
const ValueType& ValueTypeOf<UnityEventFloat>() {
    static const ValueType vt = EventValueType<UnityEventFloat>(true);
    return vt;
}
template <>
const ValueType& ValueTypeOf<UnityEventBool>() {
    static const ValueType vt = EventValueType<UnityEventBool>(true);
    return vt;
}

std::string PersistentCall::Invoke(const Json* dynamicArg) const {
    Object* o = target.get();
    if (!o) return "the target of " + method + " is gone";
    const TypeInfo& type = o->GetType();
    const OpInfo* op = type.FindOp(method);
    if (!op) return type.name + " has no operation \"" + method + "\"";
    void* self = o;
    Json result;
    if (op->params.empty()) return op->invoke(self, nullptr, nullptr, result);
    const Json* arg = argument ? argument.get() : dynamicArg;
    if (!arg) return method + " needs an argument";
    BoundArgument bound(objectArgument.get(), assetArgument);
    return op->invoke(self, arg, &bound, result);
}

// An index outside the list gives an empty name instead of reading past the bindings.
std::string PersistentEvent::GetPersistentMethodName(int i) const {
    if (i < 0 || i >= GetPersistentEventCount()) return {};
    return persistentCalls[static_cast<size_t>(i)].method;
}

void PersistentEvent::InvokePersistent(const Json* dynamicArg) const {
    // Copy: a binding may rewrite the event it belongs to (a screen rebinding its buttons).
    auto calls = persistentCalls;
    for (const auto& c : calls) {
        std::string e = c.Invoke(dynamicArg);
        if (!e.empty()) Debug::LogError("event binding " + c.component + "." + c.method + ": " + e);
    }
}

void PersistentEvent::InvokePersistentWith(float value) const {
    Json v = value;
    InvokePersistent(&v);
}
void PersistentEvent::InvokePersistentWith(bool value) const {
    Json v = value;
    InvokePersistent(&v);
}

// The listeners are copied after the bindings have run, so those that a binding adds or clears
// already count in this call, while changes made by a listener wait for the next one. The copy
// also keeps the loop valid when a listener edits the list. Empty functions are skipped because
// calling one throws.
void BoundEvent::Invoke() const {
    InvokePersistent(nullptr);
    auto copy = listeners_;
    for (auto& f : copy)
        if (f) f();
}

}  // namespace engine
