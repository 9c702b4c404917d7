/*
 * Keeps a scene object's components, active state and messages, and finds objects by name, path or
 * tag in the current world. An object's effective activity depends on its own flag, its parent's
 * state and pending destruction, and a change runs down the transform tree and tells the world.
 * Messages and broadcasts go only through active objects and end in one delivery routine, which
 * calls reflected operations by name on each live component. The lookups scan the world's object
 * list in order and skip inactive or dying objects.
 */
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

REGISTER_TYPE(GameObject) {
    FIELDS(name, tag, layer);
    t.Op("activeSelf", &GameObject::activeSelf);
    t.Op("SetActive", &GameObject::SetActive);
    t.Op("activeInHierarchy", &GameObject::activeInHierarchy);
}

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name) {
    return World::Current().CreateGameObject(name);
}

Scene* GameObject::scene() const {
    return scene_;
}

// Owner and name are set before the world hears of the component, so its handlers see a component
// that already belongs to this object. The raw pointer is taken first because the move empties
// `c`.
void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->name = name;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (world_) world_->ComponentAdded(raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.addComponent) return nullptr;
    return type.addComponent(*this);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// Changes only this object's own flag. Under an inactive parent the flag turns on but
// activeInHierarchy_ stays false until the parent is activated; a root counts as having an active
// parent.
void GameObject::SetActive(bool on) {
    if (on == activeSelf_) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // A pending destroy forces the object inactive, and its children with it, whatever their own
    // flags say.
    bool now = parentActive && activeSelf_ && !destroyPending_;
    bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    // Parents switch before children on the way up, children before parents on the way down,
    // so a child's OnDisable still sees its parent in place.
    if (now && !was && world_) world_->ObjectActivated(this);
    for (Transform* c : transform_->children()) c->gameObject()->RefreshActive(now);
    if (!now && was && world_) world_->ObjectDeactivated(this);
}

// Components are walked by index and the size is read again each time, because a receiver may add
// components and move the vector's storage.
static void Deliver(GameObject& go, std::string_view op, const Json& arg) {
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        if (c->isDestroyed()) continue;
        const OpInfo* info = c->GetType().FindOp(op);
        if (!info || info->isStatic || info->params.size() > 1) continue;
        // An operation that needs an argument is skipped when none was sent; one without
        // parameters runs even if an argument came along.
        if (info->params.size() == 1 && arg.is_null()) continue;
        Json result;
        std::string err;
        // A failing receiver is logged and the loop goes on, so the remaining components still get
        // the message.
        try {
            Json args[1] = {arg};
            err = info->invoke(static_cast<Object*>(c), args, nullptr, result);
        } catch (const std::exception& e) {
            err = e.what();
        }
        if (!err.empty())
            Debug::LogError("SendMessage " + std::string(op) + " to " + go.Path() + ": " + err);
    }
}

void GameObject::SendMessage(std::string_view op) {
    SendMessage(op, Json(nullptr));
}
void GameObject::BroadcastMessage(std::string_view op) {
    BroadcastMessage(op, Json(nullptr));
}

void GameObject::SendMessage(std::string_view op, const Json& arg) {
    if (!activeInHierarchy_ || destroyPending_) return;
    Deliver(*this, op, arg);
}

// The children a broadcast still has to reach, each level's after its parent's: a receiver may
// reparent or destroy children, so each level is copied as handles before it is walked. One
// stack for every broadcast (nested ones included) keeps its room, so a message sent again
// allocates nothing.
static std::vector<Handle<GameObject>>& BroadcastStack() {
    static std::vector<Handle<GameObject>> stack;
    return stack;
}

void GameObject::BroadcastMessage(std::string_view op, const Json& arg) {
    if (!activeInHierarchy_ || destroyPending_) return;
    Deliver(*this, op, arg);
    std::vector<Handle<GameObject>>& stack = BroadcastStack();
    // Marks where this call's share begins. With three children at the outermost call the share is
    // 0 to 2, and a child's nested broadcast starts at 3.
    const size_t level = stack.size();
    for (Transform* c : transform_->children()) stack.emplace_back(c->gameObject());
    const size_t end = stack.size();
    // By index: a child's own broadcast grows the stack past `end` and shrinks it back.
    for (size_t i = level; i < end; ++i)
        if (GameObject* g = stack[i].get()) g->BroadcastMessage(op, arg);
    stack.resize(level);
}

// Builds the path from the leaf up, without a leading slash: "Root/Arm/Hand". Put '/' in front to
// make Find start at a root object.
std::string GameObject::Path() const {
    std::string p = name;
    for (Transform* t = transform_->parent(); t; t = t->parent())
        p = t->gameObject()->name + "/" + p;
    return p;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& w = World::Current();
    bool rooted = !nameOrPath.empty() && nameOrPath[0] == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& go : w.objects())
            if (go->name == nameOrPath && go->activeInHierarchy_ && !go->destroyPending_ &&
                (!rooted || !go->transform_->parent()))
                return go.get();
        return nullptr;
    }
    // "/A/B/C" gives first "A" and rest "B/C". A failed match does not end the search, since
    // another object named "A" may hold the rest of the path.
    std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (auto& go : w.objects()) {
        if (go->name != first || go->destroyPending_) continue;
        if (rooted && go->transform_->parent()) continue;
        if (Transform* t = go->transform_->Find(rest); t && t->gameObject()->activeInHierarchy_)
            return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : World::Current().objects())
        if (go->tag == tag && go->activeInHierarchy_ && !go->destroyPending_) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : World::Current().objects())
        if (go->tag == tag && go->activeInHierarchy_ && !go->destroyPending_)
            out.push_back(go.get());
    return out;
}

}  // namespace engine
