/*
 * Builds the visible bike and its rider out of boxes, cylinders, capsules and a sphere hung under
 * transforms that already exist. Awake runs Build, which removes the earlier parts and then calls
 * one builder for each transform that is set. The builders measure the wheels and grips where they
 * stand at that moment, so the handles, the look and the pose must be in place first. Each drawn
 * part is recorded in parts_, the list the next Build empties; the head lamp's components stay
 * outside it. Reflection at the end exposes the look, the handles and Build.
 */
#include "game/bike/BikeModel.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/CarLight.h"
#include "game/bike/Headlamps.h"

using namespace engine;

namespace {

using Shape = MeshRenderer::Primitive;

// Colours outside BikeLook, so they stay the same whatever look is chosen.
const Color kDark{0.18f, 0.18f, 0.2f, 1.f};
const Color kBlack{0.05f, 0.05f, 0.05f, 1.f};
const Color kPlate{0.92f, 0.92f, 0.9f, 1.f};

// One drawn part under `parent`, placed in the parent's space.
GameObject* Part(Transform* parent, const std::string& name, Shape shape, Vector3 at,
                 Quaternion rot, Vector3 scale, Color color) {
    // The local pose is set after parenting and is therefore read in the parent's space; a scaled
    // parent would scale the part as well.
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent, false);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalRotation(rot);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->material.name = name;
    r->material.color = color;
    return g;
}

// A bar of `thickness` from a to b (parent's space): a box, or a capsule for limbs.
GameObject* Segment(Transform* parent, const std::string& name, Vector3 a, Vector3 b,
                    float thickness, Color color, Shape shape = Shape::Box) {
    Vector3 d = b - a;
    // The lower bound keeps the division on the next line away from zero when a and b coincide.
    float length = std::max(d.magnitude(), 1e-3f);
    Quaternion rot = Quaternion::FromToRotation(Vector3::up(), d / length);
    // Boxes are 1 long, capsules 2.
    float along = shape == Shape::Capsule ? length * 0.5f : length;
    // The shape's long axis is its local y, which the rotation turns onto a to b, and its centre
    // sits halfway. A capsule limb 0.5 long gets a y scale of 0.25, a box of the same length 0.5.
    return Part(parent, name, shape, (a + b) * 0.5f, rot, {thickness, along, thickness}, color);
}

// Reflects a point across the x = 0 plane, which gives a left-hand point from its right-hand twin.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

}  // namespace

void BikeModel::Awake() {
    Build();
}

// Entries whose object is already gone are skipped, and the list is emptied so that the next Build
// starts from nothing.
void BikeModel::Clear() {
    for (auto& p : parts_)
        if (p) Destroy(p.get());
    parts_.clear();
}

// Call it again after changing the look. Clearing comes first, or a second set of parts would be
// drawn over the first. A transform that is not set just leaves its group out.
void BikeModel::Build() {
    Clear();
    if (body) BuildBody();
    if (handlebar) BuildFork();
    if (frontWheel) BuildWheel(frontWheel.get(), "Front");
    if (rearWheel) BuildWheel(rearWheel.get(), "Rear");
    if (rider) BuildRider();
}

