// Events that UI controls raise: persistent bindings written in scene files, then listeners added
// in code, called in that order.
//
// A persistent binding in a scene file:
//   {"target": {"ref": "Canvas/Menu"}, "component": "MainMenu", "method": "OnPlayClick",
//    "argument": 2}
// "component" names the type of the component on the target object whose operation is called
// ("GameObject", or no "component", calls an operation of the object itself, e.g. SetActive).
// "argument" is optional: an integer, number, text, true/false, an object reference
// {"ref": ...} or an asset ("clip:ButtonClip"); it must suit the operation's one parameter.
// Bindings are checked when the file is read: a missing object, component or operation, or an
// unsuitable argument, is a load error. An event with a value (a slider's onValueChanged) hands
// that value to bindings that give no argument of their own and name a one-parameter operation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeDecl.h"

namespace engine {

class GameObject;

struct PersistentCall {
    REFLECT_RECORD(PersistentCall)
    // The component (or game object) whose operation runs.
    Handle<Object> target;
    std::string component;  // the registered type of `target`; empty for the object itself
    std::string method;
    std::shared_ptr<const Json> argument;  // null: none
    Handle<GameObject> objectArgument;     // when the argument is an object reference
    std::shared_ptr<Asset> assetArgument;  // when it names an asset ("clip:Jump")

    // Runs the operation; `dynamicArg` is the event's own value, used when no argument is set.
    // Empty on success, else what went wrong (the target is gone, the value does not fit).
    std::string Invoke(const Json* dynamicArg = nullptr) const;
};

// Read, written and remapped as one unit, so a binding is checked whole when it is read.
template <>
const ValueType& ValueTypeOf<PersistentCall>();

// The part every event shares: the bindings from data.
class PersistentEvent {
  public:
    std::vector<PersistentCall> persistentCalls;

    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
    std::string GetPersistentMethodName(int i) const;

  protected:
    // Failures go to the debug log; the remaining bindings still run.
    void InvokePersistent(const Json* dynamicArg) const;
    // With the event's value as the dynamic argument.
    void InvokePersistentWith(float value) const;
    void InvokePersistentWith(bool value) const;
};

// An event without a value (a button's onClick).
class BoundEvent : public PersistentEvent {
  public:
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    // Listeners added in code only; the bindings from data stay, as players of the engine expect.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Bindings first, then listeners in the order they were added. A listener added or removed
    // while the event runs takes effect from the next call.
    void Invoke() const;

  private:
    std::vector<std::function<void()>> listeners_;
};

// An event with a value (sliders, scrollbars, toggles).
template <class T>
class BoundEventOf : public PersistentEvent {
  public:
    void AddListener(std::function<void(T)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(T value) const {
        InvokePersistentWith(value);
        auto copy = listeners_;
        for (auto& f : copy)
            if (f) f(value);
    }

  private:
    std::vector<std::function<void(T)>> listeners_;
};
using UnityEventFloat = BoundEventOf<float>;
using UnityEventBool = BoundEventOf<bool>;

// Scene files write an event as the list of its bindings. Copying a template copies the
// bindings, never the listeners added in code.
template <>
const ValueType& ValueTypeOf<BoundEvent>();
template <>
const ValueType& ValueTypeOf<UnityEventFloat>();
template <>
const ValueType& ValueTypeOf<UnityEventBool>();

}  // namespace engine
