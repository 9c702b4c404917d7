/*
 * Turns the names a script uses into places in the running world and moves JSON values in and out
 * of them through reflection. Walk follows a target step by step with a Cursor, which ends either
 * on an address with its value type or on the JSON an operation returned; ReadTarget, WriteTarget
 * and CallTarget each accept the ending that suits them. ValueFor prepares a literal for writing
 * and ComparableValue for comparing. A mistake in the script leaves as ScriptFault, thrown by
 * Fail, and a place the world lacks at the moment as Unreachable. Nothing found is kept between
 * calls.
 */
#include "apps/dirtbike/Resolve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Assets.h"

namespace dirtbike {
namespace {

using engine::GameObject;
using engine::TypeInfo;
using engine::ValueType;

// Being noreturn, it can end a branch that would otherwise have to give a value, as the last two
// branches of Member do.
[[noreturn]] void Fail(std::string message) {
    throw ScriptFault{std::move(message)};
}

// "a number", "an integer", "text".
std::string A(const std::string& kind) {
    if (kind == "text") return kind;
    bool vowel = !kind.empty() && std::string("aeiou").find(kind[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + kind;
}

// Matches parts[i] against `go` itself and the rest against its children, depth first. The search
// backs up: for A/B/C, when the first B has no C below it, the next child named B is tried. A
// destroyed object hides everything under it.
GameObject* FindBelow(GameObject* go, const std::vector<std::string_view>& parts, size_t i) {
    if (go->isDestroyed() || go->name != parts[i]) return nullptr;
    if (i + 1 == parts.size()) return go;
    for (engine::Transform* child : go->transform()->children())
        if (GameObject* hit = FindBelow(child->gameObject(), parts, i + 1)) return hit;
    return nullptr;
}

// Where the walk along a target stands: on a value in memory, or on a value an operation gave.
struct Cursor {
    // `vt` and `addr` describe the place while `computed` is false; once it is true, `value` holds
    // the result instead and the two stay null.
    const ValueType* vt = nullptr;
    void* addr = nullptr;
    bool computed = false;
    bool hasResult = true;  // false after an operation that returns nothing
    Json value;
    // The target as walked so far, indices included, for use in messages.
    std::string path;
};

std::string Plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Checks the argument count first, because the operation receives a bare pointer to the values
// without a length. Each literal is then converted against the type of its own parameter.
Json Invoke(const engine::OpInfo& op, void* self, const std::vector<Literal>& args,
            const std::string& where) {
    if (args.size() != op.params.size())
        Fail(where + " takes " + Plural(op.params.size(), "argument") + ", got " +
             std::to_string(args.size()));
    std::vector<Json> values;
    for (size_t i = 0; i < args.size(); ++i)
        values.push_back(
            ValueFor(args[i], *op.params[i], where + " argument " + std::to_string(i + 1)));
    ScriptRefs refs;
    Json result;
    // Failure comes back as text; an empty string means the operation ran.
    std::string err = op.invoke(self, values.data(), &refs, result);
    if (!err.empty()) Fail(where + ": " + err);
    return result;
}

// A member of the instance `self` (null for class-level members only) of `type`.
Cursor Member(void* self, const TypeInfo& type, const TargetStep& s, const std::string& path) {
    Cursor c;
    c.path = path;
    // A step written as a call skips both field lookups. Any other step tries an instance field,
    // then a static one, and only then an operation of that name.
    const engine::FieldInfo* f = s.call ? nullptr : type.FindField(s.name);
    const engine::StaticFieldInfo* sf = s.call ? nullptr : type.FindStatic(s.name);
    // A class-level target has no instance, so an instance field is passed over here and the
    // static lookup decides.
    if (f && self) {
        c.vt = f->type;
        c.addr = f->address(self);
    } else if (sf) {
        c.vt = sf->type;
        c.addr = sf->address;
    } else if (const engine::OpInfo* op = ChooseOverload(type, s.name, s.args)) {
        // The operation runs here, during the walk, so each Walk over such a target runs it again.
        c.computed = true;
        // Lets ReadTarget refuse an operation without a result, while CallTarget accepts it and
        // gives null.
        c.hasResult = op->result != nullptr;
        c.value = Invoke(*op, op->isStatic ? nullptr : self, s.args, path);
    } else if (s.call) {
        Fail(type.name + " has no operation \"" + s.name + "\"");
    } else {
        Fail(type.name + " has no field or operation \"" + s.name + "\"");
    }
    return c;
}

// Applies the indices from left to right, each to what the one before it reached: with [2][0],
// item 2 of the list becomes the current value and must itself be a list for [0].
void ApplyIndices(Cursor& c, const TargetStep& s) {
    for (size_t index : s.indices) {
        c.path += "[" + std::to_string(index) + "]";
        if (c.computed) {
            if (!c.value.is_array()) Fail(c.path + ": the result is not a list");
            // With 3 items, index 2 is the last that passes; index 3 is Unreachable rather than a
            // fault, since the list may be longer at another time.
            if (index >= c.value.size())
                throw Unreachable{c.path + " is past the end (" + Plural(c.value.size(), "item") +
                                  ")"};
            // The item lives inside `c.value`, so it is copied out before `c.value` is replaced.
            Json item = c.value[index];
            c.value = std::move(item);
            continue;
        }
        if (c.vt->kind != ValueType::Kind::List)
            Fail(c.path + " is " + A(c.vt->name) + ", not a list");
        size_t n = c.vt->size(c.addr);
        if (index >= n) throw Unreachable{c.path + " is past the end (" + Plural(n, "item") + ")"};
        c.addr = c.vt->at(c.addr, index);
        c.vt = c.vt->element;
    }
}

// An asset type at the head of a target stands for its own file, assets/TYPE.json (the asset
// cache keeps it alive).
engine::Asset* AssetHead(const TypeInfo& type) {
    std::string err;
    std::shared_ptr<engine::Asset> a = engine::Assets::Load(type.name, type, err);
    if (!a) throw Unreachable{"no " + type.name + " asset (" + err + ")"};
    return a.get();
}

// For TYPE.a.b[1].c, step 0 looks up `a` on the head, step 1 follows `a` and looks up `b`,
// ApplyIndices moves on to item 1, and step 2 follows that item to `c`. The target needs at least
// one step, because only Member gives the cursor its place.
Cursor Walk(const Target& t) {
    const TypeInfo* type = engine::TypeRegistry::Find(t.type);
    if (!type) Fail("unknown type \"" + t.type + "\"");
    void* self = nullptr;
    const TypeInfo* selfType = type;
    if (StartsClassLevel(t)) {
        // Class-level: no instance.
    } else if (type->kind == TypeInfo::Kind::Asset) {
        engine::Asset* a = AssetHead(*type);
        // Converted to engine::Object* first, since a void* forgets its type and reflection must
        // get the same base address whatever the derived class is.
        self = static_cast<engine::Object*>(a);
        // The type of the actual instance, so members of a derived class are found even when the
        // target names its base.
        selfType = &a->GetType();
    } else {
        engine::Component* c = FirstLive(*type);
        if (!c) throw Unreachable{"no live " + t.type};
        self = static_cast<engine::Object*>(c);
        selfType = &c->GetType();
    }
    std::string path = t.type;
    Cursor cur;
    for (size_t i = 0; i < t.steps.size(); ++i) {
        const TargetStep& s = t.steps[i];
        if (i > 0) {
            // Step into what the previous member holds.
            if (cur.computed) Fail(path + ": cannot step into the result of an operation");
            if (!cur.vt->deref) Fail(path + " is " + A(cur.vt->name) + "; it has no members");
            auto [ptr, next] = cur.vt->deref(cur.addr);
            // A null reference may be filled in later, so this is Unreachable and not a script
            // fault.
            if (!ptr) throw Unreachable{path + " is null"};
            self = ptr;
            selfType = next;
        }
        path += "." + s.name;
        cur = Member(self, *selfType, s, path);
        ApplyIndices(cur, s);
        // Takes over the indices too, so that messages about the next step show them.
        path = cur.path;
    }
    return cur;
}

}  // namespace

std::vector<engine::Scene*> VisibleScenes() {
    engine::World& w = engine::World::Current();
    std::vector<engine::Scene*> out;
    if (engine::Scene* a = w.activeScene(); a && !a->isHidden()) out.push_back(a);
    // The search through `out` keeps the active scene from being listed a second time.
    for (engine::Scene* s : w.loadedScenes())
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    if (engine::Scene* p = w.persistentScene()) out.push_back(p);
    return out;
}

GameObject* FindByPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::vector<std::string_view> parts;
    for (size_t pos = 0;;) {
        size_t slash = path.find('/', pos);
        // For the last part `slash` is npos, and substr then takes all that remains.
        parts.push_back(path.substr(pos, slash == std::string_view::npos ? slash : slash - pos));
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    // An empty path, a trailing slash or a double one, as in "A//B", gives an empty part and
    // matches nothing.
    for (std::string_view p : parts)
        if (p.empty()) return nullptr;
    for (engine::Scene* s : VisibleScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (GameObject* hit = FindBelow(root, parts, 0)) return hit;
    return nullptr;
}

// A plain name is also a path of one part, so a root object of that name wins over a nested one
// created earlier.
GameObject* FindByNameOrPath(std::string_view name) {
    if (GameObject* go = FindByPath(name)) return go;
    std::vector<engine::Scene*> scenes = VisibleScenes();
    for (auto& go : engine::World::Current().objects())
        if (!go->isDestroyed() && go->name == name &&
            std::find(scenes.begin(), scenes.end(), go->scene()) != scenes.end())
            return go.get();
    return nullptr;
}

engine::Component* FirstLive(const TypeInfo& type) {
    engine::World& w = engine::World::Current();
    std::vector<engine::Component*> found = w.FindObjectsOfType(type, false);
    if (found.empty()) found = w.FindObjectsOfType(type, true);
    return found.empty() ? nullptr : found.front();
}

// Accepts both the {"object": NAME} form that ValueFor makes and a bare string; `error` is set
// whenever the result is null.
GameObject* ScriptRefs::ResolveObject(const Json& ref, std::string& error) {
    std::string name;
    if (ref.is_object() && ref.contains("object") && ref["object"].is_string())
        name = ref["object"].get<std::string>();
    else if (ref.is_string())
        name = ref.get<std::string>();
    else {
        error = "expected an object reference (@NAME), got " + ref.dump();
        return nullptr;
    }
    GameObject* go = FindByNameOrPath(name);
    if (!go) error = "no object named \"" + name + "\"";
    return go;
}

std::shared_ptr<engine::Asset> ScriptRefs::ResolveAsset(const std::string& ref,
                                                        const TypeInfo& type, std::string& error) {
    // Only the first colon splits: "clip:Jump" gives scheme "clip" and name "Jump", "a:b:c" gives
    // "a" and "b:c", and a text without a colon uses the scheme "asset".
    size_t colon = ref.find(':');
    std::string scheme = colon == std::string::npos ? "asset" : ref.substr(0, colon);
    std::string name = colon == std::string::npos ? ref : ref.substr(colon + 1);
    return engine::AssetSchemes::Resolve(scheme, name, type, error);
}

Json ValueFor(const Literal& v, const ValueType& type, std::string_view where) {
    using K = ValueType::Kind;
    // Does not return, because Fail throws, so the code after a mismatch can rely on the kinds
    // fitting.
    auto mismatch = [&](const char* what) -> void {
        Fail(std::string(where) + " holds " + A(type.name) + ", and " + v.source + " is " + what);
    };
    switch (v.kind) {
        case Literal::Kind::Plain:
            if (type.kind == K::AssetRef && v.plain.is_string())
                mismatch("text (write asset:FILE or clip:NAME)");
            // A plain null passes, which lets a script clear a reference.
            if ((type.kind == K::ObjectRef || type.kind == K::ComponentRef) && !v.plain.is_null())
                mismatch("not a reference (write @NAME or @NAME.TYPE)");
            return v.plain;
        case Literal::Kind::Object:
            if (type.kind != K::ObjectRef && type.kind != K::ComponentRef)
                mismatch("an object reference");
            return Json{{"object", v.object}};
        case Literal::Kind::Component: {
            if (type.kind != K::ObjectRef && type.kind != K::ComponentRef)
                mismatch("a component reference");
            const TypeInfo* named = engine::TypeRegistry::Find(v.component);
            if (!named) Fail("unknown type \"" + v.component + "\"");
            if (type.kind == K::ComponentRef) {
                const TypeInfo* want = type.target();
                // A type derived from the wanted one is accepted.
                if (!named->IsA(*want))
                    Fail(std::string(where) + " holds " + A(want->name) + ", and " + v.component +
                         " is not one");
            }
            GameObject* go = FindByNameOrPath(v.object);
            if (!go) Fail("no object named \"" + v.object + "\"");
            if (!go->GetComponent(*named)) Fail("object " + go->Path() + " has no " + v.component);
            // The component type is checked above but not passed on; the JSON names the object
            // alone.
            return Json{{"object", v.object}};
        }
        case Literal::Kind::Asset:
            if (type.kind != K::AssetRef) mismatch("an asset reference");
            return v.asset;
    }
    return nullptr;
}

Json ComparableValue(const Literal& v) {
    switch (v.kind) {
        case Literal::Kind::Plain:
            return v.plain;
        case Literal::Kind::Object: {
            GameObject* go = FindByNameOrPath(v.object);
            if (!go) Fail("no object named \"" + v.object + "\"");
            return go->Path();
        }
        case Literal::Kind::Component: {
            GameObject* go = FindByNameOrPath(v.object);
            if (!go) Fail("no object named \"" + v.object + "\"");
            const TypeInfo* t = engine::TypeRegistry::Find(v.component);
            engine::Component* c = t ? go->GetComponent(*t) : nullptr;
            if (!c) Fail("object " + go->Path() + " has no " + v.component);
            // Uses the component's actual type, so a literal written with a base type compares as
            // the derived one.
            return go->Path() + "." + c->GetType().name;
        }
        case Literal::Kind::Asset: {
            ScriptRefs refs;
            std::string err;
            auto asset = refs.ResolveAsset(v.asset, engine::TypeOf<engine::Asset>(), err);
            if (!asset) Fail(v.asset + ": " + (err.empty() ? "not found" : err));
            return static_cast<engine::Object*>(asset.get())->name;
        }
    }
    return nullptr;
}

Json ReadTarget(const Target& t) {
    Cursor c = Walk(t);
    if (c.computed) {
        if (!c.hasResult) Fail(c.path + " returns nothing");
        return c.value;
    }
    return c.vt->Read(c.addr);
}

void WriteTarget(const Target& t, const Literal& value) {
    Cursor c = Walk(t);
    if (c.computed) Fail(c.path + " is an operation; set writes fields");
    if (c.vt->kind == ValueType::Kind::Callback) Fail(c.path + " is a callback; it is set in code");
    ScriptRefs refs;
    // The value is converted against the type of the place the walk ended on, so the same literal
    // may fit one field and be refused by another.
    std::string err = c.vt->write(c.addr, ValueFor(value, *c.vt, c.path), &refs);
    if (!err.empty()) Fail(c.path + ": " + err);
}

Json CallTarget(const Target& t) {
    Cursor c = Walk(t);
    if (!c.computed) Fail(c.path + " is a field, not an operation");
    // Nothing is left to run here: Member invoked the operation during the walk.
    return c.value;
}

}  // namespace dirtbike
