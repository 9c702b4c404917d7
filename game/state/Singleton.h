// One live instance of a component class, found in the loaded scenes or taken from the object
// that carries it. Derive as `class Foo : public Singleton<Foo>` and call RegisterSingleton() from
// the component's Awake.
#pragma once

#include <string>

#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Behaviour {
  public:
    // Empty until an instance has registered; nothing is created on demand.
    static T* Instance() { return m_Instance.get(); }

    static inline engine::Handle<T> m_Instance;

  protected:
    void RegisterSingleton() {
        if (m_Instance) return;
        m_Instance = engine::FindObjectOfType<T>();
        if (m_Instance) return;
        // Found nowhere in the loaded scenes (this object may not be active yet): this one serves,
        // named so that the debug inspector shows what it is, and it outlives scene loads.
        gameObject()->name = engine::TypeOf<T>().name + " (Singleton)";
        m_Instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }
};
