// A part of a game object. Components are owned by their object and found by type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeDecl.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
    REFLECT_TYPE(Component)
  public:
    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Shorthands for the same calls on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Messages by name: call the operation of that name on this object's components, or on
    // everything below it too; receivers without one are skipped.
    void SendMessage(std::string_view op) const;
    void SendMessage(std::string_view op, const Json& arg) const;
    void BroadcastMessage(std::string_view op) const;
    void BroadcastMessage(std::string_view op, const Json& arg) const;

    bool isDestroyed() const { return destroyPending_; }
    // Awake has run (it waits while the object is inactive).
    bool isAwake() const { return awoken_; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool destroyPending_ = false;
};

namespace detail {
// Whether `c` is a `want` by the registered bases; nullopt when `want` is not registered.
std::optional<bool> IsRegisteredA(const Component& c, const TypeInfo& want);
}  // namespace detail

// `c` as a T, or null. A registered component type is recognised by the registry's own type
// identity (a walk up its registered bases), which costs a few pointer compares; dynamic_cast,
// which compares type names across libraries, is left for what the registry does not know:
// interfaces such as a kit's vehicle and classes derived without a type of their own.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (std::optional<bool> is = detail::IsRegisteredA(*c, TypeOf<T>()))
            return *is ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
}

}  // namespace engine
