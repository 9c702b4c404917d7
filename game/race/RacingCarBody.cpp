#include "game/race/RacingCarBody.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/CarLight.h"
#include "game/bike/Headlamps.h"

using namespace engine;

namespace {
const Color kDark{0.08f, 0.08f, 0.09f, 1.f};
const Color kHeadLight{1.f, 0.95f, 0.7f, 1.f};
const Color kTailLight{0.9f, 0.1f, 0.08f, 1.f};
const Color kHub{0.75f, 0.75f, 0.78f, 1.f};
}  // namespace

GameObject* RacingCarBody::Part(const char* name, Transform* parent, Vector3 pos, Vector3 size,
                                Color color, int primitive) {
    GameObject* go = World::Current().CreateGameObject(name, gameObject()->scene());
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = static_cast<MeshRenderer::Primitive>(primitive);
    r->material.color = color;
    return go;
}

void RacingCarBody::Awake() {
    World::Current().Service<CameraShake>();  // made now: a hit mid-race allocates nothing
    Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject()->name == "Look") return;
    GameObject* look = World::Current().CreateGameObject("Look", gameObject()->scene());
    look->transform()->SetParent(root, false);
    Transform* l = look->transform();

    const Vector3 b = bodySize;
    const float midY = bodyBottom + b.y * 0.5f, topY = bodyBottom + b.y;
    Part("Body", l, {0, midY, 0}, b, paint);
    Part("BumperFront", l, {0, bodyBottom + 0.1f, b.z * 0.5f + 0.05f}, {b.x, 0.2f, 0.12f}, kDark);
    Part("BumperBack", l, {0, bodyBottom + 0.1f, -b.z * 0.5f - 0.05f}, {b.x, 0.2f, 0.12f}, kDark);
    for (float side : {-1.f, 1.f}) {
        float x = side * (b.x * 0.5f - 0.22f);
        HeadLamp(Part("HeadLight", l, {x, midY + 0.1f, b.z * 0.5f + 0.01f}, {0.3f, 0.12f, 0.04f},
                      kHeadLight));
        Part("TailLight", l, {x, midY + 0.1f, -b.z * 0.5f - 0.01f}, {0.3f, 0.12f, 0.04f},
             kTailLight);
    }

    const Vector3 c = cabinSize;
    const Vector3 cabinAt{0, topY + c.y * 0.5f, cabinOffset};
    Part("Cabin", l, cabinAt, c, paint);
    // Windows: dark panes standing just proud of the cabin's sides, front and back.
    Part("Windscreen", l, cabinAt + Vector3(0, 0.02f, c.z * 0.5f + 0.01f),
         {c.x * 0.9f, c.y * 0.75f, 0.03f}, windows);
    Part("RearWindow", l, cabinAt + Vector3(0, 0.02f, -c.z * 0.5f - 0.01f),
         {c.x * 0.85f, c.y * 0.7f, 0.03f}, windows);
    for (float side : {-1.f, 1.f})
        Part("SideWindow", l, cabinAt + Vector3(side * (c.x * 0.5f + 0.01f), 0.02f, 0),
             {0.03f, c.y * 0.7f, c.z * 0.85f}, windows);

    if (loadBed) {
        float bedFront = cabinOffset - c.z * 0.5f, bedBack = -b.z * 0.5f;
        float bedLen = bedFront - bedBack, bedMid = (bedFront + bedBack) * 0.5f;
        for (float side : {-1.f, 1.f})
            Part("BedWall", l, {side * (b.x * 0.5f - 0.04f), topY + 0.15f, bedMid},
                 {0.08f, 0.3f, bedLen}, paint);
        Part("Tailgate", l, {0, topY + 0.15f, bedBack + 0.04f}, {b.x, 0.3f, 0.08f}, paint);
        Part("BedFloor", l, {0, topY + 0.01f, bedMid}, {b.x - 0.16f, 0.02f, bedLen - 0.1f}, kDark);
    }
    // The damage smoke and the wreck's fire burn on the body, so that they stay with its shell.
    for (Component* effect :
         {static_cast<Component*>(damageSmoke.get()), static_cast<Component*>(fire.get())})
        if (effect) effect->transform()->SetParent(l, false);
    look->AddComponent<Headlamps>();
    FitCollider();
    Wheels();
}

