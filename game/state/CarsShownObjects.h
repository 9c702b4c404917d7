// The showroom objects of one bike; the garage holds one per bike, in bike order.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeDecl.h"
#include "engine/fx/ParticleSystem.h"

struct CarsShownObjects {
    REFLECT_RECORD(CarsShownObjects)
    // The bike's showroom model, shown while the bike is the one viewed.
    engine::Handle<engine::GameObject> CarObject;
    // Child g is the model of gun g on this bike, child j of jet j (child 0: none).
    engine::Handle<engine::GameObject> GunParent;
    engine::Handle<engine::GameObject> JetParent;
    // The exhaust smoke of the showroom bike, in the selected smoke colour.
    engine::Handle<engine::ParticleSystem> Smoke;

    // Gun g's / jet j's model on this bike, or null when the parent has no such child.
    engine::GameObject* GunModel(int gun) const;
    engine::GameObject* JetModel(int jet) const;
};
