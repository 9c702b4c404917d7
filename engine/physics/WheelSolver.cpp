// PhysicsWorld, the wheel solver: each body's wheel colliders are solved against it before the
// Bullet step (see WheelCollider.h for what a wheel does).
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

// The body as the wheels see it during their solve: its velocities, advanced by gravity and the
// gathered forces, and changed by every impulse a wheel gives it.
struct BodyMotion {
    btVector3 V, W, LF;
    btMatrix3x3 Iinv;
    float invM = 0.f;
    bool pushes = false;

    btVector3 VelocityAt(const btVector3& r) const { return V + W.cross(r); }
    void Apply(const btVector3& r, const btVector3& j) {
        if (!pushes) return;
        btVector3 jl = j * LF;
        V += jl * invM;
        W += Iinv * r.cross(jl);
    }
    // Velocity change along d at r per unit impulse along d.
    float InvMassAlong(const btVector3& r, const btVector3& d) const {
        if (!pushes) return 0.f;
        btVector3 dl = d * LF;
        btVector3 dv = dl * invM + (Iinv * r.cross(dl)).cross(r);
        return dv.dot(d);
    }
};

}  // namespace physics_detail

namespace {

constexpr int kWheelIterations = 12;
// Rounds end once no impulse changes the speed at its wheel by more than this (m/s).
constexpr float kSettled = 3e-3f;
// The slip ratio's denominator never falls below this speed (m/s), so a standing wheel that
// starts to turn does not read as all slip.
constexpr float kSlipBase = 1.f;

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    int layer;
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* own, int l)
        : ClosestRayResultCallback(from, to), self(own), layer(l) {
        // The default convex ray test is off by up to a tenth of a millimetre, which a stiff
        // spring turns into a jitter that walks a standing vehicle away.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        auto* r = static_cast<const ObjRecord*>(o->getUserPointer());
        if (!r || r->trigger) return false;
        if (r->body && self &&
            r->body == static_cast<const ObjRecord*>(self->getUserPointer())->body)
            return false;
        return Physics::LayersCollide(layer, r->layer);
    }
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& rr, bool normalInWorld) override {
        if (rr.m_hitFraction <= kInsideFraction) return m_closestHitFraction;
        child = rr.m_localShapeInfo ? rr.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(rr, normalInWorld);
    }
};

// Grip of a sliding tyre. Below the extremum slip the tyre has all the grip of the extremum (the
// rising part of the curve is where a gripping tyre lives), so a slide that has slowed that far
// grips again; beyond it the curve falls to the asymptote.
float SlidingGrip(const WheelFrictionCurve& c, float slip) {
    return std::fabs(slip) <= c.extremumSlip ? c.extremumValue : c.Evaluate(slip);
}

// The tyre's impulse along its rolling direction over one step. x0 is the slip speed (wheel
// surface speed minus ground speed, m/s) the tyre would have without an impulse of its own, m
// the slip speed one unit of impulse takes away (through the body and the wheel's spin), base
// the slip ratio's denominator and perValue the impulse per unit of curve value (load *
// stiffness * dt). The impulse and the slip ratio it leaves meet on the curve: on its rising
// part exactly (a quadratic); beyond the extremum the tyre slides on the curve's falling grip.
float TyreImpulse(const WheelFrictionCurve& c, float x0, float m, float base, float perValue,
                  bool& sliding) {
    sliding = false;
    const float ax = std::fabs(x0);
    const float sign = x0 < 0.f ? -1.f : 1.f;
    if (ax == 0.f || perValue <= 0.f) return 0.f;
    if (m <= 1e-9f) {
        // Nothing the tyre does changes its slip.
        float s = ax / base;
        sliding = s > c.extremumSlip;
        return sign * perValue * c.Evaluate(s);
    }
    const float peak = perValue * c.extremumValue;
    if (c.extremumSlip > 0.f && peak > 0.f) {
        // p = (ax - s * base) / m meets p = peak * t * (2 - t), t = s / extremumSlip.
        const float b = c.extremumSlip * base / m;
        const float q = ax / m;
        const float B = 2.f * peak + b;
        const float disc = B * B - 4.f * peak * q;
        if (disc >= 0.f) {
            float t = 2.f * q / (B + std::sqrt(disc));
            if (t <= 1.f) return sign * (q - t * b);
        }
    }
    sliding = true;
    auto excess = [&](float s) { return (ax - s * base) / m - perValue * c.Evaluate(s); };
    float lo = std::max(c.extremumSlip, 0.f), hi = std::max(c.asymptoteSlip, lo);
    if (excess(hi) >= 0.f) return sign * perValue * c.asymptoteValue;  // flat past the asymptote
    for (int i = 0; i < 8; ++i) {
        float mid = 0.5f * (lo + hi);
        (excess(mid) > 0.f ? lo : hi) = mid;
    }
    return sign * perValue * c.Evaluate(0.5f * (lo + hi));
}