// The car's box collider is fitted to its body: the one shape that hazards, the end point and the
// gun's rounds meet (a second one for the cabin would reach every trigger twice).
// A lamp that lights the road ahead at night (dark by day: the look's Headlamps decide).
void RacingCarBody::HeadLamp(GameObject* part) {
    auto* light = part->AddComponent<Light>();
    light->type = Light::Type::Spot;
    light->color = kHeadLight;
    light->intensity = 0.f;
    light->range = 30.f;
    light->spotAngle = 70.f;
    part->AddComponent<CarLight>()->flareBrightness = 1.2f;
}

// The car's box collider is fitted to its body: the one shape that hazards, the end point and the
// gun's rounds meet (a second one for the cabin would reach every trigger twice).
void RacingCarBody::FitCollider() {
    if (auto* box = GetComponent<BoxCollider>()) {
        box->center = {0, bodyBottom + bodySize.y * 0.5f, 0};
        box->size = bodySize;
    }
}

// A tyre (a cylinder on its side) and a hub on each wheel, below a pivot the car turns and spins.
void RacingCarBody::Wheels() {
    for (WheelCollider* w : GetComponentsInChildren<WheelCollider>(true)) {
        Transform* t = w->transform();
        if (t->childCount() > 0) continue;
        GameObject* pivot = World::Current().CreateGameObject("Visual", gameObject()->scene());
        pivot->transform()->SetParent(t, false);
        float d = w->radius * 2.f;
        GameObject* tyre = Part("Tyre", pivot->transform(), {}, {d, 0.14f, d}, kDark,
                                static_cast<int>(MeshRenderer::Primitive::Cylinder));
        tyre->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        Part("Hub", pivot->transform(), {}, {0.3f, d * 0.55f, d * 0.55f}, kHub);
    }
}

void RacingCarBody::ShowRam(float closingSpeed) {
    if (sparks) sparks->Emit(static_cast<int>(sparksPerSpeed * closingSpeed));
    if (thump) thump->Play();
    if (closingSpeed < hardHit) return;
    if (debris) debris->Emit(debrisPieces);
    World::Current().Service<CameraShake>().Kick(hitShake);
}

void RacingCarBody::ShowDamage(float healthLeft) {
    if (!damageSmoke) return;
    float left = Mathf::Clamp01(healthLeft);
    damageSmoke->emission.rateOverTime = left > 0.8f ? 0.f : smokeRate * (1.f - left);
}

void RacingCarBody::LeaveWreck() {
    Transform* look = nullptr;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->name == "Look") look = transform()->GetChild(i);
    if (!look) return;
    // The parts hang straight under the look (no list made: a wreck allocates nothing); the
    // smoke and fire have no renderer.
    for (int i = 0; i < look->childCount(); ++i)
        if (auto* r = look->GetChild(i)->GetComponent<MeshRenderer>()) {
            Color& c = r->material.color;
            c = {Mathf::Lerp(c.r, burnt.r, 0.85f), Mathf::Lerp(c.g, burnt.g, 0.85f),
                 Mathf::Lerp(c.b, burnt.b, 0.85f), c.a};
        }
    if (auto* lamps = look->GetComponent<Headlamps>()) lamps->lit = false;
    if (damageSmoke) damageSmoke->emission.rateOverTime = smokeRate;
    if (fire) fire->emission.rateOverTime = fireRate;
    // Out from under the car, which goes: the shell and its fire and smoke stay where it died.
    for (Component* part :
         {static_cast<Component*>(damageSmoke.get()), static_cast<Component*>(fire.get())})
        if (part) part->transform()->SetParent(look, true);
    look->SetParent(nullptr, true);
}

REGISTER_TYPE(RacingCarBody) {
    using C = RacingCarBody;
    t.Base<Behaviour>();
    t.Field("paint", &C::paint);
    t.Field("windows", &C::windows);
    t.Field("bodySize", &C::bodySize);
    t.Field("bodyBottom", &C::bodyBottom);
    t.Field("cabinSize", &C::cabinSize);
    t.Field("cabinOffset", &C::cabinOffset);
    t.Field("loadBed", &C::loadBed);
    FIELDS(sparks, debris, damageSmoke, fire, thump, smokeRate, fireRate, sparksPerSpeed, hardHit,
           debrisPieces, hitShake, burnt);
    t.Op("LeaveWreck", &C::LeaveWreck);
}
