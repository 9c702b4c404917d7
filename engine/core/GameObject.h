// A scene object: name, tag, layer, active switch, a transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// Owns its components; the transform, scene and world are held as plain pointers. The constructor
// is private, so objects come from Create or from the friend classes.
class GameObject : public Object {
    REFLECT_TYPE(GameObject)
  public:
    // New objects go to the active scene of the current world.
    static GameObject* Create(std::string_view name = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    // The object's own switch alone; it can be true while an inactive ancestor keeps the object
    // inactive.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const;
    // The world the object lives in.
    World& world() const { return *world_; }
    bool isDestroyed() const { return destroyPending_; }

    template <class T>
    T* AddComponent() {
        // The component is constructed before it has an owner, so gameObject() is still null in
        // its constructor. The object keeps ownership and the caller gets a borrowed pointer.
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        // Returns the first match in the order the components were added. T may also be an
        // interface that is not a Component, because ComponentCast falls back to dynamic_cast.
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // GetComponents without making the list: f(T*) on each in order (one f adds is visited too).
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        // An index survives f adding a component, where an iterator would be invalidated if the
        // vector reallocated. The component c itself does not move, being held by unique_ptr.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (auto* t = ComponentCast<T>(c); t && !c->destroyPending_) f(t);
        }
    }
    // Matches by registered type alone, without the dynamic_cast fallback of the template version.
    Component* GetComponent(const TypeInfo& type) const;
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Stopping here skips the whole subtree, as everything below an inactive object is
        // inactive too.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // The search starts at this object, not at its parent, and takes no account of active
        // state.
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // May include components already marked for destruction, so callers test isDestroyed(). Adding
    // a component can invalidate iterators into the list.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SendMessage(std::string_view op);
    void SendMessage(std::string_view op, const Json& arg);
    void BroadcastMessage(std::string_view op);
    void BroadcastMessage(std::string_view op, const Json& arg);

    // Slash-separated names from the scene root, for messages and reports.
    std::string Path() const;

    // Finders over every loaded scene, in creation order; active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject();
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // Appends to one shared vector, with an object's own components ahead of those of its
        // children, so no lists are joined on the way up.
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (Transform* c : transform_->children())
            c->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    // Tested for null before the world is notified, but world() dereferences it directly, so that
    // call needs an object that is in a world.
    World* world_ = nullptr;
    bool activeSelf_ = true;
    // Cached by RefreshActive: true when this object and its ancestors are switched on and it is
    // not being destroyed.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

// These bodies are here because they need the complete GameObject, which Component.h just
// forward-declares.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
