// The engine's world: every scene and object, the frame loop with its fixed physics step, the
// routine scheduler, delayed calls and deferred destruction. One world is current at a time;
// the static helpers below (Destroy, Instantiate, Find...) act on it. Its work is split by job:
// World.cpp (its life and the frame loop), WorldObjects.cpp, WorldDestroy.cpp, WorldScenes.cpp,
// WorldRoutines.cpp and WorldInvokes.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Hooks for layers that run inside the frame (physics, audio, animation).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // After every behaviour's FixedUpdate: step the simulation, then deliver its events.
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate, before end-of-frame destruction. dt is the scaled frame time.
    virtual void FrameEnd(float /*dt*/) {}
    // A scene is about to be unloaded.
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

// State that belongs to one world and to one engine layer: the scene manager's queue, the asset
// and prefab caches, the audio, animation and particle systems. Made on first use by
// world.Service<T>() (T takes the World& in its constructor), destroyed with the world after its
// objects, newest first. Two live worlds never share one.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    // Unique for every world made in this process, for messages and reports.
    uint64_t serial() const { return serial_; }

    // This world's one T, made on first use.
    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<WorldService, T>);
        for (auto& s : services_)
            if (*s.type == typeid(T)) return static_cast<T&>(*s.service);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        services_.push_back({&typeid(T), std::move(made)});
        return ref;
    }
    // This world's T if it has been made, else null.
    template <class T>
    T* FindService() const {
        for (auto& s : services_)
            if (*s.type == typeid(T)) return static_cast<T*>(s.service.get());
        return nullptr;
    }

    // ---- objects
    GameObject* CreateGameObject(std::string_view name, Scene* scene = nullptr);
    // A copy of a template with references inside it pointing into the copy. Without a parent
    // the copy goes to `scene`, or to the active scene when that is null.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            Scene* scene = nullptr);
    // Deferred to the end of the frame (or `delay` game seconds later); callbacks stop at once.
    void Destroy(Object* target, float delay = 0.f);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* go);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<Component*> FindObjectsOfType(const TypeInfo& type,
                                              bool includeInactive = false) const;

    // While constructing (scene loads, copies), new components get no callbacks; at the end
    // every new component on an active object wakes, in creation order.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructing_ > 0; }

    // ---- scenes
    Scene* CreateScene(std::string name, int buildIndex = -1, std::string path = {});
    void UnloadScene(Scene* scene);
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* s);
    Scene* persistentScene() const { return persistent_; }
    // Where templates (prefabs read from files) live: made on first use, never active, not among
    // loadedScenes(), and FindObjectsOfType does not look into it.
    Scene* templateScene();
    std::vector<Scene*> loadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    // Resets timeSinceLevelLoad.
    void MarkLevelLoaded();

    // ---- frame loop
    // One frame of `realDelta` seconds: fixed steps, Update, routines, LateUpdate, destruction.
    void Frame(float realDelta);
    void AddSystem(WorldSystem* s);
    void RemoveSystem(WorldSystem* s);
    // OnApplicationQuit to every live behaviour.
    void NotifyQuit();

    // ---- routines and delayed calls (used through Behaviour)
    RoutineId StartRoutine(Behaviour* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Behaviour* owner);
    bool IsRoutineRunning(RoutineId id) const;
    size_t routineCount() const;
    void AddInvoke(Behaviour* owner, std::string_view op, float delay, float rate);
    void CancelInvokes(const Behaviour* owner, std::string_view op = {});
    bool HasInvoke(const Behaviour* owner, std::string_view op = {}) const;

    // Internal: component bookkeeping.
    void ComponentAdded(Component* c);
    void ObjectActivated(GameObject* go);
    void ObjectDeactivated(GameObject* go);
    void BehaviourEnabled(Behaviour* b);
    void BehaviourDisabled(Behaviour* b);

  private:
    // Waits end up to this much early, so Wait(1) at 60 frames a second is exactly 60 frames.
    static constexpr double kTimeSlack = 1e-4;

    struct RoutineSlot {
        RoutineId id;
        Routine::Handle h;
        Behaviour* owner;
        bool stopRequested = false;
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::string op;
        double due;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    struct ServiceSlot {
        const std::type_info* type;
        std::unique_ptr<WorldService> service;
    };
    struct DelayedDestroy {
        Handle<Object> target;
        double due;
    };

    void RunStarts();
    // The frame's scaled time, cut to what limits::kMaxFixedStepsPerFrame steps can run.
    double WithinStepCap(double scaled);
    void Awaken(Component* c);
    void ResumeRoutines();
    bool WaitDone(const RoutineWait& w) const;
    void ResumeSlot(size_t i);
    void RunInvokes();
    void RunDelayedDestroys();
    void FlushDestroyed();
    void MarkForDestroy(GameObject* go);
    // `goingParent`: the parent whose own teardown is tearing `go` down, if any.
    void TearDown(GameObject* go, GameObject* goingParent = nullptr);
    void TearDownComponent(Component* c);
    void ReleaseObject(GameObject* go, GameObject* goingParent);
    void CleanupFreed();
    void ReserveDestroyLists();
    // The lists of the frame's walks: a started behaviour on an active object joins them, one
    // about to be freed leaves them, and what went inactive or was destroyed is pruned.
    void List(Behaviour* b);
    void Unlist(Behaviour* b);
    void PruneLists();
    template <class F>
    void ForEachBehaviour(BehaviourList& list, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* templates_ = nullptr;
    uint64_t serial_ = 0;
    BehaviourList fixedUpdates_{Behaviour::kFixedUpdate};
    BehaviourList updates_{Behaviour::kUpdate};
    BehaviourList lateUpdates_{Behaviour::kLateUpdate};
    BehaviourList quits_{Behaviour::kApplicationQuit};
    bool prune_ = false;
    uint64_t nextOrder_ = 0;
    std::vector<Behaviour*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // What FlushDestroyed works through while the queues fill again; children being torn down.
    std::vector<GameObject*> flushObjects_;
    std::vector<Component*> flushComponents_;
    std::vector<Transform*> teardownKids_;
    int tearingDown_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> constructed_;
    int constructing_ = 0;
    std::vector<RoutineSlot> routines_;
    RoutineId nextRoutine_ = 1;
    RoutineId running_ = 0;
    std::vector<InvokeEntry> invokes_;
    std::vector<WorldSystem*> systems_;
    double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, accumulator_ = 0, levelLoadTime_ = 0;
    bool freedPending_ = false;
    bool stepCapBiting_ = false;
    World* previous_ = nullptr;
    std::vector<ServiceSlot> services_;
    // The clock of the world that was current before this one, given back when this one goes.
    TimeValues outerTime_;
};

// ---- helpers on the current world -------------------------------------------------------------
void Destroy(Object* target, float delay = 0.f);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(GameObject* go);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(*component.gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& go : World::Current().objects()) {
        if (go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (go->scene() && go->scene()->isHidden()) continue;
        for (auto& c : go->components())
            if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto& go : World::Current().objects()) {
        if (go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (go->scene() && go->scene()->isHidden()) continue;
        for (auto& c : go->components())
            if (auto* t = ComponentCast<T>(c.get()); t && !c->isDestroyed()) return t;
    }
    return nullptr;
}

}  // namespace engine
