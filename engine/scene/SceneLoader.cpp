/*
 * Turns scene text into live objects and reports what is wrong with it. LoadScene leads to
 * LoadFile, LoadFile to LoadText, and LoadText parses the document and hands it to BuildScene;
 * prefab files enter by BuildTemplate instead. Both builders run a Builder inside BuildBatch,
 * which opens a construction batch on the current world and destroys the new roots if the Builder
 * has gathered even one error. Problems are collected along the way, so one load can name several
 * of them. The parsed document has to outlive the Builder, which keeps pointers into it between
 * its two passes.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>

#include "engine/core/Limits.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "engine/scene/LoaderDetail.h"

namespace engine {
namespace scene_detail {

namespace {

// Serves only the spelling suggestions for unknown keys; ApplyKeys makes the actual choice with
// its chain of comparisons. A new key has to be added in both places, or it works without ever
// being suggested.
const std::vector<std::string_view> kObjectKeys = {
    "name",     "id",    "tag",        "layer",    "active", "position",
    "rotation", "scale", "components", "children", "prefab", "overrides"};

const char* kRefForms =
    "expected a reference {\"ref\": \"path\"}, {\"ref\": \"#id\"} or {\"prefab\": \"NAME\"}";

// Builds one file: objects first (pass 1), then every component field once all objects exist
// (pass 2), so references may point anywhere in the file.
class Builder final : public RefResolver {
  public:
    // The label is held by reference, so the caller's string must live as long as the Builder.
    Builder(World& world, Scene& scene, const std::string& label)
        : world_(world), scene_(scene), label_(label) {}

    // One entry here is enough to fail the whole file: BuildBatch looks at this list when the
    // build ends, not at a return value.
    std::vector<ContentError> errors;
    // Objects built with a parent node of -1. A prefab's root counts as one although its transform
    // sits under the holder, so destroying these removes everything the file built and leaves the
    // holder.
    std::vector<GameObject*> roots;

    // `slot` names the place in the parent for errors before the object exists ("children[2]").
    void BuildObject(const Json& j, Transform* parent, int parentNode, const std::string& slot,
                     const std::string* defaultName = nullptr);
    // Call it once, after the last BuildObject: references are looked up among the objects, ids
    // and roots known by then.
    void WriteFields();

    GameObject* ResolveObject(const Json& ref, std::string& error) override;
    std::shared_ptr<Asset> ResolveAsset(const std::string& ref, const TypeInfo& type,
                                        std::string& error) override {
        return ResolveAssetRef(ref, type, error);
    }

  private:
    // One step of an error path, addressed by its index in nodes_, since pointers would break when
    // the vector grows. `parent` is an earlier index or -1 at the top, so a walk upwards always
    // ends.
    struct Node {
        GameObject* go;
        int parent;
    };
    // A component waiting for the second pass. `json` points at its entry in the caller's
    // document, which must be neither changed nor freed before WriteFields has run.
    struct Pending {
        int node;
        const Json* json;
        Component* comp;
    };

    // A node of -1 gives an empty object path, which is how a faulty top-level entry is reported
    // when it has no object yet.
    void Error(int node, std::string field, std::string message) {
        errors.push_back({label_, PathOf(node), std::move(field), std::move(message)});
    }
    // Only built for messages, so the happy path never joins names.
    std::string PathOf(int node) const {
        // Walks from the object up to the root, then joins the names backwards: Muzzle, Gun, Bike
        // becomes "Bike/Gun/Muzzle". Names are read when the message is made, so an object renamed
        // by an override appears under its new name.
        std::vector<const std::string*> names;
        for (int n = node; n >= 0; n = nodes_[static_cast<size_t>(n)].parent)
            names.push_back(&nodes_[static_cast<size_t>(n)].go->name);
        std::string out;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (!out.empty()) out += '/';
            out += **it;
        }
        return out;
    }
    // The object's settings (every key but "name" and "prefab"); `isInstance`: `go` is a copy of
    // a prefab, whose components the entries write into.
    void ApplyKeys(const Json& j, GameObject* go, int node, bool isInstance);
    // "overrides": {"Child/Path": {settings}, ...} on a prefab's copy: each child by its path
    // below the copy takes settings as an object would.
    void ApplyOverrides(const Json& v, GameObject* go, int node);
    void AddComponents(int node, GameObject* go, const Json& list, bool isInstance);
    GameObject* FindPath(std::string_view path, std::string& error);

    World& world_;
    Scene& scene_;
    const std::string& label_;
    std::vector<Node> nodes_;
    std::vector<Pending> pending_;
    // Holds only ids written in this file, each mapped to the first object that claimed it; a
    // second claim is an error.
    std::unordered_map<std::string, GameObject*> ids_;
    // The keys are views into the root objects' own names, so a root must not be renamed once
    // FindPath has filled this.
    std::unordered_map<std::string_view, GameObject*> rootsByName_;
    bool rootsIndexed_ = false;
    size_t described_ = 0;  // objects the file has described so far
};

template <class T>
bool WriteValue(T& target, const Json& v, std::string& error) {
    // The null resolver means no references can be looked up here, so this suits plain values such
    // as vectors, numbers and text. `error` is overwritten on each call, which lets ApplyKeys
    // reuse one string for all its keys.
    error = ValueTypeOf<T>().write(&target, v, nullptr);
    return error.empty();
}

void Builder::BuildObject(const Json& j, Transform* parent, int parentNode, const std::string& slot,
                          const std::string* defaultName) {
    // There is no object to blame yet, so the error goes to the parent and `slot` says which entry
    // it was, such as "children[2]".
    if (!j.is_object()) {
        Error(parentNode, slot, "expected an object, got " + detail::Describe(j));
        return;
    }
    // Counts the objects written in the file, not those a prefab's copy brings along. Only the
    // first object over the limit adds an error; the later ones are dropped silently, so a huge
    // file yields one message instead of thousands.
    if (++described_ > limits::kMaxObjectsPerFile) {
        if (described_ == limits::kMaxObjectsPerFile + 1)
            Error(parentNode, slot,
                  "more than " + std::to_string(limits::kMaxObjectsPerFile) +
                      " objects in one file, the most a scene or prefab file may describe");
        return;
    }
    auto nameIt = j.find("name");
    auto prefabIt = j.find("prefab");
    GameObject* tmpl = nullptr;
    std::string prefabError;
    if (prefabIt != j.end()) {
        if (!prefabIt->is_string())
            prefabError = "expected a prefab name, got " + detail::Describe(*prefabIt);
        else
            tmpl = PrefabTemplate(prefabIt->get_ref<const std::string&>(), prefabError);
    }
    // The name comes from the first of these that applies: the object's own "name", the template
    // root's name, the prefab name as written, the default name. A "name" that is not text ends
    // the search, even when a template could supply one. Errors found here wait in strings until
    // the object has a node to attach them to.
    std::string nameError;
    const std::string* name = nullptr;
    if (nameIt != j.end()) {
        if (nameIt->is_string())
            name = &nameIt->get_ref<const std::string&>();
        else
            nameError = "expected text, got " + detail::Describe(*nameIt);
    } else if (tmpl) {
        name = &tmpl->name;
    } else if (prefabIt != j.end() && prefabIt->is_string()) {
        name = &prefabIt->get_ref<const std::string&>();
    } else if (defaultName) {
        name = defaultName;
    } else {
        nameError = "an object needs a \"name\"";
    }
    // Static because `name` may point at it; the object gets a printable name so that errors below
    // it still have a readable path.
    static const std::string unnamed = "(unnamed)";
    if (!name) name = &unnamed;

    GameObject* go = nullptr;
    if (tmpl) {
        go = world_.Instantiate(*tmpl, parent, &scene_);
        if (go) go->name = *name;
    }
    // Also reached when the prefab could not be loaded: a plain object takes its place, so the
    // entry's other keys and its children are still checked in the same run. The recorded error
    // keeps it from surviving the batch.
    if (!go) {
        go = world_.CreateGameObject(*name, &scene_);
        if (parent) go->transform()->SetParent(parent, false);
    }
    // The node must be stored before the calls to Error below, because PathOf looks the object up
    // by this index.
    int node = static_cast<int>(nodes_.size());
    nodes_.push_back({go, parentNode});
    if (parentNode < 0) roots.push_back(go);
    if (!nameError.empty()) Error(node, "name", nameError);
    if (!prefabError.empty()) Error(node, "prefab", prefabError);

    ApplyKeys(j, go, node, tmpl != nullptr);
}

// Goes through the keys in the document's order and applies each to the object. "children"
// recurses into BuildObject and "components" only queues its fields, so when this returns the
// subtree exists but its component fields are still unwritten.
void Builder::ApplyKeys(const Json& j, GameObject* go, int node, bool isInstance) {
    std::string e;
    // -1 means the file does not say, which leaves a prefab copy's own active state alone; 0 and 1
    // are the written values.
    int activeSetting = -1;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name" || key == "prefab") continue;
        Transform* t = go->transform();
        if (key == "position") {
            // Starts from the current value, which in a prefab's copy is the one the template gave
            // it. Rotation and scale work the same way.
            Vector3 p = t->localPosition();
            if (!WriteValue(p, v, e)) Error(node, key, e);
            t->SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q = t->localRotation();
            if (!WriteValue(q, v, e)) Error(node, key, e);
            t->SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s = t->localScale();
            if (!WriteValue(s, v, e)) Error(node, key, e);
            t->SetLocalScale(s);
        } else if (key == "components") {
            AddComponents(node, go, v, isInstance);
        } else if (key == "children") {
            if (!v.is_array()) {
                Error(node, key, "expected a list of objects, got " + detail::Describe(v));
                continue;
            }
            // Passing this object's node makes the children's error paths continue from it. They
            // are added to whatever children a prefab's copy already has.
            for (size_t i = 0; i < v.size(); ++i)
                BuildObject(v[i], go->transform(), node, "children[" + std::to_string(i) + "]");
        } else if (key == "id") {
            if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
                // Refusing the empty id also means a bare "#" reference can never match an object.
                Error(node, key, "expected a non-empty text, got " + detail::Describe(v));
            } else if (!ids_.emplace(v.get<std::string>(), go).second) {
                Error(node, key, "id \"" + v.get<std::string>() + "\" is used twice in this file");
            }
        } else if (key == "tag") {
            if (!WriteValue(go->tag, v, e)) Error(node, key, e);
        } else if (key == "layer") {
            // Read into a local first, so that a value outside 0 to 31 never reaches the object.
            int layer = 0;
            if (!WriteValue(layer, v, e))
                Error(node, key, e);
            else if (layer < 0 || layer > 31)
                Error(node, key, "expected a layer from 0 to 31, got " + detail::Describe(v));
            else
                go->layer = layer;
        } else if (key == "overrides") {
            if (isInstance)
                ApplyOverrides(v, go, node);
            else
                Error(node, key, "only a prefab's copy takes overrides");
        } else if (key == "active") {
            bool on = true;
            if (!WriteValue(on, v, e))
                Error(node, key, e);
            else
                activeSetting = on ? 1 : 0;
        } else {
            Error(node, key, "unknown key \"" + key + "\"" + DidYouMean(key, kObjectKeys));
        }
    }
    // Last, so children are made under an active parent either way; nothing wakes before the
    // whole file is built.
    if (activeSetting >= 0) go->SetActive(activeSetting == 1);
}

// Each key is walked down from the copy's root. With the copy at node 5 and the first free index
// 6, "Gun/Muzzle" stores Gun as node 6 with parent 5 and Muzzle as node 7 with parent 6, and
// errors in its settings then use node 7.
void Builder::ApplyOverrides(const Json& v, GameObject* go, int node) {
    if (!v.is_object()) {
        Error(node, "overrides",
              "expected {\"Child/Path\": {...}, ...}, got " + detail::Describe(v));
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        // One node a step, so errors name the whole path.
        GameObject* at = go;
        int atNode = node;
        std::string_view path = it.key();
        while (at && !path.empty()) {
            size_t slash = path.find('/');
            std::string_view step = path.substr(0, slash);
            Transform* next = at->transform()->Find(step);
            at = next ? next->gameObject() : nullptr;
            if (at) {
                nodes_.push_back({at, atNode});
                atNode = static_cast<int>(nodes_.size()) - 1;
            }
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        // An empty key skips the walk and leaves `at` on the copy itself, so it has to be refused
        // separately; the root's settings belong beside "prefab".
        if (!at || it.key().empty()) {
            Error(node, "overrides", "no child \"" + it.key() + "\" in this prefab's copy");
            continue;
        }
        if (!it.value().is_object()) {
            Error(atNode, "overrides",
                  "expected an object of settings, got " + detail::Describe(it.value()));
            continue;
        }
        // ApplyKeys passes over "prefab" and "name" without a word because BuildObject normally
        // deals with them. Here nobody has, so the first is refused and the second is applied
        // before the call.
        if (it.value().contains("prefab")) {
            Error(atNode, "prefab", "a child of a prefab's copy cannot be replaced by a prefab");
            continue;
        }
        if (auto n = it.value().find("name"); n != it.value().end()) {
            std::string e;
            if (!WriteValue(at->name, *n, e)) Error(atNode, "name", e);
        }
        // The child came out of a prefab too, so its component entries write into existing
        // components and it may carry "overrides" of its own.
        ApplyKeys(it.value(), at, atNode, true);
    }
}

// Types without `addComponent` are left out, so a suggestion never names a component that could
// not be added. The list is built only once a type name has already failed.
std::vector<std::string_view> ComponentTypeNames() {
    std::vector<std::string_view> out;
    for (const TypeInfo* t : TypeRegistry::All())
        if (t->kind == TypeInfo::Kind::Component && t->addComponent) out.push_back(t->name);
    return out;
}

// Finds or adds the component for each entry and queues it; fields wait for WriteFields because
// they may refer to objects not built yet. A bad entry is reported and skipped, and the rest of
// the list is still handled.
void Builder::AddComponents(int node, GameObject* go, const Json& list, bool isInstance) {
    if (!list.is_array()) {
        Error(node, "components", "expected a list of components, got " + detail::Describe(list));
        return;
    }
    // In a prefab copy, the n-th entry of a type writes into the copy's n-th component of it.
    std::vector<std::pair<const TypeInfo*, size_t>> used;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string slot = "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            Error(node, slot,
                  "expected a component {\"type\": \"NAME\", ...}, got " + detail::Describe(c));
            continue;
        }
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) {
            Error(node, slot,
                  typeIt == c.end() ? "a component needs a \"type\""
                                    : "expected a type name, got " + detail::Describe(*typeIt));
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->kind != TypeInfo::Kind::Component) {
            Error(node, slot,
                  "unknown component type \"" + typeName + "\"" +
                      DidYouMean(typeName, ComponentTypeNames()));
            continue;
        }
        Component* comp = nullptr;
        // The object already has its Transform, so an entry of this type writes into that one and
        // never adds a second, in plain objects and copies alike.
        if (type == &TypeOf<Transform>()) {
            comp = go->transform();
        } else {
            // `used` counts the entries of this type handled so far. If the copy has two
            // BoxColliders, the entries with counts 0 and 1 take the first and second, while a
            // third entry with count 2 finds no match and adds a new one. Destroyed components are
            // not counted, and a derived type does not match its base.
            if (isInstance) {
                auto u = std::find_if(used.begin(), used.end(),
                                      [&](auto& p) { return p.first == type; });
                if (u == used.end()) u = used.insert(used.end(), {type, 0});
                size_t seen = 0;
                for (auto& existing : go->components()) {
                    if (&existing->GetType() != type || existing->isDestroyed()) continue;
                    if (seen++ == u->second) {
                        comp = existing.get();
                        break;
                    }
                }
                ++u->second;
            }
            if (!comp) {
                if (!type->addComponent) {
                    Error(node, slot, typeName + " cannot be added to an object (it is abstract)");
                    continue;
                }
                comp = go->AddComponent(*type);
            }
        }
        if (!comp) {
            Error(node, slot, "could not add a " + typeName);
            continue;
        }
        pending_.push_back({node, &c, comp});
    }
}

// Writes the queued components in the order they were found. A failed field is recorded and the
// next one is still tried, so a component can report several errors.
void Builder::WriteFields() {
    for (const Pending& p : pending_) {
        const TypeInfo& t = p.comp->GetType();
        // Converted to Object* before it becomes a void*, so that field addresses and checks start
        // from the same base whatever the component's type. Passing the component pointer straight
        // in could give a different address.
        void* self = static_cast<Object*>(p.comp);
        for (auto it = p.json->begin(); it != p.json->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            const FieldInfo* f = t.FindField(key);
            if (!f) {
                std::vector<std::string_view> names;
                for (const FieldInfo* fi : t.AllFields()) names.push_back(fi->name);
                Error(p.node, t.name + "." + key,
                      "unknown field \"" + key + "\"" + DidYouMean(key, names));
                continue;
            }
            // Passing `this` as the resolver lets reference fields call back into ResolveObject
            // and ResolveAsset.
            std::string e = f->type->write(f->address(self), it.value(), this);
            if (!e.empty()) Error(p.node, t.name + "." + key, e);
        }
        // Checks run from the component's own type up through its bases, after all its fields are
        // written, so they see the final values together. Components later in the queue still have
        // their old values, so a check must not rely on them. `field` is filled in by the check to
        // say which setting the message concerns.
        for (const TypeInfo* k = &t; k; k = k->base) {
            if (!k->check) continue;
            std::string field;
            std::string e = k->check(self, field);
            if (!e.empty()) Error(p.node, t.name + "." + field, e);
        }
    }
}

// The object must have exactly one key, so {"ref": "Gun", "prefab": "Gun"} is refused rather than
// one of them being preferred. "#id" looks in this file's ids and other text is a path from a
// root, while the "prefab" form yields the template itself, not a copy.
GameObject* Builder::ResolveObject(const Json& ref, std::string& error) {
    if (ref.is_object() && ref.size() == 1) {
        auto r = ref.find("ref");
        if (r != ref.end() && r->is_string()) {
            const std::string& target = r->get_ref<const std::string&>();
            if (!target.empty() && target[0] == '#') {
                auto it = ids_.find(target.substr(1));
                if (it != ids_.end()) return it->second;
                error = "no object with id \"" + target.substr(1) + "\" in this file";
                return nullptr;
            }
            return FindPath(target, error);
        }
        auto p = ref.find("prefab");
        if (p != ref.end() && p->is_string())
            return PrefabTemplate(p->get_ref<const std::string&>(), error);
    }
    error = std::string(kRefForms) + ", got " + detail::Describe(ref);
    return nullptr;
}

// A leading slash is optional: "/Bike/Seat" and "Bike/Seat" find the same object. Where siblings
// share a name, the first one that is not destroyed wins.
GameObject* Builder::FindPath(std::string_view path, std::string& error) {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (rest.empty()) {
        error = "empty reference path";
        return nullptr;
    }
    // Built at the first path reference, so a file without any pays nothing. That works because
    // references are resolved only in the second pass, when `roots` is complete.
    if (!rootsIndexed_) {
        rootsIndexed_ = true;
        for (GameObject* r : roots) rootsByName_.emplace(r->name, r);  // first of a name wins
    }
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    auto it = rootsByName_.find(first);
    if (it == rootsByName_.end()) {
        error = "no object \"" + std::string(path) + "\": no root object \"" + std::string(first) +
                "\" in this file";
        return nullptr;
    }
    GameObject* cur = it->second;
    // `slash` is an offset within `rest`, so it must be used to cut `rest` before being searched
    // for again.
    while (slash != std::string_view::npos) {
        rest.remove_prefix(slash + 1);
        slash = rest.find('/');
        std::string_view seg = rest.substr(0, slash);
        GameObject* next = nullptr;
        for (Transform* c : cur->transform()->children())
            if (c->gameObject()->name == seg && !c->gameObject()->isDestroyed()) {
                next = c->gameObject();
                break;
            }
        if (!next) {
            // `seg` is a view into `path`, so the pointer difference is its offset. In
            // "Bike/Seat/Bolt" with Bolt missing, that is 10, and one less drops the slash: the
            // first 9 characters, "Bike/Seat", are the part that was found.
            size_t upTo = static_cast<size_t>(seg.data() - path.data()) - 1;
            error = "no object \"" + std::string(path) + "\": \"" +
                    std::string(path.substr(0, upTo)) + "\" has no child \"" + std::string(seg) +
                    "\"";
            return nullptr;
        }
        cur = next;
    }
    return cur;
}

// Runs `build` inside one construction batch; on any error the batch's roots are destroyed
// before anything wakes.
template <class F>
void BuildBatch(World& w, Builder& b, F&& build) {
    // Exceptions are turned into errors so that EndConstruction is still reached and the cleanup
    // below runs. These entries have no file name; the caller fills it in afterwards.
    w.BeginConstruction();
    try {
        build();
    } catch (const std::exception& e) {
        b.errors.push_back({"", "", "", std::string("internal error while loading: ") + e.what()});
    } catch (...) {
        b.errors.push_back({"", "", "", "internal error while loading"});
    }
    // `roots` keeps its pointers after this, so callers must look at `errors` before using them.
    if (!b.errors.empty())
        for (GameObject* r : b.roots) w.Destroy(r);
    w.EndConstruction();
}

}  // namespace

LoadResult BuildScene(const Json& doc, const std::string& label, Scene& scene) {
    LoadResult result;
    World& w = World::Current();
    Builder b(w, scene, label);
    BuildBatch(w, b, [&] {
        if (!doc.is_object()) {
            b.errors.push_back(
                {label, "", "",
                 "expected a scene {\"objects\": [...]}, got " + detail::Describe(doc)});
            return;
        }
        // An unknown top-level key fails the load but does not cut it short, so mistakes in the
        // objects are reported as well.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects")
                b.errors.push_back(
                    {label, "", it.key(),
                     "unknown key \"" + it.key() + "\"" + DidYouMean(it.key(), {"objects"})});
        auto objects = doc.find("objects");
        if (objects == doc.end()) {
            b.errors.push_back({label, "", "objects", "missing the list of objects"});
            return;
        }
        if (!objects->is_array()) {
            b.errors.push_back({label, "", "objects",
                                "expected a list of objects, got " + detail::Describe(*objects)});
            return;
        }
        for (size_t i = 0; i < objects->size(); ++i)
            b.BuildObject((*objects)[i], nullptr, -1, "objects[" + std::to_string(i) + "]");
        // Runs even when the first pass found errors, so bad fields and references show up in the
        // same load.
        b.WriteFields();
    });
    for (auto& e : b.errors)
        if (e.file.empty()) e.file = label;
    ReportAll(b.errors);
    result.errors = std::move(b.errors);
    result.ok = result.errors.empty();
    // Roots are handed over only on success; after a failure they have already been destroyed.
    if (result.ok) result.roots = std::move(b.roots);
    return result;
}

// Builds into the holder's scene and replaces the contents of `errors` instead of adding to them.
// The default name goes to the root alone, so a child still needs its own "name" or a prefab.
GameObject* BuildTemplate(const Json& doc, const std::string& label, const std::string& defaultName,
                          Transform* holder, const std::function<void(GameObject*)>& afterObjects,
                          std::vector<ContentError>& errors) {
    World& w = World::Current();
    Builder b(w, *holder->gameObject()->scene(), label);
    BuildBatch(w, b, [&] {
        b.BuildObject(doc, holder, -1, "", &defaultName);
        // There is no root when the document is not a JSON object, and the callback is then
        // skipped. It has to come before WriteFields, where a reference from the prefab to itself
        // is looked up.
        if (!b.roots.empty() && afterObjects) afterObjects(b.roots.front());
        b.WriteFields();
    });
    for (auto& e : b.errors)
        if (e.file.empty()) e.file = label;
    errors = std::move(b.errors);
    return errors.empty() && !b.roots.empty() ? b.roots.front() : nullptr;
}

}  // namespace scene_detail

// The name is checked before it becomes a path. Subfolders are allowed, as in "levels/one", but a
// leading slash, a backslash or a ".." part is refused, and the error then carries the scenes
// folder as its file.
LoadResult SceneLoader::LoadScene(std::string_view name, Scene& scene) {
    if (!scene_detail::IsSafeName(name)) {
        LoadResult r;
        r.errors.push_back({Content::Display(Content::Root() / "scenes"), "", "",
                            "bad scene name \"" + std::string(name) + "\""});
        scene_detail::ReportAll(r.errors);
        return r;
    }
    return LoadFile(Content::ScenePath(name), scene);
}

LoadResult SceneLoader::LoadFile(const std::filesystem::path& file, Scene& scene) {
    std::string label = Content::Display(file);
    std::string text, error;
    if (!scene_detail::ReadText(file, text, error)) {
        LoadResult r;
        r.errors.push_back({label, "", "", error});
        scene_detail::ReportAll(r.errors);
        return r;
    }
    return LoadText(text, label, scene);
}

// BuildScene reports its own errors, so only a parse failure is reported here; doing both would
// show each message twice. `doc` stays alive through the call, as the Builder's queued pointers
// need.
LoadResult SceneLoader::LoadText(std::string_view text, const std::string& fileLabel,
                                 Scene& scene) {
    Json doc;
    LoadResult r;
    if (!scene_detail::ParseText(text, fileLabel, doc, r.errors)) {
        scene_detail::ReportAll(r.errors);
        return r;
    }
    return scene_detail::BuildScene(doc, fileLabel, scene);
}

}  // namespace engine