// The tyre of a wheel that its brake holds still: it sticks to the ground as long as the grip
// of the curve's extremum allows (static friction, so a braked vehicle stands on a slope), and
// beyond that slides with the slip ratio it then has.
float HeldTyreImpulse(const WheelFrictionCurve& c, float vFree, float m, float base, float perValue,
                      bool& sliding) {
    const float peak = std::max(0.f, perValue * c.extremumValue);
    if (m > 1e-9f && std::fabs(vFree) <= peak * m) {
        sliding = false;
        return -vFree / m;
    }
    return TyreImpulse(c, -vFree, m, base, perValue, sliding);
}

// The forward curve a braked tyre follows: no value above `scale` of the extremum's.
WheelFrictionCurve BrakedCurve(const WheelFrictionCurve& c, float scale) {
    if (scale >= 1.f) return c;
    const float cap = std::max(0.f, scale) * c.extremumValue;
    WheelFrictionCurve b = c;
    b.extremumValue = std::min(c.extremumValue, cap);
    b.asymptoteValue = std::min(c.asymptoteValue, cap);
    return b;
}

// One wheel's suspension against the body: a soft contact whose push never pulls, and a hard
// stop when it bottoms out. Returns how much its impulses changed the speed at the wheel.
float SolveSuspension(WheelWork& k, BodyMotion& body, float dt) {
    float u = -(body.VelocityAt(k.r) - k.vGround).dot(k.up);  // compression speed
    float acc = std::max(-k.push, k.accV + (k.soft * u - k.accV) / (1.f + k.soft * k.wu));
    body.Apply(k.r, k.up * (acc - k.accV));
    float moved = std::fabs(acc - k.accV) * k.wu;
    k.accV = acc;
    k.load = std::max(0.f, (k.push + k.accV) / dt);
    if (k.bottomed && k.wn > 0.f) {
        float vn = (body.VelocityAt(k.r) - k.vGround).dot(k.normal);
        float accN = std::max(0.f, k.accN + (k.bias - vn) / k.wn);
        body.Apply(k.r, k.normal * (accN - k.accN));
        moved = std::max(moved, std::fabs(accN - k.accN) * k.wn);
        k.accN = accN;
    }
    return moved;
}