// Derives the frame's joints from the two axles, so the frame fits the distance between the
// wheels. With both wheels unset and the default look, y is 0.3 and the steering head lies at
// height 0.97, 0.55 forward.
void BikeModel::BuildBody() {
    Transform* b = body.get();
    const BikeLook& k = look;
    // The axles in the body's space, as the template places them.
    Vector3 front = frontWheel ? b->InverseTransformPoint(frontWheel->position())
                               : Vector3(0.f, k.wheelRadius, 0.7f);
    Vector3 rear = rearWheel ? b->InverseTransformPoint(rearWheel->position())
                             : Vector3(0.f, k.wheelRadius, -0.7f);
    const float y = (front.y + rear.y) * 0.5f;
    const Vector3 head{0.f, y + k.frameHeight + 0.05f, front.z - 0.15f};
    const Vector3 seatFront{0.f, y + k.frameHeight - 0.05f, -0.12f};
    const Vector3 pivot{0.f, y + 0.22f, -0.12f};
    const Vector3 engineFront{0.f, y + 0.08f, 0.15f};
    // Parts must pass through here to reach parts_; one left out would survive Clear and be
    // doubled by a rebuild.
    auto add = [&](GameObject* g) { parts_.emplace_back(g); };

    add(Segment(b, "TopTube", head, seatFront, 0.06f, k.frameColor));
    add(Segment(b, "DownTube", head, engineFront, 0.06f, k.frameColor));
    add(Segment(b, "SeatTube", seatFront, pivot, 0.06f, k.frameColor));
    add(Segment(b, "Subframe", seatFront, {0.f, y + k.frameHeight + 0.02f, rear.z + 0.25f}, 0.04f,
                k.frameColor));
    add(Part(b, "Engine", Shape::Box, {0.f, y + 0.22f, 0.04f}, Quaternion::identity(),
             {0.24f, 0.3f, 0.36f}, kDark));
    // Before its tilt the tank's front face lies 0.04 behind the steering head, and a longer tank
    // grows backwards. With the head at z 0.55 and a length of 0.45, the centre is at 0.285.
    add(Part(b, "Tank", Shape::Box, {0.f, head.y - 0.04f, head.z - k.tankLength * 0.5f - 0.04f},
             Quaternion::Euler(-8.f, 0.f, 0.f), {0.32f, k.tankHeight, k.tankLength}, k.tankColor));
    // The seat's underside rests at y plus the frame height and its front edge stays 0.1 ahead of
    // seatFront, so a longer seat extends to the rear only.
    add(Part(
        b, "Seat", Shape::Box,
        {0.f, y + k.frameHeight + k.seatHeight * 0.5f, seatFront.z - k.seatLength * 0.5f + 0.1f},
        Quaternion::identity(), {0.26f, k.seatHeight, k.seatLength}, k.seatColor));
    add(Part(b, "RearFender", Shape::Box, {0.f, y + k.frameHeight, rear.z + 0.02f},
             Quaternion::Euler(-10.f, 0.f, 0.f), {0.16f, 0.03f, 0.5f}, k.tankColor));
    add(Part(b, "SidePlate", Shape::Box, {0.f, y + k.frameHeight - 0.1f, -0.32f},
             Quaternion::identity(), {0.3f, 0.16f, 0.22f}, kPlate));
    add(Segment(b, "Exhaust", {0.15f, y + 0.2f, 0.05f}, {0.17f, y + 0.5f, rear.z + 0.12f}, 0.08f,
                k.metalColor));
    // Both arms end at the rear axle as measured now. They are fixed to the body, so later wheel
    // travel does not move them.
    for (float side : {-1.f, 1.f}) {
        Vector3 arm0{0.1f * side, pivot.y, pivot.z}, arm1{0.1f * side, rear.y, rear.z};
        add(Segment(b, side < 0 ? "SwingArmL" : "SwingArmR", arm0, arm1, 0.05f, kDark));
    }
}

// Works in the handlebar's space, so the legs turn with the bars. The axle's y and z set their
// lower ends, while x stays 0.09 either side to clear a tyre 0.06 wide from its middle.
void BikeModel::BuildFork() {
    Transform* h = handlebar.get();
    const BikeLook& k = look;
    auto add = [&](GameObject* g) { parts_.emplace_back(g); };
    Vector3 axle =
        frontWheel ? h->InverseTransformPoint(frontWheel->position()) : Vector3(0.f, -0.8f, 0.1f);
    for (float side : {-1.f, 1.f}) {
        Vector3 top{0.09f * side, -0.02f, -0.02f}, bottom{0.09f * side, axle.y, axle.z};
        add(Segment(h, side < 0 ? "ForkL" : "ForkR", top, bottom, 0.05f, k.metalColor));
        add(Part(h, side < 0 ? "GripL" : "GripR", Shape::Box, {0.31f * side, 0.f, 0.f},
                 Quaternion::identity(), {0.12f, 0.05f, 0.05f}, kBlack));
    }
    add(Part(h, "Bar", Shape::Box, {0.f, 0.f, 0.f}, Quaternion::identity(), {0.62f, 0.03f, 0.03f},
             k.metalColor));
    // The rake angle tilts this plate alone; the slope of the legs follows from the axle's
    // position.
    add(Part(h, "NumberPlate", Shape::Box, {0.f, -0.16f, 0.09f},
             Quaternion::Euler(-k.forkRake, 0.f, 0.f), {0.26f, 0.22f, 0.02f}, kPlate));
    // Sits 0.06 above the top of the tyre: an axle at -0.8 and a radius of 0.3 put it at -0.44.
    add(Part(h, "FrontFender", Shape::Box, {0.f, axle.y + k.wheelRadius + 0.06f, axle.z + 0.05f},
             Quaternion::Euler(8.f, 0.f, 0.f), {0.14f, 0.03f, 0.4f}, k.tankColor));
    FitHeadlamp(h->gameObject());
}

