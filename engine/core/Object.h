// Base of everything that lives in a scene or is loaded as an asset, and the handles that refer
// to them. A handle reads as null once its target is destroyed, so "is it still there?" is
// always a null test.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;
struct TypeInfo;

// Shared between an object and every handle to it; cleared when the object goes away.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    // The registered type of the most derived class, for reflection.
    virtual const TypeInfo& GetType() const = 0;

    std::string name;

  protected:
    // Called by the owner right before the object is freed: handles read null from here on.
    void MarkDead() { life_->target = nullptr; }

  private:
    std::shared_ptr<LifeToken> life_;
    int instanceId_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) {
        if (p) {
            token_ = p->lifeToken();
            ptr_ = p;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : Handle(o.get()) {}

    T* get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