// One tyre and its brake against the body, rolling direction first, then sideways. The brake
// only ever slows the wheel's spin towards zero and holds it there; the tyre's rolling force
// follows the slip ratio through the forward curve (capped while braked, see BrakedCurve); the
// sideways force holds the tyre until the sideways curve's limit (less what the rolling force
// uses), and past it the tyre slides.
float SolveTyre(WheelWork& k, BodyMotion& body, float dt) {
    WheelCollider* w = k.w;
    const float load = k.load + k.accN / dt;
    const WheelFrictionCurve& curve = w->forwardFriction;
    const WheelFrictionCurve ff = k.lb > 0.f ? BrakedCurve(curve, w->brakedGripScale) : curve;
    const WheelFrictionCurve& sf = w->sidewaysFriction;
    const float perL = std::max(0.f, load * dt * ff.stiffness);
    const float rInv = k.R * k.invIw;
    // This wheel's own impulses taken out; both totals found again at once (the wheel is light
    // next to the body, so solving tyre and brake one after the other would take many rounds).
    const float vFree = (body.VelocityAt(k.r) - k.vGround).dot(k.fwd) - k.accL * k.wf;
    const float spinFree = k.spin + k.accL * rInv - k.accB * k.invIw;
    float p = 0.f, br = 0.f;
    bool sliding = false, held = false;
    if (k.lb > 0.f) {
        p = HeldTyreImpulse(ff, vFree, k.wf, k.slipBase, perL, sliding);
        br = p * k.R - spinFree / k.invIw;
        held = std::fabs(br) <= k.lb;
    }
    if (!held) {
        // The brake slips (or there is none): it pulls at full strength against the way the
        // wheel would turn without it.
        br = Mathf::Clamp(br, -k.lb, k.lb);
        const float x0 = (spinFree + br * k.invIw) * k.R - vFree;
        p = TyreImpulse(ff, x0, k.R * rInv + k.wf, k.slipBase, perL, sliding);
        const float spin = spinFree + br * k.invIw - p * rInv;
        if (br != 0.f && spin * br > 0.f) {
            // It would have turned the wheel past zero: it holds it there instead.
            p = HeldTyreImpulse(ff, vFree, k.wf, k.slipBase, perL, sliding);
            br = p * k.R - spinFree / k.invIw;
        }
    }
    body.Apply(k.r, k.fwd * (p - k.accL));
    float moved = std::fabs(p - k.accL) * k.wf;
    k.accL = p;
    k.accB = br;
    k.spin = spinFree - p * rInv + br * k.invIw;
    k.slidingL = sliding;
    if (k.ws > 0.f) {
        // The rolling force takes its share of the grip (a friction ellipse, never below half),
        // measured against the curve's own peak, braked or not.
        const float peakL = perL * curve.extremumValue;
        const float used = peakL > 0.f ? std::min(1.f, std::fabs(p) / peakL) : 0.f;
        const float share = std::sqrt(1.f - 0.75f * used * used);
        k.capS = std::max(0.f, load * dt * sf.stiffness * w->sidewaysGripScale * share * k.gripS);
        float v = (body.VelocityAt(k.r) - k.vGround).dot(k.side);
        float acc = Mathf::Clamp(k.accS - v / k.ws, -k.capS, k.capS);
        body.Apply(k.r, k.side * (acc - k.accS));
        moved = std::max(moved, std::fabs(acc - k.accS) * k.ws);
        k.accS = acc;
    }
    return moved;
}

// The tyres and brakes against the body, a few rounds of sequential impulses, until no impulse
// moves any more. Sweeps alternate direction so no wheel's place in the list biases the result.
void SolveRounds(std::vector<WheelWork>& work, BodyMotion& bm, float dt) {
    const int count = static_cast<int>(work.size());
    for (int it = 0; it < kWheelIterations; ++it) {
        float moved = 0.f;
        for (int n = 0; n < count; ++n) {
            WheelWork& k = work[static_cast<size_t>((it & 1) ? count - 1 - n : n)];
            if (!k.grounded || !k.friction) {
                // In the air the brake only has the wheel's own spin to stop.
                float acc = Mathf::Clamp(k.accB - k.spin / k.invIw, -k.lb, k.lb);
                moved = std::max(moved, std::fabs(acc - k.accB) * k.invIw * k.R);
                k.spin += (acc - k.accB) * k.invIw;
                k.accB = acc;
            }
            if (!k.grounded) continue;
            moved = std::max(moved, SolveSuspension(k, bm, dt));
            if (k.friction) moved = std::max(moved, SolveTyre(k, bm, dt));
        }
        if (moved < kSettled) break;
    }
}

}  // namespace

