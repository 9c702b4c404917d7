// Loading and unloading scenes by name or build index, like the engine players know.
//
// Every load is deferred: it happens in the scene manager's FrameEnd of the current world (after
// LateUpdate, before end-of-frame destruction; see engine/UPDATE_ORDER.md), or when
// ProcessPendingLoads() is called between frames (the runner does so before the first frame).
//
// Single: every loaded scene is unloaded first (objects moved to the persistent scene by
// DontDestroyOnLoad stay), then the new scene is built and made active, and
// World::MarkLevelLoaded() resets timeSinceLevelLoad. Additive: the new scene joins the loaded
// ones; the active scene stays (a first scene becomes active).
//
// Background loads step once per frame, whatever the time scale: the file is read (progress 0.3),
// parsed (0.6), its prefabs read (0.9); there a held activation waits. The next frame end with
// allowSceneActivation set builds the scene, wakes it, and the operation is done (progress 1).
// Operations run one at a time in request order; plain LoadScene calls go before them.
//
// A name that is neither in the build list nor a scene file, an index outside the build list, or
// a scene file with errors is reported through ContentErrors (and the debug log) and the
// operation completes with failed() set: an unknown scene at once, when asked for; a file that
// cannot be read or parsed before any scene is unloaded (the old scenes stay); a file with
// content errors loads as an empty scene (sceneLoaded is not called for it). A scene file outside
// the build list loads by name with build index -1. Unloading the only loaded scene is refused.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
  public:
    // 0..1; stops at 0.9 while activation is held.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Set to false to hold a loaded scene back at 0.9 until set true again.
    bool allowSceneActivation = true;
    // True when the scene could not be loaded or unloaded (errors were reported).
    bool failed() const { return failed_; }
    // The scene loaded (null until done, or on failure; null for unloads).
    Scene* scene() const { return scene_; }
    const std::string& sceneName() const { return name_; }
    // Runs when the operation is done; at once when it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> f);

  private:
    friend struct SceneOps;  // the scene manager's internals
    float progress_ = 0.f;
    bool done_ = false;
    bool failed_ = false;
    Scene* scene_ = nullptr;
    std::string name_;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
  public:
    using SceneLoadedHandler = std::function<void(Scene*, LoadSceneMode)>;
    using HandlerId = int;

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // The first loaded scene of that name or build index; null when none is loaded.
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneAt(int index);
    // Loaded scenes (the persistent scene and the template scene are not counted).
    static int sceneCount();
    static int sceneCountInBuildSettings();

    // Called after a scene is loaded and woken (Awake, OnEnable), before its Start.
    static HandlerId AddSceneLoaded(SceneLoadedHandler h);
    static void RemoveSceneLoaded(HandlerId id);

    // Runs every pending plain load and steps background loads as one frame end would.
    static void ProcessPendingLoads();
    // True while some load or unload waits.
    static bool HasPendingLoads();
};

}  // namespace engine
