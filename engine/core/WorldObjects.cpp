// The world's objects: making them, waking their components as they become active, construction
// batches, copies of templates, and finding objects by type.
#include <unordered_map>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Without a scene argument the object goes to the active scene, or to the persistent one when none
// is active. objects_ owns it; the pointer returned is a plain view.
GameObject* World::CreateGameObject(std::string_view name, Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::string(name);
    raw->world_ = this;
    raw->scene_ = scene ? scene : (active_ ? active_ : persistent_);
    objects_.push_back(std::move(go));
    ReserveDestroyLists();
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    raw->Attach(std::move(t));
    // During a batch components are left asleep, so the object is noted here for EndConstruction
    // to wake.
    if (constructing_) constructed_.push_back(raw);
    return raw;
}

// The order number is given even inside a construction batch, so it follows the order of adding,
// not of waking. Outside a batch a component on an active object wakes right here; on an inactive
// one it waits for ObjectActivated.
void World::ComponentAdded(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->order_ = nextOrder_++;
        // What the class has of its own is known for registered classes; a class derived
        // without a type of its own may have anything.
        const TypeInfo& type = b->GetType();
        b->callbacks_ = type.cppType && *type.cppType == typeid(*b) ? type.ownCallbacks : ~0u;
        for (BehaviourList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &quits_})
            list->Made(b);
    }
    if (constructing_) return;
    if (c->gameObject()->activeInHierarchy()) Awaken(c);
}

// awoken_ is set before Awake runs, so a nested call for the same component returns at once and
// Awake is called a single time. Components that are not behaviours are just marked.
void World::Awaken(Component* c) {
    if (c->awoken_ || c->destroyPending_) return;
    c->awoken_ = true;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    GuardCallback(c, "Awake", [&] { b->Awake(); });
    // Read again after the callback, because Awake may have disabled, deactivated or destroyed its
    // own behaviour, and OnEnable must not follow then.
    if (b->enabled_ && b->gameObject()->activeInHierarchy() && !b->destroyPending_)
        BehaviourEnabled(b);
}

// OnEnable runs at each enabling, but the start queue takes a behaviour once: enabled, disabled
// and enabled again before its start, it still has a single entry.
void World::BehaviourEnabled(Behaviour* b) {
    if (!b->awoken_) return;
    GuardCallback(b, "OnEnable", [&] { b->OnEnable(); });
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
    }
}

void World::BehaviourDisabled(Behaviour* b) {
    if (!b->awoken_) return;
    GuardCallback(b, "OnDisable", [&] { b->OnDisable(); });
}

// Behaviours that have started go back on the update lists first, even in a batch. Both loops go
// by index and read the size anew, since an Awake or OnEnable may add components and move the
// vector's storage.
void World::ObjectActivated(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->started_) List(b);
    if (constructing_) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Awaken calls BehaviourEnabled itself, so the two branches must stay exclusive or a first
        // activation would run OnEnable twice.
        if (!c->awoken_)
            Awaken(c);
        else if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled_ && !b->destroyPending_)
            BehaviourEnabled(b);
    }
}

void World::ObjectDeactivated(GameObject* go) {
    prune_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || !b->awoken_) continue;
        // Routines end before OnDisable runs, and also for a behaviour that is disabled, since
        // disabling alone does not reach this line.
        StopRoutines(b);
        if (b->enabled_ && !b->destroyPending_) BehaviourDisabled(b);
    }
}

// Batches nest by counting, so each call needs its EndConstruction; a missing one would leave
// every later object asleep.
void World::BeginConstruction() {
    ++constructing_;
}

void World::EndConstruction() {
    if (--constructing_ > 0) return;
    std::vector<GameObject*> made;
    // Emptied before any Awake runs: a callback may open and close a batch of its own, which fills
    // constructed_ again and would upset a loop over it.
    made.swap(constructed_);
    for (GameObject* go : made) {
        // An earlier Awake may have destroyed or deactivated it.
        if (go->destroyPending_ || !go->activeInHierarchy_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) Awaken(go->components_[i].get());
    }
}

namespace {
// Leads from each original to its copy while Instantiate runs. An object that was not copied gives
// null.
class MapTable : public CloneMap {
  public:
    std::unordered_map<Object*, Object*> map;
    Object* Map(Object* o) const override {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

// Copies reflected fields alone; other members keep what the constructor gave them. References
// copied here still point into the original until Instantiate remaps them.
void CopyFields(Component& dst, const Component& src) {
    for (const FieldInfo* f : src.GetType().AllFields()) {
        void* d = f->address(static_cast<Object*>(&dst));
        void* s = f->address(const_cast<Object*>(static_cast<const Object*>(&src)));
        f->type->copy(d, s);
    }
}
}  // namespace

// Runs as one batch: build the tree, remap references, settle activity, then wake. The order lets
// an Awake in the copy find its siblings and fields complete. A parent's scene wins over `into`,
// which wins over the active scene. Null comes back for an original already marked for
// destruction.
GameObject* World::Instantiate(const GameObject& original, Transform* parent, Scene* into) {
    if (original.destroyPending_) return nullptr;
    BeginConstruction();
    MapTable table;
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
        // Set directly, so no activation callback fires on a half-built copy; activeInHierarchy_
        // is worked out further down.
        dst->activeSelf_ = src->activeSelf_;
        Transform* st = src->transform_;
        Transform* dt = dst->transform_;
        dt->SetLocalPosition(st->localPosition());
        dt->SetLocalRotation(st->localRotation());
        dt->SetLocalScale(st->localScale());
        if (dstParent) {
            // Linked by hand on both sides, so hierarchyVersion_ has to be raised by hand too.
            dt->parent_ = dstParent->transform_;
            dstParent->transform_->children_.push_back(dt);
            ++Transform::hierarchyVersion_;
        }
        table.map[const_cast<GameObject*>(src)] = dst;
        table.map[st] = dt;
        for (auto& c : src->components_) {
            // CreateGameObject has already made the copy's Transform; copying it again would give
            // the object two.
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
    // Needs the finished table, because a component on the first object may refer to one on the
    // last. Transforms are left out, as their values and links were set above.
    for (auto& [o, c] : table.map) {
        auto* comp = dynamic_cast<Component*>(c);
        if (!comp || dynamic_cast<Transform*>(comp)) continue;
        for (const FieldInfo* f : comp->GetType().AllFields())
            f->type->remap(f->address(static_cast<Object*>(comp)), table);
    }
    // Must come before the walk, which reads the new parent's activity for the root.
    if (parent) root->transform_->SetParent(parent, false);
    // Work out activity top-down before waking anything.
    std::vector<GameObject*> walk{root};
    while (!walk.empty()) {
        GameObject* g = walk.back();
        walk.pop_back();
        Transform* p = g->transform_->parent_;
        // A parent is popped before its children are pushed, so its value is settled by now. With
        // an inactive root, a child whose activeSelf_ is true still gets false.
        g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        for (Transform* c : g->transform_->children_) walk.push_back(c->gameObject());
    }
    // Wakes the copy here, unless an outer batch is open; then waking waits for that one to end.
    EndConstruction();
    return root;
}

// Given a child, it still moves the whole tree from the root down, so one tree does not end up
// split between two scenes.
void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform_->root()->gameObject();
    std::vector<Transform*> stack{root->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistent_;
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

// Objects in hidden scenes are skipped even with includeInactive, so templates do not turn up.
// Disabled behaviours are returned, since enabling is not tested.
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
    // Outside a batch the copy has already been woken, so its Awake and OnEnable see the placement
    // from before this line.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