void PhysicsWorld::ComputeSprungMasses(Rigidbody* rb) {
    auto& st = *rb->state_;
    const float M = st.kinematic ? 0.f : std::max(rb->mass, 1e-4f);
    if (M == 0.f) {
        // A kinematic body rests on nothing: its wheels carry no share.
        for (WheelCollider* w : st.wheels)
            if (w->state_->live) w->sprungMass_ = 0.f;
        return;
    }
    Quaternion inv = Quaternion::Inverse(rb->transform()->rotation());
    Vector3 com = FromBt(st.body->getCenterOfMassPosition());
    // Each wheel's place in the body's ground plane, relative to the centre of mass.
    auto& places = impl_->wheelPlaces;
    places.clear();
    double n = 0, sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    const auto& tops = impl_->wheelTops;
    size_t top = 0;
    for (WheelCollider* w : st.wheels) {
        if (!w->state_->live) continue;
        Vector3 l = inv * (tops[top++] - com);
        places.push_back(l);
        n += 1, sx += l.x, sz += l.z, sxx += l.x * l.x, sxz += l.x * l.z, szz += l.z * l.z;
    }
    if (n == 0) return;
    if (n == 1) {
        for (WheelCollider* w : st.wheels)
            if (w->state_->live) w->sprungMass_ = M;
        return;
    }
    // The shares closest to equal that balance the body about its centre of mass (least squares,
    // lightly regularised so wheels in a line still solve).
    double eps = 1e-6 * (1.0 + sxx + szz);
    btMatrix3x3 a(static_cast<float>(n + eps), static_cast<float>(sx), static_cast<float>(sz),
                  static_cast<float>(sx), static_cast<float>(sxx + eps), static_cast<float>(sxz),
                  static_cast<float>(sz), static_cast<float>(sxz), static_cast<float>(szz + eps));
    float even = M / static_cast<float>(n);
    btVector3 rhs(0.f, -even * static_cast<float>(sx), -even * static_cast<float>(sz));
    btVector3 lambda = a.inverse() * rhs;
    float total = 0.f;
    size_t i = 0;
    for (WheelCollider* w : st.wheels) {
        if (!w->state_->live) continue;
        const Vector3& l = places[i++];
        float m = std::max(0.f, even + lambda.x() + lambda.y() * l.x + lambda.z() * l.z);
        w->sprungMass_ = m;
        total += m;
    }
    if (total > 0.f)
        for (WheelCollider* w : st.wheels)
            if (w->state_->live) w->sprungMass_ *= M / total;
}

void PhysicsWorld::UpdateWheels(Rigidbody* rb, float dt) {
    auto& st = *rb->state_;
    btRigidBody* body = st.body.get();
    // Where each live wheel's suspension starts, worked out once for the sprung masses and the
    // rays.
    auto& tops = impl_->wheelTops;
    tops.clear();
    for (WheelCollider* w : st.wheels)
        if (w->state_->live) tops.push_back(w->transform()->TransformPoint(w->center));
    ComputeSprungMasses(rb);
    const bool dynamic = !st.kinematic;
    bool awake = body->isActive();
    if (dynamic && !awake)
        for (WheelCollider* w : st.wheels)
            if (w->state_->live && w->motorTorque != 0.f) {
                body->activate(true);
                awake = true;
                break;
            }
    BodyMotion bm;
    bm.pushes = dynamic && awake;
    bm.V = body->getLinearVelocity();
    bm.W = body->getAngularVelocity();
    bm.invM = bm.pushes ? body->getInvMass() : 0.f;
    bm.LF = body->getLinearFactor();
    bm.Iinv = body->getInvInertiaTensorWorld();
    if (!bm.pushes) bm.Iinv.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (bm.pushes) {
        // Where the body is heading this step before the wheels act: gravity and gathered forces.
        bm.V += (body->getGravity() * bm.LF + body->getTotalForce() * bm.invM) * dt;
        bm.W += bm.Iinv * body->getTotalTorque() * dt;
    }
    const float g = rb->useGravity ? Physics::gravity.magnitude() : 0.f;

    auto& work = impl_->wheels;
    work.clear();
    size_t live = 0;
    for (WheelCollider* w : st.wheels) {
        if (!w->state_->live) {
            w->grounded_ = false;
            continue;
        }
        work.push_back(GatherWheel(w, tops[live++], bm, body, g, dt));
    }
    SolveRounds(work, bm, dt);
    for (WheelWork& k : work) FinishWheel(k, bm, body, dt);
}