// The head lamp shines from the steering head, so it turns with the bars; it is dark by day
// (Headlamps light it when the sun is low). Fitted once: a look built again keeps it.
void BikeModel::FitHeadlamp(GameObject* steer) {
    // Only a lamp made here is given these values. One already present keeps its current intensity
    // through a rebuild.
    if (!steer->GetComponent<Light>()) {
        auto* light = steer->AddComponent<Light>();
        light->type = Light::Type::Spot;
        light->color = {1.f, 0.95f, 0.8f, 1.f};
        light->intensity = 0.f;
        light->range = 60.f;
        light->spotAngle = 56.f;
    }
    if (!steer->GetComponent<CarLight>()) steer->AddComponent<CarLight>()->flareBrightness = 0.8f;
    // Goes on the object that carries this model, not on the steering head.
    if (!GetComponent<Headlamps>()) gameObject()->AddComponent<Headlamps>();
}

void BikeModel::BuildWheel(Transform* wheel, const char* name) {
    const BikeLook& k = look;
    const std::string n = name;
    const float d = 2.f * k.wheelRadius;
    // Turns the cylinder's axis from y to x, the axle's direction. The widths below are halved
    // because the cylinder is taken as 2 long at scale 1, like the capsule.
    const Quaternion acrossX = Quaternion::Euler(0.f, 0.f, 90.f);
    parts_.emplace_back(Part(wheel, n + "Tyre", Shape::Cylinder, {}, acrossX,
                             {d, k.tyreWidth * 0.5f, d}, k.tyreColor));
    // Rim, spokes and hub each stand out a little further than the one before, so no faces
    // coincide: 0.12 for the default tyre, then 0.132, 0.14 and 0.16.
    parts_.emplace_back(Part(wheel, n + "Rim", Shape::Cylinder, {}, acrossX,
                             {d * 0.72f, k.tyreWidth * 0.5f + 0.006f, d * 0.72f}, kDark));
    // Spokes across the rim, on both faces, so the wheel's turning shows.
    for (int i = 0; i < 3; ++i) {
        // Each bar runs through the centre, so three bars at 0, 60 and 120 degrees look like six
        // spokes.
        Quaternion rot = Quaternion::Euler(60.f * static_cast<float>(i), 0.f, 0.f);
        parts_.emplace_back(Part(wheel, n + "Spokes" + std::to_string(i), Shape::Box, {}, rot,
                                 {k.tyreWidth + 0.02f, d * 0.7f, 0.025f}, k.metalColor));
    }
    parts_.emplace_back(Part(wheel, n + "Hub", Shape::Cylinder, {}, acrossX,
                             {0.09f, k.tyreWidth * 0.5f + 0.02f, 0.09f}, k.frameColor));
}

