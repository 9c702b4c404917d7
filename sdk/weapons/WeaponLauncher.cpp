/*
 * Runs the gun from FixedUpdate: rounds in flight move first, then the cooldown falls, then one
 * new round may leave, so a fresh round starts moving on the next step. FindTarget picks a
 * receiver, Fire claims an idle entry of the pool, Advance moves it and deals damage, and End
 * frees it for reuse. The `live` flag decides whether an entry is moved or free to claim, while
 * its tracer is kept and only switched on and off. Prepare has to fill the pool before anything
 * can be fired.
 */
#include "sdk/weapons/WeaponLauncher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "sdk/weapons/DamageReceiver.h"

using namespace engine;

namespace sdk {

namespace {

constexpr int kMaxHits = 8;
constexpr float kOverlap = 0.1f;  // metres

// The nearest hit along a ray that is not a trigger and not the shooter's own body.
bool FirstHit(Vector3 from, Vector3 dir, float length, const Rigidbody* own, RaycastHit& out) {
    RaycastHit hits[kMaxHits];
    // The query leaves out triggers, but the shooter's own body has to be skipped in the loop, or
    // its colliders could block its own shots. With a null `own` nothing is skipped.
    int n =
        Physics::RaycastNonAlloc(from, dir, hits, kMaxHits, length, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        if (own && hits[i].rigidbody == own) continue;
        out = hits[i];
        return true;
    }
    return false;
}

DamageReceiver* ReceiverOf(const Collider* c) {
    return c ? c->GetComponentInParent<DamageReceiver>() : nullptr;
}

}  // namespace

Transform* WeaponLauncher::Muzzle() const {
    return muzzle ? muzzle.get() : transform();
}

void WeaponLauncher::AddAmmunition(int n) {
    ammunition = std::max(0, ammunition + n);
}

int WeaponLauncher::roundsInFlight() const {
    return static_cast<int>(
        std::count_if(rounds_.begin(), rounds_.end(), [](const Round& r) { return r.live; }));
}

void WeaponLauncher::Start() {
    ownBody_ = GetComponentInParent<Rigidbody>();
    Prepare();
}

void WeaponLauncher::Prepare() {
    // Entries are made once, so changing poolSize or the tracer's width or colour afterwards has
    // no effect on them.
    if (!rounds_.empty()) return;
    if (muzzleFlash)
        muzzleFlash->Prepare();
    else
        MakeFlash();
    rounds_.resize(static_cast<size_t>(std::max(1, poolSize)));
    for (Round& r : rounds_) {
        GameObject* go = World::Current().CreateGameObject("Tracer", gameObject()->scene());
        go->transform()->SetParent(transform(), false);
        r.tracer = go->AddComponent<LineRenderer>();
        r.tracer->SetPositionCount(2);
        r.tracer->startWidth = tracerWidth;
        r.tracer->endWidth = tracerWidth * 0.3f;
        r.tracer->startColor = tracerColor;
        r.tracer->endColor = {tracerColor.r, tracerColor.g, tracerColor.b, 0.f};
        r.tracer->material.color = tracerColor;
        r.tracer->SetEnabled(false);
    }
}

void WeaponLauncher::MakeFlash() {
    GameObject* go = World::Current().CreateGameObject("MuzzleFlash", gameObject()->scene());
    go->transform()->SetParent(Muzzle(), false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // In the muzzle's own space: on a moving bike a flash left behind in the world would hang
    // in front of the camera.
    ps->main.startLifetime = 0.07f;
    ps->main.startSpeed = 2.f;
    ps->main.startSize = 0.3f;
    ps->main.startColor = {1.f, 0.9f, 0.45f, 1.f};
    ps->main.maxParticles = 64;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    ps->emission.enabled = false;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 15.f;
    ps->shape.radius = 0.05f;
    ps->Prepare();
    muzzleFlash = ps;
}

DamageReceiver* WeaponLauncher::FindTarget() const {
    Transform* m = Muzzle();
    Vector3 from = m->position(), fwd = m->forward();
    // Comparing cosines avoids working out an angle per target. At 20 degrees the limit is about
    // 0.940: 10 m ahead and 3 m aside gives 0.958 and passes, 4 m aside gives 0.928 and fails.
    float cosCone = std::cos(coneAngle * Mathf::Deg2Rad);
    DamageReceiver* best = nullptr;
    float bestDist = range;
    for (DamageReceiver* r : DamageReceiver::Active()) {
        if (r->isDead() || r->isDestroyed() || !r->isActiveAndEnabled()) continue;
        if (!r->CompareTag(targetTag)) continue;
        Vector3 to = r->AimPoint() - from;
        float d = to.magnitude();
        // bestDist starts at `range` and shrinks to the best distance so far, so one test covers
        // both reach and nearness. Tiny distances are dropped because `to` is divided by its
        // length below and in Visible.
        if (d > bestDist || d < 1e-3f) continue;
        if (Vector3::Dot(to / d, fwd) < cosCone) continue;
        if (!Visible(*r, from, to)) continue;
        best = r;
        bestDist = d;
    }
    return best;
}

bool WeaponLauncher::Visible(const DamageReceiver& r, Vector3 from, Vector3 to) const {
    RaycastHit hit;
    float d = to.magnitude();
    // Nothing hit means the path to the aim point is clear, even if that point lies outside the
    // target's colliders.
    if (!FirstHit(from, to / d, d, ownBody_, hit)) return true;
    return ReceiverOf(hit.collider) == &r;
}

void WeaponLauncher::FixedUpdate() {
    float dt = Time::deltaTime;
    for (Round& r : rounds_)
        if (r.live) Advance(r, dt);
    // The wait ends on a whole step: at 6 rounds a second, 0.167 s takes nine steps of 0.02 s.
    cooldown_ = std::max(0.f, cooldown_ - dt);
    if (ammunition <= 0 || cooldown_ > 0.f) return;
    if (DamageReceiver* target = FindTarget()) Fire(*target);
}

void WeaponLauncher::Fire(DamageReceiver& target) {
    auto slot =
        std::find_if(rounds_.begin(), rounds_.end(), [](const Round& r) { return !r.live; });
    // Leaves before ammunition and cooldown are touched, so a full pool costs nothing and the shot
    // is tried again next step.
    if (slot == rounds_.end()) return;
    Transform* m = Muzzle();
    Vector3 from = m->position(), aim = target.AimPoint();
    // Lead: where the target will be when a round gets there.
    if (auto* body = target.GetComponentInParent<Rigidbody>(); body && projectileSpeed > 0.f)
        aim += body->velocity * (Vector3::Distance(from, aim) / projectileSpeed);
    // For a target 45 m away moving at 20 m/s, a 150 m/s round needs 0.3 s, so `aim` has moved 6 m
    // by here.
    Vector3 dir = (aim - from).normalized();
    if (dir.sqrMagnitude() == 0.f) return;
    --ammunition;
    ++shotsFired_;
    cooldown_ = fireRate > 0.f ? 1.f / fireRate : 0.f;
    slot->live = true;
    slot->position = from;
    slot->direction = dir;
    slot->travelled = 0.f;
    slot->tracer->SetPosition(0, from);
    slot->tracer->SetPosition(1, from);
    slot->tracer->SetEnabled(true);
    if (muzzleFlash) muzzleFlash->Emit(5);
}

void WeaponLauncher::Advance(Round& r, float dt) {
    // At 150 m/s and 0.02 s a step is 3 m. The cap keeps the last step from passing `range`; after
    // it no distance is left and the round ends.
    float step = std::min(projectileSpeed * dt, range - r.travelled);
    RaycastHit hit;
    if (step <= 0.f) return End(r);
    // Each step's ray starts a little behind the round, so a round that stopped exactly on a
    // surface still meets it (a ray from inside a shape does not see it).
    float back = std::min(r.travelled, kOverlap);
    // `back` is 0 on a round's first step, so that ray does not start behind the muzzle.
    if (FirstHit(r.position - r.direction * back, r.direction, step + back, ownBody_, hit)) {
        if (DamageReceiver* victim = ReceiverOf(hit.collider)) victim->TakeDamage(damage);
        return End(r);
    }
    r.position += r.direction * step;
    r.travelled += step;
    // The tail grows with the flight so it does not reach behind the muzzle: 3 m after one 3 m
    // step, then the full 6.
    float tail = std::min(tracerLength, r.travelled);
    r.tracer->SetPosition(0, r.position);
    r.tracer->SetPosition(1, r.position - r.direction * tail);
}

void WeaponLauncher::End(Round& r) {
    r.live = false;
    if (r.tracer) r.tracer->SetEnabled(false);
}

void WeaponLauncher::OnDisable() {
    // Rounds in flight are dropped without a hit: FixedUpdate is what moves them, and without it
    // their tracers would hang in place.
    for (Round& r : rounds_)
        if (r.live) End(r);
}

REGISTER_TYPE_AS(WeaponLauncher, "WeaponLauncher") {
    using C = WeaponLauncher;
    t.Base<Behaviour>();
    t.Field("ammunition", &C::ammunition);
    t.Field("fireRate", &C::fireRate);
    t.Field("range", &C::range);
    t.Field("coneAngle", &C::coneAngle);
    t.Field("damage", &C::damage);
    t.Field("projectileSpeed", &C::projectileSpeed);
    t.Field("targetTag", &C::targetTag);
    t.Field("muzzle", &C::muzzle);
    t.Field("muzzleFlash", &C::muzzleFlash);
    t.Field("tracerColor", &C::tracerColor);
    t.Field("tracerLength", &C::tracerLength);
    t.Field("tracerWidth", &C::tracerWidth);
    t.Field("poolSize", &C::poolSize);
    t.Op("AddAmmunition", &C::AddAmmunition);
    t.Op("roundsInFlight", &C::roundsInFlight);
    t.Op("shotsFired", &C::shotsFired);
}

}  // namespace sdk