// One wheel before the rounds (`top`: where its suspension starts): its ray, the suspension's push,
// the directions of its tyre and how the body answers along them (computed once for the step),
// warm-started impulses.
WheelWork PhysicsWorld::GatherWheel(WheelCollider* w, Vector3 top, BodyMotion& bm,
                                    btRigidBody* body, float g, float dt) {
    const btVector3 com = body->getCenterOfMassPosition();
    WheelWork k;
    k.w = w;
    Transform* t = w->transform();
    Quaternion tr = t->rotation();
    Vector3 up = tr * Vector3::up();
    const float R = std::max(w->radius, 1e-3f);
    const float D = std::max(w->suspensionDistance, 0.f);
    if (w->rpm != w->lastRpm_) w->spin_ = w->rpm * (2.f * Mathf::PI / 60.f);
    k.spin = w->spin_;
    k.R = R;
    k.invIw = 1.f / (0.5f * std::max(w->mass, 1e-3f) * R * R);
    k.lb = std::max(0.f, w->brakeTorque) * dt;
    k.spin += w->motorTorque * dt * k.invIw;
    k.spin -= k.spin * std::min(1.f, std::max(0.f, w->wheelDampingRate) * dt * k.invIw);

    btVector3 from = ToBt(top), to = ToBt(top - up * (D + R));
    WheelRay ray(from, to, body, w->gameObject()->layer);
    RayTest(impl_->world, from, to, ray);
    w->compression_ = 0.f;
    if (ray.hasHit()) {
        float d = ray.m_closestHitFraction * (D + R);
        float length = d - R;
        float compression = D - Mathf::Clamp(length, 0.f, D);
        k.grounded = true;
        k.point = ray.m_hitPointWorld;
        k.normal = ray.m_hitNormalWorld.normalized();
        k.up = ToBt(up);
        k.r = k.point - com;
        auto* hr = static_cast<const ObjRecord*>(ray.m_collisionObject->getUserPointer());
        k.groundCollider = hr ? ColliderOf(*hr, ray.child) : nullptr;
        if (hr && hr->kind == ObjRecord::Kind::Body) {
            auto* gb = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
            if (gb) {
                k.vGround = PointVelocity(*gb, k.point);
                if (!gb->isStaticOrKinematicObject()) k.groundBody = gb;
            }
        }
        // Suspension as a soft contact solved with the tyres: the spring's push at this
        // compression plus a velocity term (damper, and the spring's own change over the step,
        // taken implicitly so stiff springs on light bodies stay calm).
        const JointSpring& sp = w->suspensionSpring;
        k.push = (w->sprungMass_ * g + sp.spring * (compression - sp.targetPosition * D)) * dt;
        k.soft = (std::max(0.f, sp.damper) + std::max(0.f, sp.spring) * dt) * dt;
        k.accV = std::max(0.f, -k.push);
        w->compression_ = compression;
        if (length < 0.f) {
            k.bottomed = true;
            k.bias = 0.2f * (-length) / dt;
        }
        bm.Apply(k.r, k.up * (k.push + k.accV));
        k.wu = bm.InvMassAlong(k.r, k.up);
        // The tyre's heading: the wheel's forward, turned about its up by the steer, if any.
        Vector3 ahead = tr * Vector3::forward();
        if (w->steerAngle != 0.f) ahead = Quaternion::AngleAxis(w->steerAngle, up) * ahead;
        btVector3 fw = ToBt(ahead);
        fw -= k.normal * fw.dot(k.normal);
        if (fw.length2() > 1e-6f) {
            k.fwd = fw.normalized();
            k.side = k.normal.cross(k.fwd);
            k.friction = true;
            k.wf = bm.InvMassAlong(k.r, k.fwd);
            k.ws = bm.InvMassAlong(k.r, k.side);
            const WheelFrictionCurve& sf = w->sidewaysFriction;
            k.gripS = w->slidingS_ ? SlidingGrip(sf, w->lastSlipS_) : sf.extremumValue;
            float v = (bm.VelocityAt(k.r) - k.vGround).dot(k.fwd);
            k.slipBase = std::max({std::fabs(v), std::fabs(w->spin_ * R), kSlipBase});
        }
        k.wn = bm.InvMassAlong(k.r, k.normal);
        if (k.friction && w->grounded_) {
            // Warm start from the last step's tyre and brake impulses: the rounds then only
            // correct them, and settle in a few.
            k.accL = w->warmL_;
            k.accS = w->warmS_;
            k.accB = w->warmB_;
            bm.Apply(k.r, k.fwd * k.accL + k.side * k.accS);
            k.spin += (k.accB - k.accL * R) * k.invIw;
        }
    }
    return k;
}

