/*
 * Keeps the game's objects and scenes and drives their behaviours from creation to destruction. A
 * new component on an active object awakens at once, or when the outermost construction ends, and
 * its behaviour then goes through the start queue into the update lists. Frame sets the order:
 * starts, fixed steps, updates, routines, delayed calls, late updates, and queued destruction at
 * the end. Destroy marks and queues, TearDown runs the last callbacks, and CleanupFreed releases
 * the objects' memory. Callbacks may create, destroy or stop things while a loop runs, so loops
 * tend to go by index and entries are marked first and erased later.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Limits.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {
// The world made last. Each world remembers the one it replaced and puts it back when it ends, so
// nested worlds must end in the reverse order of their making.
World* current = nullptr;
uint64_t nextSerial = 1;
// Waits end up to this much early, so Wait(1) at 60 frames a second is exactly 60 frames.
constexpr double kTimeSlack = 1e-4;

}  // namespace

// outerTime_ takes its copy of the clock before the body resets it, so that the destructor can
// hand the outer world its time back.
World::World() : serial_(nextSerial++), previous_(current), outerTime_(TimeValues::Now()) {
    current = this;
    // A fresh clock; the step length and the frame cap are settings and carry over.
    TimeValues fresh;
    fresh.fixedDeltaTime = Time::fixedDeltaTime;
    fresh.maximumDeltaTime = Time::maximumDeltaTime;
    TimeValues::Restore(fresh);
    // The persistent scene is made first and stays at index 0. The destructor counts on this when
    // it unloads scenes from the back until one is left.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", -1, "")));
    persistent_ = scenes_.back().get();
}

World::~World() {
    // Scenes made last go first; the persistent scene goes at the very end.
    while (scenes_.size() > 1) UnloadScene(scenes_.back().get());
    // UnloadScene refuses the persistent scene, so whatever is still alive is torn down here,
    // roots only, as TearDown takes the children along. A null world_ marks an object that is
    // already done. The loop goes by index because an OnDestroy may create objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->world_ && !go->transform()->parent()) {
            if (!go->destroyPending_) MarkForDestroy(go);
            TearDown(go);
        }
    }
    // Destroying a suspended routine runs the destructors of its locals, which may still refer to
    // objects, so this comes before objects_ is cleared.
    for (auto& slot : routines_)
        if (slot.h) slot.h.destroy();
    routines_.clear();
    objects_.clear();
    while (!services_.empty()) services_.pop_back();
    // Held back until now so that destructors run by the lines above still find this world as the
    // current one.
    current = previous_;
    if (previous_) TimeValues::Restore(outerTime_);
}

// There must be a live world, because the pointer is not checked. CurrentOrNull is for callers
// that may run without one.
World& World::Current() {
    return *current;
}
World* World::CurrentOrNull() {
    return current;
}

// ---- objects --------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string_view name, Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::string(name);
    raw->world_ = this;
    // Without a scene given, the object goes to the active scene, or to the persistent one while
    // no other has been made active.
    raw->scene_ = scene ? scene : (active_ ? active_ : persistent_);
    objects_.push_back(std::move(go));
    ReserveDestroyLists();
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    raw->Attach(std::move(t));
    // While a construction is open nothing awakens. EndConstruction goes through this list in the
    // order of creation.
    if (constructing_) constructed_.push_back(raw);
    return raw;
}

// Every object fits in the destroy lists at once, so they grow with the world (in a frame that
// creates objects anyway), never in a frame that only destroys.
void World::ReserveDestroyLists() {
    // Follows the capacity, not the size, so the lists grow only when objects_ itself has. If its
    // capacity goes from 64 to 128, each list reserves 128, and the next 64 objects cost nothing
    // here. The capacity of destroyQueue_ stands for all four lists.
    const size_t n = objects_.capacity();
    if (destroyQueue_.capacity() >= n) return;
    destroyQueue_.reserve(n);
    flushObjects_.reserve(n);
    teardownKids_.reserve(n);
    delayedDestroys_.reserve(n);
}

void World::ComponentAdded(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->order_ = nextOrder_++;
        // What the class has of its own is known for registered classes; a class derived
        // without a type of its own may have anything.
        const TypeInfo& type = b->GetType();
        // The registered mask holds only if the registered type is exactly the object's own. A
        // subclass without registration reports its base's type, so it gets all bits set, and no
        // callback it adds is missed.
        b->callbacks_ = type.cppType && *type.cppType == typeid(*b) ? type.ownCallbacks : ~0u;
        for (BehaviourList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &quits_})
            list->Made(b);
    }
    if (constructing_) return;
    // Components on an inactive object stay asleep until ObjectActivated reaches them.
    if (c->gameObject()->activeInHierarchy()) Awaken(c);
}

void World::Awaken(Component* c) {
    if (c->awoken_ || c->destroyPending_) return;
    // Set before the call, so that an activation caused by Awake itself cannot run Awake a second
    // time.
    c->awoken_ = true;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    GuardCallback(c, "Awake", [&] { b->Awake(); });
    // Checked after Awake, which may have disabled the behaviour, deactivated its object or
    // destroyed it. In those cases OnEnable must not follow.
    if (b->enabled_ && b->gameObject()->activeInHierarchy() && !b->destroyPending_)
        BehaviourEnabled(b);
}

void World::BehaviourEnabled(Behaviour* b) {
    if (!b->awoken_) return;
    GuardCallback(b, "OnEnable", [&] { b->OnEnable(); });
    // Start is queued here and called by RunStarts. The startQueued_ flag keeps a behaviour that
    // is switched off and on again before then from being queued twice.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
    }
}

void World::BehaviourDisabled(Behaviour* b) {
    // OnDisable is not called on a behaviour that never had its Awake.
    if (!b->awoken_) return;
    GuardCallback(b, "OnDisable", [&] { b->OnDisable(); });
}

void World::ObjectActivated(GameObject* go) {
    // PruneLists takes behaviours off the update lists when their object goes inactive, so those
    // already started are put back here. The others are listed when RunStarts reaches them.
    for (size_t i = 0; i < go->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->started_) List(b);
    if (constructing_) return;
    // By index, and with the size read anew each time, because Awake and OnEnable may add
    // components to this object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->awoken_)
            Awaken(c);
        else if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled_ && !b->destroyPending_)
            BehaviourEnabled(b);
    }
}

void World::ObjectDeactivated(GameObject* go) {
    // Only a request: the lists are pruned before the next walk, so the deactivation of many
    // objects costs one pass.
    prune_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || !b->awoken_) continue;
        // Deactivation ends routines for good, even those of disabled behaviours. Delayed calls
        // are kept and wait in RunInvokes until the object is active again.
        StopRoutines(b);
        if (b->enabled_ && !b->destroyPending_) BehaviourDisabled(b);
    }
}

void World::BeginConstruction() {
    // A depth rather than a flag, so constructions can nest and only the outermost end wakes the
    // objects.
    ++constructing_;
}

void World::EndConstruction() {
    if (--constructing_ > 0) return;
    // Taken out before any Awake runs, because an Awake may instantiate, which fills and drains
    // constructed_ again.
    std::vector<GameObject*> made;
    made.swap(constructed_);
    for (GameObject* go : made) {
        // An earlier Awake may have destroyed or deactivated it.
        if (go->destroyPending_ || !go->activeInHierarchy_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) Awaken(go->components_[i].get());
    }
}

namespace {
class MapTable : public CloneMap {
  public:
    std::unordered_map<Object*, Object*> map;
    Object* Map(Object* o) const override {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

// Uses the field list of src for both sides, so dst must be of the same type. References are
// copied as they stand and still point at the originals until Instantiate remaps them.
void CopyFields(Component& dst, const Component& src) {
    for (const FieldInfo* f : src.GetType().AllFields()) {
        void* d = f->address(static_cast<Object*>(&dst));
        void* s = f->address(const_cast<Object*>(static_cast<const Object*>(&src)));
        f->type->copy(d, s);
    }
}
}  // namespace

// Works in phases: copy the tree, redirect references, attach to the parent, work out activity,
// then awaken. Gives null if the original is already marked for destruction.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, Scene* into) {
    if (original.destroyPending_) return nullptr;
    BeginConstruction();
    MapTable table;
    // A parent decides the scene, even when the caller names another one.
    Scene* scene = parent ? parent->gameObject()->scene_ : (into ? into : active_);
    // Copy objects and components first, then point references inside the copy at the copy.
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{&original, nullptr}};
    GameObject* root = nullptr;
    while (!stack.empty()) {
        auto [src, dstParent] = stack.back();
        stack.pop_back();
        GameObject* dst = CreateGameObject(src->name, scene);
        if (!root) {
            root = dst;
            dst->name += "(Clone)";
        }
        dst->tag = src->tag;
        dst->layer = src->layer;
        // Set directly, since activating through the normal route would run callbacks on a
        // half-built copy. activeInHierarchy_ is worked out further down.
        dst->activeSelf_ = src->activeSelf_;
        Transform* st = src->transform_;
        Transform* dt = dst->transform_;
        dt->SetLocalPosition(st->localPosition());
        dt->SetLocalRotation(st->localRotation());
        dt->SetLocalScale(st->localScale());
        if (dstParent) {
            // Linked by hand, as the local pose has just been copied and nothing needs converting.
            // The version count must still go up, because the hierarchy has changed.
            dt->parent_ = dstParent->transform_;
            dstParent->transform_->children_.push_back(dt);
            ++Transform::hierarchyVersion_;
        }
        // Both the object and its transform are entered, so that references to either one are
        // redirected to the copy.
        table.map[const_cast<GameObject*>(src)] = dst;
        table.map[st] = dt;
        for (auto& c : src->components_) {
            // CreateGameObject has already made the transform, so copying it here would give the
            // object a second one.
            if (c.get() == st || c->destroyPending_) continue;
            Component* copy = dst->AddComponent(c->GetType());
            if (!copy) continue;
            CopyFields(*copy, *c);
            table.map[c.get()] = copy;
        }
        // Push children reversed so they are made in order.
        for (auto it = st->children_.rbegin(); it != st->children_.rend(); ++it)
            stack.emplace_back((*it)->gameObject(), dst);
    }
    // Runs only when the whole tree has been copied. Earlier, a reference to a sibling that comes
    // later in the walk would find no entry and stay on the original.
    for (auto& [o, c] : table.map) {
        auto* comp = dynamic_cast<Component*>(c);
        if (!comp || dynamic_cast<Transform*>(comp)) continue;
        for (const FieldInfo* f : comp->GetType().AllFields())
            f->type->remap(f->address(static_cast<Object*>(comp)), table);
    }
    // Attached only after the walk. If the parent is the original itself, or lies below it,
    // attaching sooner would make the copy part of the tree being copied.
    if (parent) root->transform_->SetParent(parent, false);
    // Work out activity top-down before waking anything.
    std::vector<GameObject*> walk{root};
    while (!walk.empty()) {
        GameObject* g = walk.back();
        walk.pop_back();
        Transform* p = g->transform_->parent_;
        // Reads the parent's result, so parents must be done before children, and the walk pushes
        // children only after their parent is settled. Under an inactive parent the whole copy
        // comes out inactive, whatever its own flags say.
        g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        for (Transform* c : g->transform_->children_) walk.push_back(c->gameObject());
    }
    // The Awakes run here, unless an outer construction is still open. By now fields, references
    // and parent are all in place.
    EndConstruction();
    return root;
}

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0.f) {
        // Kept as a handle, so a target that dies before its time becomes null and Frame drops the
        // entry. The delay runs on scaled game time.
        delayedDestroys_.push_back({Handle<Object>(target), time_ + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // A second request does nothing, so an object is not queued twice.
        if (go->destroyPending_) return;
        MarkForDestroy(go);
        destroyQueue_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        // A transform lives as long as its object and cannot be destroyed alone.
        if (c->destroyPending_ || dynamic_cast<Transform*>(c)) return;
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            StopRoutines(b);
            CancelInvokes(b);
        }
        componentDestroyQueue_.push_back(c);
    }
}

// Marks the whole subtree at once. From here on its behaviours get no more updates, and its
// routines and delayed calls are stopped, but OnDestroy comes later, in TearDown.
void World::MarkForDestroy(GameObject* go) {
    go->destroyPending_ = true;
    prune_ = true;
    for (auto& c : go->components_) {
        c->destroyPending_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopRoutines(b);
            CancelInvokes(b);
        }
    }
    for (Transform* t : go->transform_->children_) MarkForDestroy(t->gameObject());
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (!go->destroyPending_) MarkForDestroy(go);
        TearDown(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) return;
        c->destroyPending_ = true;
        TearDownComponent(c);
    }
    // Frees released objects straight away, unless this call came from within a teardown. In that
    // case the outer call does it later.
    CleanupFreed();
}

// Last callbacks, children first, then the object leaves its parent and its handles go null.
void World::TearDown(GameObject* go, GameObject* goingParent) {
    // A depth count that holds back CleanupFreed while any teardown is under way, even one started
    // from an OnDestroy.
    ++tearingDown_;
    // The children as they are now, on the world's own stack: an OnDestroy below may destroy or
    // move a sibling, which then leaves the live list. One torn down already is not done twice.
    const size_t from = teardownKids_.size();
    const auto& kids = go->transform_->children_;
    teardownKids_.insert(teardownKids_.end(), kids.begin(), kids.end());
    const size_t to = teardownKids_.size();
    for (size_t i = from; i < to; ++i)
        if (GameObject* kid = teardownKids_[i]->gameObject(); kid->world_) TearDown(kid, go);
    teardownKids_.resize(from);
    // The children released above, in one pass rather than one search each.
    std::erase_if(go->transform_->children_,
                  [](Transform* t) { return t->gameObject()->world_ == nullptr; });
    for (auto& c : go->components_) {
        // A component that never awoke gets no OnDisable or OnDestroy.
        if (!c->awoken_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopRoutines(b);
            CancelInvokes(b);
            if (b->enabled_ && go->activeInHierarchy_)
                GuardCallback(b, "OnDisable", [&] { b->OnDisable(); });
            GuardCallback(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    ReleaseObject(go, goingParent);
    --tearingDown_;
}

// A single component is freed right here, not in CleanupFreed, so every list that points at it
// must let go of it first.
void World::TearDownComponent(Component* c) {
    ++tearingDown_;
    GameObject* go = c->owner_;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) {
        StopRoutines(b);
        CancelInvokes(b);
        if (b->enabled_ && go->activeInHierarchy_)
            GuardCallback(b, "OnDisable", [&] { b->OnDisable(); });
        GuardCallback(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    // Freed below, so off every list now.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Unlist(b);
        for (BehaviourList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &quits_})
            list->Freed(b);
        // Overwritten with null and not erased, because RunStarts may be walking the queue by
        // index at this moment.
        if (b->startQueued_)
            std::replace(startQueue_.begin(), startQueue_.end(), b,
                         static_cast<Behaviour*>(nullptr));
    }
    // Looked up only after the callbacks, which may have added or removed other components and so
    // moved this one.
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](auto& p) { return p.get() == c; });
    if (it != go->components_.end()) go->components_.erase(it);
    --tearingDown_;
}

void World::ReleaseObject(GameObject* go, GameObject* goingParent) {
    if (Transform* p = go->transform_->parent_) {
        // A parent being torn down drops its released children itself, all at once.
        if (p->gameObject() != goingParent) {
            // Reached for the top of a teardown, or for a child that an OnDestroy has moved to
            // another parent. Such a parent would otherwise keep a pointer to an object about to
            // be freed.
            auto& sib = p->children_;
            sib.erase(std::find(sib.begin(), sib.end(), go->transform_));
        }
        go->transform_->parent_ = nullptr;
        ++Transform::hierarchyVersion_;
        go->transform_->Changed();
    }
    // Its behaviours leave the world's lists in CleanupFreed, all at once, before it is freed.
    go->world_ = nullptr;
    go->scene_ = nullptr;
    freedPending_ = true;
}

void World::CleanupFreed() {
    // Not while an OnDestroy runs: the lists being torn down may still point at what it freed.
    if (!freedPending_ || tearingDown_) return;
    freedPending_ = false;
    // One pass over each list for everything released since the last cleanup, however much.
    PruneLists();
    std::erase_if(startQueue_, [](Behaviour* b) { return !b || !b->owner_->world_; });
    // Destroying the GameObject frees its components and clears every handle to them.
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& g) { return g->world_ == nullptr; });
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole hierarchy moves, from the root down. UnloadScene picks roots by scene and takes
    // their children along, so moving a child alone would not save it.
    GameObject* root = go->transform_->root()->gameObject();
    std::vector<Transform*> stack{root->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistent_;
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

// Results come in the order in which the objects were made. Objects marked for destruction and
// those in the hidden template scene are left out, even when inactive ones are asked for.
std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (auto& go : objects_) {
        if (go->destroyPending_ || (!includeInactive && !go->activeInHierarchy_)) continue;
        if (go->scene_ && go->scene_->hidden_) continue;
        for (auto& c : go->components_)
            if (!c->destroyPending_ && c->GetType().IsA(type)) out.push_back(c.get());
    }
    return out;
}

// ---- scenes ---------------------------------------------------------------------------------

Scene* World::CreateScene(std::string name, int buildIndex, std::string path) {
    scenes_.push_back(
        std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex, std::move(path))));
    Scene* s = scenes_.back().get();
    // The first scene made becomes active by itself. Later ones need SetActiveScene, or the
    // unloading of the active one.
    if (!active_) active_ = s;
    return s;
}

Scene* World::templateScene() {
    // Made on first use and without CreateScene, so it cannot become the active scene. hidden_
    // also keeps it out of loadedScenes, FindScene and FindObjectsOfType.
    if (!templates_) {
        scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "Templates", -1, "")));
        templates_ = scenes_.back().get();
        templates_->hidden_ = true;
    }
    return templates_;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene == persistent_) return;
    // Systems hear of it while the scene's objects are still whole, so they can let go of what
    // they hold on them.
    for (WorldSystem* s : systems_) s->SceneUnloading(*scene);
    // By index: an OnDestroy may create objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->scene_ != scene || go->transform_->parent_ || go->world_ == nullptr) continue;
        if (!go->destroyPending_) MarkForDestroy(go);
        TearDown(go);
    }
    // Objects queued by Destroy and torn down above must leave the queue before CleanupFreed frees
    // them. Nulls go first, because the next test looks through the pointer.
    std::erase(destroyQueue_, nullptr);
    std::erase_if(destroyQueue_, [](GameObject* g) { return g->world_ == nullptr; });
    CleanupFreed();
    scene->loaded_ = false;
    if (scene == templates_) templates_ = nullptr;
    // This deletes the scene. After it the pointer is only compared, not followed.
    std::erase_if(scenes_, [&](auto& s) { return s.get() == scene; });
    if (active_ == scene) {
        // The oldest remaining visible scene takes over, or none if there is none left.
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != persistent_ && !s->hidden_) {
                active_ = s.get();
                break;
            }
    }
}

void World::SetActiveScene(Scene* s) {
    // Null, the persistent scene and the template scene are ignored, and the active scene then
    // stays as it is.
    if (s && s != persistent_ && !s->hidden_) active_ = s;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_ && !s->hidden_) out.push_back(s.get());
    return out;
}

Scene* World::FindScene(std::string_view name) const {
    // With duplicate names the scene made first wins. The persistent scene can be found this way
    // too.
    for (auto& s : scenes_)
        if (s->name() == name && !s->hidden_) return s.get();
    return nullptr;
}

void World::MarkLevelLoaded() {
    levelLoadTime_ = time_;
    Time::timeSinceLevelLoad = 0.f;
}

// ---- frame loop -----------------------------------------------------------------------------

void World::AddSystem(WorldSystem* s) {
    // Adding a system twice has no effect. The list holds plain pointers, so a system must be
    // removed before it is deleted.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void World::RemoveSystem(WorldSystem* s) {
    std::erase(systems_, s);
}

void World::RunStarts() {
    // Starts may queue further starts; run until none is left.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        // Cleared before the check below. A behaviour that is inactive now is dropped from the
        // queue, and BehaviourEnabled can queue it again later.
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        // Listed before Start runs, so a behaviour started ahead of the update walk can get its
        // first Update in the same frame.
        List(b);
        GuardCallback(b, "Start", [&] { b->Start(); });
    }
    startQueue_.clear();
}

void World::List(Behaviour* b) {
    // enabled_ is not looked at: a disabled behaviour stays listed, and ForEachBehaviour passes
    // over it until it is enabled again.
    if (b->destroyPending_ || !b->owner_->activeInHierarchy_) return;
    fixedUpdates_.Add(b);
    updates_.Add(b);
    lateUpdates_.Add(b);
    quits_.Add(b);
}

void World::Unlist(Behaviour* b) {
    fixedUpdates_.Remove(b);
    updates_.Remove(b);
    lateUpdates_.Remove(b);
    quits_.Remove(b);
}

void World::PruneLists() {
    prune_ = false;
    auto gone = [](Behaviour* b) { return b->destroyPending_ || !b->owner_->activeInHierarchy_; };
    fixedUpdates_.Prune(gone);
    updates_.Prune(gone);
    lateUpdates_.Prune(gone);
    quits_.Prune(gone);
}

// Each listed behaviour as the walk reaches it, if it is live then.
template <class F>
void World::ForEachBehaviour(BehaviourList& list, F&& f) {
    if (prune_) PruneLists();
    list.Walk([&](Behaviour* b) {
        // Tested at each step and not once beforehand, because a callback earlier in the same walk
        // may have disabled, deactivated or destroyed this behaviour.
        if (b->enabled_ && !b->destroyPending_ && b->owner_->activeInHierarchy_) f(b);
    });
}

// A time scale that asks for more fixed steps than a frame may run gets the cap's worth: the rest
// of the frame's time is dropped, so the frame ends (the game runs slower than asked) and the
// clock and the physics stay together. The log says so once each time the cap starts to bite.
double World::WithinStepCap(double scaled) {
    // With a step of 0.02 and, say, a cap of 10 steps, most is 0.2. If 0.01 is left in the
    // accumulator and 0.5 is asked for, 0.19 comes back.
    const double fixed = Time::fixedDeltaTime;
    const double most = fixed * limits::kMaxFixedStepsPerFrame;
    const bool bites = fixed > 0 && accumulator_ + scaled > most;
    if (bites && !stepCapBiting_)
        Debug::LogWarning(
            "time scale {} asks for more than {} physics steps a frame; the game runs slower "
            "than asked",
            Time::timeScale, limits::kMaxFixedStepsPerFrame);
    stepCapBiting_ = bites;
    // The accumulator alone may exceed the cap if the step length has just been made smaller. The
    // result is then 0, since time must not run backwards.
    return bites ? std::max(0.0, most - accumulator_) : scaled;
}

void World::Frame(float realDelta) {
    // Counted at the start, so a wait set between frames ends in the very next one.
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    unscaledTime_ += realDelta;
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = Time::unscaledTime;
    // The real delta is capped before scaling and the step cap applies after it. With a maximum of
    // 0.1 and a scale of 2, a hitch of 1 second gives at most 0.2 of game time, while the unscaled
    // clock above takes the full second.
    double scaled = WithinStepCap(static_cast<double>(std::min(realDelta, Time::maximumDeltaTime)) *
                                  Time::timeScale);

    // Ahead of the fixed steps, so that behaviours made since the last frame have had their Start
    // before their first FixedUpdate.
    RunStarts();

    // Fixed steps off an accumulator of scaled time: a time scale of 0 stops them.
    accumulator_ += scaled;
    const double fixed = Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    // With a step of 0.02, an accumulated 0.05 runs two steps and leaves 0.01 for the next frame.
    // The 1e-7 lets a step run when rounding has left the sum a hair short. A step length of 0
    // would loop for ever, hence the first test.
    while (fixed > 0 && accumulator_ + 1e-7 >= fixed) {
        accumulator_ -= fixed;
        fixedTime_ += fixed;
        Time::fixedTime = static_cast<float>(fixedTime_);
        // Inside a step, time and deltaTime show the fixed clock. The frame's own values are put
        // back after the loop.
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachBehaviour(fixedUpdates_, [](Behaviour* b) {
            GuardCallback(b, "FixedUpdate", [&] { b->FixedUpdate(); });
        });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::fixedDeltaTime);
        // Behaviours created during this step get their Start before the next step begins.
        RunStarts();
    }
    Time::inFixedTimeStep = false;

    time_ += scaled;
    Time::time = static_cast<float>(time_);
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeSinceLevelLoad = static_cast<float>(time_ - levelLoadTime_);

    RunStarts();
    ForEachBehaviour(updates_,
                     [](Behaviour* b) { GuardCallback(b, "Update", [&] { b->Update(); }); });
    ResumeRoutines();
    RunInvokes();
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (time_ + kTimeSlack < delayedDestroys_[i].due) continue;
        // Destroy without a delay only marks and queues, so the list does not change under the
        // loop. The object misses LateUpdate and is torn down at the end of this frame.
        if (Object* o = delayedDestroys_[i].target.get()) Destroy(o);
        delayedDestroys_[i].target = nullptr;
    }
    // Also drops entries whose target was destroyed earlier by other means.
    std::erase_if(delayedDestroys_, [](auto& d) { return !d.target; });
    ForEachBehaviour(lateUpdates_, [](Behaviour* b) {
        GuardCallback(b, "LateUpdate", [&] { b->LateUpdate(); });
    });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd(Time::deltaTime);

    // After the systems' FrameEnd, so that they still find the objects destroyed during this
    // frame.
    FlushDestroyed();
    Input::EndFrame();
}

void World::FlushDestroyed() {
    // Destruction may destroy more (OnDestroy handlers); loop until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapped with lists the world keeps, so no frame allocates for them once they are big
        // enough.
        flushComponents_.swap(componentDestroyQueue_);
        // Components whose object is itself marked are left to that object's TearDown, so their
        // last callbacks do not run twice.
        for (Component* c : flushComponents_)
            if (c->owner_ && c->owner_->world_ && !c->owner_->destroyPending_) TearDownComponent(c);
        flushComponents_.clear();
        flushObjects_.swap(destroyQueue_);
        // An object may be queued on its own and also go down with its parent, so the null world_
        // skips it the second time. Its memory is still there, as CleanupFreed runs only after the
        // loop.
        for (GameObject* go : flushObjects_)
            if (go->world_) TearDown(go);
        flushObjects_.clear();
    }
    CleanupFreed();
}

void World::NotifyQuit() {
    ForEachBehaviour(quits_, [](Behaviour* b) {
        GuardCallback(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    });
}

// ---- routines -------------------------------------------------------------------------------

RoutineId World::StartRoutine(Behaviour* owner, Routine r) {
    // Release hands the coroutine over, so from here each path must either store the handle or
    // destroy it. The result 0 means that no routine is running.
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!owner || !owner->isActiveAndEnabled()) {
        // Like the engine players know: routines need a live, active behaviour.
        if (owner)
            Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                              owner->gameObject()->name + "' is inactive!");
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutine_++;
    h.promise().id = id;
    h.promise().owner = owner;
    // Stored before the first resume, so that the routine can be found by its id if it is stopped
    // during its first stretch.
    routines_.push_back({id, h, owner});
    // Runs at once up to its first wait.
    ResumeSlot(routines_.size() - 1);
    return id;
}

void World::ResumeSlot(size_t i) {
    // Copied out of the slot, because the routine may start others while it runs, and the vector
    // may then reallocate.
    RoutineId id = routines_[i].id;
    Routine::Handle h = routines_[i].h;
    // A routine can start another one while it runs, so the outer id is saved and put back.
    RoutineId outer = running_;
    running_ = id;
    h.resume();
    running_ = outer;
    // The slot may have moved while the routine ran; find it again.
    for (auto& s : routines_) {
        if (s.id != id) continue;
        if (h.done() || s.stopRequested) {
            h.destroy();
            // The slot is emptied but not erased, which keeps indices steady for ResumeRoutines.
            // That function erases it at the end of its pass.
            s.h = {};
        }
        break;
    }
}

bool World::WaitDone(const RoutineWait& w) const {
    // Holds a wait back until the frame count has passed w.frame, even if its condition is already
    // met.
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return time_ + kTimeSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return unscaledTime_ + kTimeSlack >= w.until;
        case RoutineWait::Kind::Until:
            // An empty predicate counts as met. A predicate that throws is caught in
            // ResumeRoutines.
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child:
            // A child that finished, was stopped or is no longer in the list counts as done, so
            // the parent cannot wait for ever on an id that is gone.
            return !IsRoutineRunning(w.child);
    }
    return true;
}

void World::ResumeRoutines() {
    // Fixed before the loop: routines started during this pass have already run up to their first
    // wait and are next looked at in the following frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (!s.h || s.stopRequested) continue;
        bool ready = false;
        try {
            ready = WaitDone(s.h.promise().wait);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("routine wait condition failed: ") + e.what());
            s.stopRequested = true;
            continue;
        }
        // s must not be used after this call, since resuming may move the slots.
        if (ready) ResumeSlot(i);
    }
    std::erase_if(routines_, [](const RoutineSlot& s) {
        if (s.h && s.stopRequested) s.h.destroy();
        return !s.h || s.stopRequested;
    });
}

void World::StopRoutine(RoutineId id) {
    for (auto& s : routines_) {
        if (s.id != id || !s.h) continue;
        if (running_ == id) {
            // A coroutine may only be destroyed while suspended, so a routine that stops itself is
            // flagged, and ResumeSlot destroys it when it suspends.
            s.stopRequested = true;  // freed once it suspends
        } else {
            s.h.destroy();
            s.h = {};
        }
    }
}

void World::StopRoutines(const Behaviour* owner) {
    for (auto& s : routines_) {
        if (s.owner != owner || !s.h) continue;
        if (running_ == s.id) {
            s.stopRequested = true;
        } else {
            s.h.destroy();
            s.h = {};
        }
    }
    // A routine that is running right now may be one of the owner's; it is dropped on suspend.
}

bool World::IsRoutineRunning(RoutineId id) const {
    for (auto& s : routines_)
        if (s.id == id) return s.h && !s.stopRequested && !s.h.done();
    return false;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (s.h && !s.stopRequested) ++n;
    return n;
}

// ---- delayed calls --------------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, std::string_view op, float delay, float rate) {
    if (!owner) return;
    // Checked when the call is requested, so a wrong name is reported at once and not when the
    // call falls due.
    if (!owner->GetType().FindOp(op)) {
        Debug::LogWarning("Trying to Invoke method: " + owner->GetType().name + "." +
                          std::string(op) + " couldn't be called.");
        return;
    }
    // A negative delay counts as 0. A rate above 0 makes the call repeat, any other rate makes it
    // run once.
    invokes_.push_back({owner, std::string(op), time_ + std::max(0.f, delay), rate});
}

void World::CancelInvokes(const Behaviour* owner, std::string_view op) {
    // Only flagged, because RunInvokes may be in the middle of its walk. An empty op matches every
    // call of this owner.
    for (auto& e : invokes_)
        if (e.owner == owner && (op.empty() || e.op == op)) e.cancelled = true;
}

bool World::HasInvoke(const Behaviour* owner, std::string_view op) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.owner == owner && (op.empty() || e.op == op)) return true;
    return false;
}

void World::RunInvokes() {
    // Calls added during this pass wait for the next frame, even with a delay of 0. Entries are
    // reached by index each time, as an added call may move them.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || time_ + kTimeSlack < invokes_[i].due) continue;
        Behaviour* b = invokes_[i].owner;
        // Delayed calls fire on disabled behaviours too, but wait while the object is inactive.
        if (!b->gameObject()->activeInHierarchy()) continue;
        std::string op = invokes_[i].op;
        // Settled before the call, so that a CancelInvokes from inside it still has the last word.
        // The next time counts from the due time and not from now: due at 2.0 with a rate of 0.5
        // and run at 2.01, it is next due at 2.5, so lateness does not add up.
        if (invokes_[i].rate > 0.f)
            invokes_[i].due += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        // A delayed call has no arguments to pass, so only operations without parameters are run.
        if (const OpInfo* info = b->GetType().FindOp(op); info && info->params.empty()) {
            Json result;
            GuardCallback(b, "Invoke", [&] {
                std::string err = info->invoke(static_cast<Object*>(b), nullptr, nullptr, result);
                if (!err.empty()) Debug::LogError("Invoke " + op + ": " + err);
            });
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- helpers --------------------------------------------------------------------------------

void Destroy(Object* target, float delay) {
    World::Current().Destroy(target, delay);
}
void DestroyImmediate(Object* target) {
    World::Current().DestroyImmediate(target);
}
void DontDestroyOnLoad(GameObject* go) {
    World::Current().DontDestroyOnLoad(go);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return World::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    GameObject* go = World::Current().Instantiate(original, parent);
    // The pose is set after the copy is complete, so unless a construction is open, Awake and
    // OnEnable have already run with the pose copied from the original.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