// The rider's origin is the hips. The limbs are fixed in the rider's space once built, so the
// hands stay where the grips were at that moment.
void BikeModel::BuildRider() {
    Transform* r = rider.get();
    const BikeLook& k = look;
    auto add = [&](GameObject* g) { parts_.emplace_back(g); };
    const Vector3 hips{0.f, 0.f, 0.f}, shoulders{0.f, 0.48f, 0.24f};
    add(Segment(r, "Torso", hips, shoulders, 0.34f, k.suitColor, Shape::Capsule));
    Vector3 head = shoulders + Vector3(0.f, 0.24f, 0.08f);
    add(Part(r, "Helmet", Shape::Sphere, head, Quaternion::identity(), {0.3f, 0.3f, 0.32f},
             k.helmetColor));
    add(Part(r, "Visor", Shape::Box, head + Vector3(0.f, 0.01f, 0.13f), Quaternion::identity(),
             {0.2f, 0.08f, 0.08f}, kBlack));
    add(Part(r, "HelmetStripe", Shape::Box, head + Vector3(0.f, 0.1f, 0.f), Quaternion::identity(),
             {0.06f, 0.12f, 0.3f}, k.frameColor));
    // Hands on the grips and feet on the pegs, where the template puts them now.
    Vector3 grip = handlebar ? r->InverseTransformPoint(handlebar->TransformPoint({0.3f, 0.f, 0.f}))
                             : Vector3(0.3f, -0.05f, 0.75f);
    for (float side : {-1.f, 1.f}) {
        // Only the right grip is measured. The left hand meets its own grip if the bars are
        // straight during the build and the rider sits on the bike's middle plane.
        Vector3 g = side > 0 ? grip : Mirror(grip);
        Vector3 shoulder{0.17f * side, shoulders.y - 0.04f, shoulders.z};
        // Bends the arm by moving its midpoint 0.08 outwards and 0.08 down. With the fallback grip
        // the right elbow lands at (0.315, 0.115, 0.495).
        Vector3 elbow = (shoulder + g) * 0.5f + Vector3(0.08f * side, -0.08f, 0.f);
        add(Segment(r, side < 0 ? "UpperArmL" : "UpperArmR", shoulder, elbow, 0.11f, k.suitColor,
                    Shape::Capsule));
        add(Segment(r, side < 0 ? "ForearmL" : "ForearmR", elbow, g, 0.1f, k.suitColor,
                    Shape::Capsule));
        // The legs use fixed points rather than measured ones, so a look with another frame height
        // leaves them as they are.
        Vector3 hip{0.13f * side, 0.02f, 0.f};
        Vector3 knee{0.2f * side, -0.12f, 0.34f};
        Vector3 peg{0.2f * side, -0.62f, 0.06f};
        add(Segment(r, side < 0 ? "ThighL" : "ThighR", hip, knee, 0.15f, k.suitColor,
                    Shape::Capsule));
        add(Segment(r, side < 0 ? "ShinL" : "ShinR", knee, peg, 0.12f, k.suitColor,
                    Shape::Capsule));
        add(Part(r, side < 0 ? "BootL" : "BootR", Shape::Box, peg + Vector3(0.f, -0.02f, 0.05f),
                 Quaternion::identity(), {0.1f, 0.1f, 0.22f}, kBlack));
    }
}

// A new look value needs a line here as well as a member, or reflection will not know it.
REGISTER_TYPE_AS(BikeModel::BikeLook, "BikeModel.BikeLook") {
    using L = BikeModel::BikeLook;
    t.Field("frameColor", &L::frameColor);
    t.Field("tankColor", &L::tankColor);
    t.Field("seatColor", &L::seatColor);
    t.Field("metalColor", &L::metalColor);
    t.Field("tyreColor", &L::tyreColor);
    t.Field("suitColor", &L::suitColor);
    t.Field("helmetColor", &L::helmetColor);
    t.Field("wheelRadius", &L::wheelRadius);
    t.Field("tyreWidth", &L::tyreWidth);
    t.Field("tankLength", &L::tankLength);
    t.Field("tankHeight", &L::tankHeight);
    t.Field("seatLength", &L::seatLength);
    t.Field("seatHeight", &L::seatHeight);
    t.Field("frameHeight", &L::frameHeight);
    t.Field("forkRake", &L::forkRake);
}

// parts_ is left out because Build fills it at run time. Registering Build as an operation lets it
// be reached by name.
REGISTER_TYPE(BikeModel) {
    t.Base<Behaviour>();
    t.Field("look", &BikeModel::look);
    t.Field("body", &BikeModel::body);
    t.Field("handlebar", &BikeModel::handlebar);
    t.Field("frontWheel", &BikeModel::frontWheel);
    t.Field("rearWheel", &BikeModel::rearWheel);
    t.Field("rider", &BikeModel::rider);
    t.Op("Build", &BikeModel::Build);
}
