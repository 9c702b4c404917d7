/*
 * Keeps one parsed template for each prefab name in the current world and makes copies from it. A
 * request goes through the name check, the cache, the record of failed names and the guard against
 * self-placement before the file is read, parsed and built under an inactive holder. The cache
 * maps are only meaningful while that holder lives, so both are dropped together. Building can
 * come back here for other prefabs, or for the same one, which is why the order of the checks
 * matters.
 */
#include "engine/scene/Prefabs.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/LoaderDetail.h"

namespace engine {
namespace {
// Templates belong to one world: each world has its own, and a cleared cache starts afresh.
struct PrefabState final : WorldService {
    explicit PrefabState(World&) {}
    Handle<GameObject> holder;
    std::map<std::string, Handle<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> failed;
    std::set<std::string, std::less<>> loading;
};

GameObject* Holder(World& w) {
    PrefabState& s = w.Service<PrefabState>();
    // Templates live below the holder, so when it is gone the maps describe objects of a former
    // holder and are emptied before a new one is made.
    if (!s.holder) {
        s.templates.clear();
        s.failed.clear();
        s.loading.clear();
        GameObject* holder = w.CreateGameObject("Templates", w.templateScene());
        // Inactive, so nothing below it wakes; the templates themselves keep their own switch,
        // which their copies take over.
        holder->SetActive(false);
        s.holder = holder;
    }
    return s.holder.get();
}
}  // namespace

namespace scene_detail {

GameObject* PrefabTemplate(std::string_view name, std::string& error) {
    World* w = World::CurrentOrNull();
    if (!w) {
        error = "no world to hold prefab \"" + std::string(name) + "\"";
        return nullptr;
    }
    if (!IsSafeName(name)) {
        error = "bad prefab name \"" + std::string(name) + "\"";
        return nullptr;
    }
    GameObject* holder = Holder(*w);
    PrefabState& s = w->Service<PrefabState>();
    // This lookup must come before the `loading` test. While fields are written, the root is
    // already in `templates`, so a reference to the prefab itself succeeds; while objects are
    // still being made it is not, so placing a copy of itself falls through to the `loading`
    // error.
    if (auto it = s.templates.find(name); it != s.templates.end()) {
        if (GameObject* t = it->second.get(); t && !t->isDestroyed()) return t;
        s.templates.erase(it);
    }
    std::filesystem::path file = Content::PrefabPath(name);
    std::string label = Content::Display(file);
    if (s.failed.count(name)) {
        error = "prefab \"" + std::string(name) + "\" has errors (" + label + ")";
        return nullptr;
    }
    if (s.loading.count(name)) {
        error = "prefab \"" + std::string(name) + "\" places a copy of itself";
        return nullptr;
    }
    std::string text, readError;
    // A file that cannot be read is not added to `failed`, so the next request tries the disk
    // again.
    if (!ReadText(file, text, readError)) {
        error = "no prefab \"" + std::string(name) + "\" (" + label + ": " + readError + ")";
        return nullptr;
    }
    std::vector<ContentError> errors;
    Json doc;
    GameObject* root = nullptr;
    std::string key(name);
    if (ParseText(text, label, doc, errors)) {
        s.loading.insert(key);
        root = BuildTemplate(
            doc, label, key, holder->transform(), [&](GameObject* r) { s.templates[key] = r; },
            errors);
        s.loading.erase(key);
    }
    // The callback may have stored the root before a field failed, and that root has been
    // destroyed by now, so its entry goes. The name in `failed` makes later requests answer with
    // the short error instead of parsing and reporting the same mistakes again.
    if (!root) {
        s.templates.erase(key);
        s.failed.insert(key);
        ReportAll(errors);
        error = "prefab \"" + key + "\" has errors (" + label + ")";
    }
    return root;
}

}  // namespace scene_detail

GameObject* Prefabs::Template(std::string_view name) {
    std::string error;
    GameObject* t = scene_detail::PrefabTemplate(name, error);
    if (!t) ContentErrors::Report(Content::Display(Content::PrefabPath(name)), "", "", error);
    return t;
}

GameObject* Prefabs::Instantiate(std::string_view name, Scene* scene, Transform* parent) {
    GameObject* t = Template(name);
    if (!t) return nullptr;
    World& w = World::Current();
    // Placed like a prefab in the editor: the copy carries the prefab's own name, already in Awake.
    w.BeginConstruction();
    GameObject* copy = w.Instantiate(*t, parent, scene ? scene : w.activeScene());
    if (copy) copy->name = t->name;
    w.EndConstruction();
    return copy;
}

void Prefabs::ClearCache() {
    World* w = World::CurrentOrNull();
    if (!w) return;
    PrefabState& s = w->Service<PrefabState>();
    if (GameObject* holder = s.holder.get()) w->Destroy(holder);
    // Reset at once, so the next request makes a new holder whenever the destruction takes effect.
    s.holder = nullptr;
    s.templates.clear();
    s.failed.clear();
    s.loading.clear();
}

}  // namespace engine