// The rounds' results back into the wheel (spin, contact report) and its push on the body.
void PhysicsWorld::FinishWheel(WheelWork& k, const BodyMotion& bm, btRigidBody* body, float dt) {
    WheelCollider* w = k.w;
    const float R = k.R;
    w->spin_ = k.spin;
    w->rpm = w->lastRpm_ = k.spin * (60.f / (2.f * Mathf::PI));
    w->spinAngle_ = Mathf::Repeat(w->spinAngle_ + k.spin * dt * Mathf::Rad2Deg, 360.f);
    w->grounded_ = k.grounded;
    w->warmL_ = k.grounded ? k.accL : 0.f;
    w->warmS_ = k.grounded ? k.accS : 0.f;
    w->warmB_ = k.grounded ? k.accB : 0.f;
    if (!k.grounded) {
        w->hit_ = WheelHit{};
        w->slidingF_ = w->slidingS_ = false;
        w->lastSlipF_ = w->lastSlipS_ = 0.f;
        return;
    }
    btVector3 vRel = bm.VelocityAt(k.r) - k.vGround;
    float vl = k.friction ? vRel.dot(k.fwd) : 0.f;
    float vs = k.friction ? vRel.dot(k.side) : 0.f;
    float surf = k.spin * R;
    float slipF = (vl - surf) / std::max(std::max(std::fabs(vl), std::fabs(surf)), 1.f);
    // Sideways slip is the sideways ground speed in m/s, the unit the curves are tuned in
    // (extremum slips of 0.2 to 2); an angle in radians never reached an extremum of 2.
    float slipS = vs;
    w->slidingF_ = k.slidingL;
    w->slidingS_ = k.capS > 0.f && std::fabs(k.accS) >= 0.999f * k.capS;
    w->lastSlipF_ = slipF;
    w->lastSlipS_ = slipS;
    WheelHit& h = w->hit_;
    h.point = FromBt(k.point);
    h.normal = FromBt(k.normal);
    h.forwardDir = FromBt(k.fwd);
    h.sidewaysDir = FromBt(k.side);
    h.force = k.load + k.accN / dt;
    h.forwardSlip = slipF;
    h.sidewaysSlip = slipS;
    h.collider = k.groundCollider;
    if (bm.pushes) {
        btVector3 f =
            (k.up * (k.push + k.accV) + k.fwd * k.accL + k.side * k.accS + k.normal * k.accN) / dt;
        body->applyForce(f, k.r);
        if (k.groundBody) {
            k.groundBody->applyForce(-f, k.point - k.groundBody->getCenterOfMassPosition());
            k.groundBody->activate();
        }
    }
}

}  // namespace engine
