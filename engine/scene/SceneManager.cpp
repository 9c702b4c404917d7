/*
 * Runs scene loads and unloads for the current world, deferring the work to frame ends. The public
 * calls resolve a name, index or scene at once, then place a Request in the world's Queue and
 * share an AsyncOperation with it. Step takes over from there: plain loads run whole, while the
 * front background request moves one stage per call. Both load paths meet in Activate, which
 * builds the scene, tells the sceneLoaded handlers on success and then finishes the operation.
 * Pending requests and handlers belong to one world, so a request is accepted only while there is
 * a current one.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/scene/LoaderDetail.h"

namespace engine {

// On a finished operation f runs at once, inside this call; this covers requests refused up front,
// which come back already finished. Otherwise f is kept until Finish.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> f) {
    if (!f) return;
    if (done_)
        f(*this);
    else
        completed_.push_back(std::move(f));
}

namespace {
// Built by appending: g++ 12 at -O3 misreads `"\"" + std::string(...)` as an overlapping copy.
std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out.append(text);
    out += '"';
    return out;
}
}  // namespace

struct SceneOps {
    struct Request {
        std::shared_ptr<AsyncOperation> op;
        bool load = true;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::string name;
        // Negative for a scene that has a file but is not in the build list.
        int buildIndex = -1;
        std::filesystem::path file;
        std::string label;
        Scene* target = nullptr;  // unloads
        // Used by background loads only: 0 read, 1 parse, 2 prefabs, 3 activate. See Advance.
        int stage = 0;
        // Filled by Read and emptied by Parse, which leaves its result in doc; Activate empties
        // that in turn.
        std::string text;
        Json doc;
    };

    struct HandlerEntry {
        SceneManager::HandlerId id;
        SceneManager::SceneLoadedHandler handler;
    };

    // What one world has asked of the scene manager; run at each of its frame ends.
    struct Queue final : WorldService, WorldSystem {
        explicit Queue(World& w) : world(w) { world.AddSystem(this); }
        ~Queue() override { world.RemoveSystem(this); }
        void FrameEnd(float) override { Step(*this); }

        World& world;
        std::vector<Request> plain;      // LoadScene: all of them at the next frame end
        std::deque<Request> background;  // async loads and unloads: one step per frame end
        std::vector<HandlerEntry> handlers;
        // Starts at 1 because AddSceneLoaded returns 0 for "not added".
        SceneManager::HandlerId nextHandler = 1;
    };

    // The current world's queue; null without a world.
    static Queue* Get() {
        World* w = World::CurrentOrNull();
        return w ? &w->Service<Queue>() : nullptr;
    }

    // Marks the operation done before any callback runs, so a callback that calls OnCompleted
    // again has its function run directly. On failure progress keeps the value of the last stage
    // reached. A callback throwing a std::exception is logged and the rest still run.
    static void Finish(AsyncOperation& op, bool failed) {
        op.done_ = true;
        op.failed_ = failed;
        if (!failed) op.progress_ = 1.f;
        // Taken out of the operation so that the functions are destroyed on return. One that
        // captured the operation's own shared_ptr would otherwise keep it alive for good.
        auto callbacks = std::move(op.completed_);
        op.completed_.clear();
        for (auto& f : callbacks) {
            try {
                f(op);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("scene operation callback failed: ") + e.what());
            }
        }
    }

    // An operation that is finished from the start, so callers of the async functions get a
    // non-null result even for a refused request.
    static std::shared_ptr<AsyncOperation> Failed(std::string name) {
        auto op = std::make_shared<AsyncOperation>();
        op->name_ = std::move(name);
        Finish(*op, true);
        return op;
    }

    // Name and file of a scene by name; false (reported) when there is no such scene.
    static bool ResolveName(std::string_view name, Request& r) {
        // Set before the checks, since the messages here and in Load use it even when resolving
        // fails.
        r.name = std::string(name);
        if (!scene_detail::IsSafeName(name)) {
            ContentErrors::Report(Content::Display(Content::BuildListPath()), "", "",
                                  "bad scene name \"" + r.name + "\"");
            return false;
        }
        r.buildIndex = BuildList::IndexOf(name);
        r.file = Content::ScenePath(name);
        r.label = Content::Display(r.file);
        std::error_code ec;
        // A scene in the build list passes without a look at the disk; if its file is missing,
        // Read reports that later. The error_code form does not throw, and a failed check counts
        // as "no file".
        if (r.buildIndex < 0 && !std::filesystem::exists(r.file, ec)) {
            ContentErrors::Report(r.label, "", "",
                                  "unknown scene \"" + r.name + "\": not in " +
                                      Content::Display(Content::BuildListPath()) +
                                      " and no scene file");
            return false;
        }
        return true;
    }

    static bool ResolveIndex(int index, Request& r) {
        std::string name = BuildList::NameAt(index);
        if (name.empty()) {
            ContentErrors::Report(Content::Display(Content::BuildListPath()), "", "",
                                  "no scene at build index " + std::to_string(index) +
                                      " (the build list has " + std::to_string(BuildList::Count()) +
                                      ")");
            return false;
        }
        // Build index and path are filled in from the name, so both ways of asking give the same
        // kind of request.
        return ResolveName(name, r);
    }

    static bool Read(Request& r) {
        std::string error;
        if (!scene_detail::ReadText(r.file, r.text, error)) {
            ContentErrors::Report(r.label, "", "", error);
            return false;
        }
        return true;
    }

    // Errors are reported here, so callers only have to finish the operation. The text is released
    // either way, as a background request may hold its document for many frames.
    static bool Parse(Request& r) {
        std::vector<ContentError> errors;
        bool ok = scene_detail::ParseText(r.text, r.label, r.doc, errors);
        scene_detail::ReportAll(errors);
        r.text.clear();
        r.text.shrink_to_fit();
        return ok;
    }

    // Run for background loads only, ahead of the frame that builds the scene. The results are
    // dropped and a failure does not stop the request.
    static void PreloadPrefabs(Request& r) {
        std::vector<std::string> names;
        scene_detail::CollectPrefabNames(r.doc, names);
        // Missing ones are reported where the scene names them, when it is built.
        std::string ignored;
        for (auto& n : names) scene_detail::PrefabTemplate(n, ignored);
    }

    // Needs a parsed r.doc. The old scenes go only now, so a file that cannot be read or parsed
    // leaves them in place. An error found while building comes too late for that: the old scenes
    // are gone and the new one stays loaded, with the operation marked failed.
    static void Activate(Request& r) {
        World& w = World::Current();
        if (r.mode == LoadSceneMode::Single)
            for (Scene* old : w.loadedScenes()) w.UnloadScene(old);
        Scene* scene = w.CreateScene(r.name, r.buildIndex, r.label);
        // Made active before building, so that Awake and OnEnable code asking for the active scene
        // gets the new one.
        if (r.mode == LoadSceneMode::Single) w.SetActiveScene(scene);
        LoadResult result = scene_detail::BuildScene(r.doc, r.label, *scene);
        r.doc = Json();
        if (r.mode == LoadSceneMode::Single) w.MarkLevelLoaded();
        r.op->scene_ = scene;
        if (result.ok) {
            // A copy, because handlers may add or remove handlers while the loop runs. One added
            // now is first called for the next load; one removed now is still called this time.
            auto handlers = w.Service<Queue>().handlers;
            for (auto& h : handlers) {
                try {
                    h.handler(scene, r.mode);
                } catch (const std::exception& e) {
                    Debug::LogError(std::string("sceneLoaded handler failed: ") + e.what());
                }
            }
        }
        Finish(*r.op, !result.ok);
    }

    static void Unload(Request& r) {
        World& w = World::Current();
        auto loaded = w.loadedScenes();
        bool present = false;
        // Compares pointers only: the scene may have been unloaded since the request was made, so
        // r.target must not be dereferenced before it is found. The message uses the name copied
        // in UnloadLater.
        for (Scene* s : loaded) present = present || s == r.target;
        if (!present) {
            Debug::LogError("cannot unload scene \"" + r.name + "\": it is not loaded");
            Finish(*r.op, true);
            return;
        }
        // The target is known to be loaded here, so a count of 1 means it is the last one; a world
        // is not left without a scene this way.
        if (loaded.size() == 1) {
            Debug::LogError("cannot unload scene \"" + r.name + "\": it is the only loaded scene");
            Finish(*r.op, true);
            return;
        }
        w.UnloadScene(r.target);
        Finish(*r.op, false);
    }

    // One background step; true when the request is finished.
    static bool Advance(Request& r) {
        AsyncOperation& op = *r.op;
        if (!r.load) {
            Unload(r);
            return true;
        }
        // A load takes at least four steps: progress 0.3 after reading, 0.6 after parsing, 0.9
        // after prefabs, then activation and 1. A break means the stage failed and leads to the
        // Finish below the switch.
        switch (r.stage) {
            case 0:
                if (!Read(r)) break;
                op.progress_ = 0.3f;
                ++r.stage;
                return false;
            case 1:
                if (!Parse(r)) break;
                op.progress_ = 0.6f;
                ++r.stage;
                return false;
            case 2:
                PreloadPrefabs(r);
                op.progress_ = 0.9f;
                ++r.stage;
                return false;
            default:
                // Progress stays at 0.9 while activation is held back. The request keeps its place
                // at the front, so later async loads and unloads wait behind it; plain loads do
                // not.
                if (!op.allowSceneActivation) return false;
                Activate(r);
                return true;
        }
        Finish(op, true);
        return true;
    }

    static void RunPlain(Request& r) {
        if (Read(r) && Parse(r))
            Activate(r);
        else
            Finish(*r.op, true);
    }

    static void Step(Queue& s) {
        // Loads asked for while these run wait for the next frame end. Nothing is allocated while
        // nothing is asked for: this runs every frame.
        if (!s.plain.empty()) {
            std::vector<Request> plain;
            plain.swap(s.plain);
            // Run in the order asked, with none skipped: of two successful Single loads in one
            // frame, the second replaces the scene of the first.
            for (auto& r : plain) RunPlain(r);
        }
        if (!s.background.empty()) {
            // Taken off the queue before the step, so a callback that calls ProcessPendingLoads
            // meets the next request and not this one again. An unfinished request goes back to
            // the front, which keeps the order.
            Request r = std::move(s.background.front());
            s.background.pop_front();
            if (!Advance(r)) s.background.push_front(std::move(r));
        }
    }

    // Caller and request share the operation, so the work goes on even if the caller drops its
    // pointer.
    static std::shared_ptr<AsyncOperation> Enqueue(Queue& s, Request r, bool background) {
        auto op = std::make_shared<AsyncOperation>();
        op->name_ = r.name;
        r.op = op;
        if (background)
            s.background.push_back(std::move(r));
        else
            s.plain.push_back(std::move(r));
        return op;
    }

    static std::shared_ptr<AsyncOperation> Load(Request r, bool ok, LoadSceneMode mode,
                                                bool background) {
        Queue* s = Get();
        if (!s) {
            Debug::LogError("cannot load scene \"" + r.name + "\": no world");
            return Failed(r.name);
        }
        // No message here, as ResolveName or ResolveIndex has already reported the reason.
        if (!ok) return Failed(r.name);
        r.mode = mode;
        return Enqueue(*s, std::move(r), background);
    }

    // `what` only serves the error message. Unloads share the queue of async loads, so one asked
    // for after a load waits until that load is finished.
    static std::shared_ptr<AsyncOperation> UnloadLater(Scene* scene, std::string what) {
        Queue* s = Get();
        if (!s || !scene) {
            Debug::LogError("cannot unload scene " + what + ": it is not loaded");
            return Failed(what);
        }
        Request r;
        r.load = false;
        r.name = scene->name();
        r.target = scene;
        return Enqueue(*s, std::move(r), true);
    }
};

// A bad name is reported during this call, but the scene changes at a later Step; until then
// GetActiveScene still gives the old one.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneOps::Request r;
    bool ok = SceneOps::ResolveName(name, r);
    SceneOps::Load(std::move(r), ok, mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    SceneOps::Request r;
    bool ok = SceneOps::ResolveIndex(buildIndex, r);
    SceneOps::Load(std::move(r), ok, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    SceneOps::Request r;
    bool ok = SceneOps::ResolveName(name, r);
    return SceneOps::Load(std::move(r), ok, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    SceneOps::Request r;
    bool ok = SceneOps::ResolveIndex(buildIndex, r);
    return SceneOps::Load(std::move(r), ok, mode, true);
}

// The name is looked up now, among loaded scenes. A scene whose load is still queued is not found,
// and the operation comes back failed.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return SceneOps::UnloadLater(GetSceneByName(name), Quoted(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return SceneOps::UnloadLater(GetSceneByBuildIndex(buildIndex),
                                 "at build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    bool loaded = false;
    if (World* w = World::CurrentOrNull())
        for (Scene* s : w->loadedScenes()) loaded = loaded || s == scene;
    return SceneOps::UnloadLater(loaded ? scene : nullptr,
                                 scene && loaded ? Quoted(scene->name()) : std::string("(none)"));
}

Scene* SceneManager::GetActiveScene() {
    World* w = World::CurrentOrNull();
    return w ? w->activeScene() : nullptr;
}

// Takes effect at once, unlike loads. The pointer is only compared with the loaded scenes, so one
// to an unloaded scene gives false.
bool SceneManager::SetActiveScene(Scene* scene) {
    World* w = World::CurrentOrNull();
    if (!w || !scene) return false;
    for (Scene* s : w->loadedScenes())
        if (s == scene) {
            w->SetActiveScene(scene);
            return true;
        }
    return false;
}

// The first match in load list order; a scene loaded twice additively has two entries of the same
// name.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    if (World* w = World::CurrentOrNull())
        for (Scene* s : w->loadedScenes())
            if (s->name() == name) return s;
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // Scenes outside the build list carry a negative index, so without this check -1 would match
    // the first of them.
    if (buildIndex < 0) return nullptr;
    if (World* w = World::CurrentOrNull())
        for (Scene* s : w->loadedScenes())
            if (s->buildIndex() == buildIndex) return s;
    return nullptr;
}

// Valid from 0 to sceneCount() - 1: with two scenes loaded, index 2 gives null.
Scene* SceneManager::GetSceneAt(int index) {
    World* w = World::CurrentOrNull();
    if (!w || index < 0) return nullptr;
    auto scenes = w->loadedScenes();
    return index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)] : nullptr;
}

int SceneManager::sceneCount() {
    World* w = World::CurrentOrNull();
    return w ? static_cast<int>(w->loadedScenes().size()) : 0;
}

int SceneManager::sceneCountInBuildSettings() {
    return BuildList::Count();
}

SceneManager::HandlerId SceneManager::AddSceneLoaded(SceneLoadedHandler h) {
    SceneOps::Queue* s = SceneOps::Get();
    if (!s) {
        Debug::LogError("sceneLoaded handler not added: no world");
        return 0;
    }
    // Ids count per world, so an id has to be removed while the world that gave it is current.
    HandlerId id = s->nextHandler++;
    s->handlers.push_back({id, std::move(h)});
    return id;
}

void SceneManager::RemoveSceneLoaded(HandlerId id) {
    if (SceneOps::Queue* s = SceneOps::Get())
        std::erase_if(s->handlers, [id](const SceneOps::HandlerEntry& e) { return e.id == id; });
}

// One Step outside the frame end: it runs all plain loads but moves the background queue by a
// single stage, so a lone async load needs four calls.
void SceneManager::ProcessPendingLoads() {
    if (SceneOps::Queue* s = SceneOps::Get()) SceneOps::Step(*s);
}

// Stays true while a load is held by allowSceneActivation. Plain loads already being run are off
// the list and no longer count.
bool SceneManager::HasPendingLoads() {
    SceneOps::Queue* s = SceneOps::Get();
    return s && (!s->plain.empty() || !s->background.empty());
}

}  // namespace engine
