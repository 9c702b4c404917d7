// Checks over every type the whole game registers (this program links every layer).
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Component lookups go by the registered bases, not by dynamic_cast: a registration that forgets
// its Base<...>() (or names a base further up than the real one) would make GetComponent miss.
TEST(TypeRegistry, RegisteredBasesMatchTheClasses) {
    World world;
    world.BeginConstruction();  // no callbacks: only the types are of interest
    GameObject* holder = world.CreateGameObject("Holder");
    size_t checked = 0;
    for (const TypeInfo* t : TypeRegistry::All()) {
        if (!t->addComponent) continue;
        GameObject* go = world.CreateGameObject(t->name);
        go->transform()->SetParent(holder->transform());
        Component* c = t->addComponent(*go);
        ASSERT_NE(c, nullptr) << t->name;
        EXPECT_EQ(&c->GetType(), t) << t->name << " reports another type";
        for (const TypeInfo* u : TypeRegistry::All()) {
            if (!u->isInstance) continue;
            EXPECT_EQ(c->GetType().IsA(*u), u->isInstance(c))
                << t->name << " is " << (u->isInstance(c) ? "" : "not ") << "a " << u->name
                << " in C++, but its registered bases say otherwise";
        }
        ++checked;
    }
    EXPECT_GT(checked, 50u) << "the game's component types should all be here";
    world.EndConstruction();
}

}  // namespace
