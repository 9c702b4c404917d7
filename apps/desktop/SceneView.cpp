#include "apps/desktop/SceneView.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Debug.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkidMarks.h"

namespace desktop {
using namespace engine;

namespace {
// How opaque a particle is at its thickest: dust and smoke let the bike show through.
constexpr float kParticleOpacity = 0.8f;
// A particle's spot reaches this share of its size out from its middle: a little beyond the
// square of its size, since its rim fades away.
constexpr float kParticleSpread = 0.65f;

Shape ShapeOf(MeshRenderer::Primitive p) {
    switch (p) {
        case MeshRenderer::Primitive::Box:
            return Shape::Box;
        case MeshRenderer::Primitive::Sphere:
            return Shape::Sphere;
        case MeshRenderer::Primitive::Cylinder:
            return Shape::Cylinder;
        case MeshRenderer::Primitive::Capsule:
            return Shape::Capsule;
        case MeshRenderer::Primitive::Plane:
            return Shape::Plane;
        case MeshRenderer::Primitive::Quad:
            return Shape::Quad;
    }
    // Reached just for a value outside the enum, which is drawn as a box.
    return Shape::Box;
}

// Road and countryside drawn with the pattern of their surface.
Ground GroundOf(const std::string& material) {
    // Names are compared exactly, case included, and an unlisted one gets no pattern.
    if (material == "RoadDirt") return Ground::Dirt;
    if (material == "RoadGrass" || material == "Backdrop") return Ground::Grass;
    if (material == "RoadSand") return Ground::Sand;
    return Ground::Plain;
}

// A quad facing the eye from a to b, `wa` and `wb` wide at its ends.
void Ribbon(std::vector<Vertex>& out, Vector3 a, Vector3 b, float wa, float wb, Vector3 eye,
            Color ca, Color cb) {
    Vector3 dir = b - a;
    // The side is perpendicular to both the segment and the line of sight, which turns the
    // ribbon's broad face to the eye. It is measured at a and used for both ends, keeping the quad
    // flat.
    Vector3 side = Vector3::Cross(dir, eye - a).normalized();
    // A segment of no length, or one pointing straight at the eye, gives no sideways direction, so
    // a fixed one stands in.
    if (side.sqrMagnitude() == 0) side = Vector3::right();
    Vector3 a0 = a - side * (wa / 2), a1 = a + side * (wa / 2);
    Vector3 b0 = b - side * (wb / 2), b1 = b + side * (wb / 2);
    Vector3 n = Vector3::Cross(dir, side).normalized();
    out.push_back({a0, n, ca});
    out.push_back({b0, n, cb});
    out.push_back({b1, n, cb});
    out.push_back({a0, n, ca});
    out.push_back({b1, n, cb});
    out.push_back({a1, n, ca});
}
}  // namespace

const SceneView::Cached& SceneView::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    Cached& c = meshes_[mesh.get()];
    if (c.gpu && c.version == mesh->version) return c;
    c.source = mesh;
    c.version = mesh->version;
    std::string error;
    c.placeholder = !mesh->Validate(error);
    if (c.placeholder) {
        // Said once for each change of the mesh, not every frame it is drawn.
        Debug::LogError("the mesh \"{}\" cannot be drawn ({}): a placeholder box stands in for it",
                        mesh->name, error);
        Bounds b = mesh->vertices.empty() ? Bounds() : mesh->bounds();
        c.gpu = std::make_unique<GpuMesh>(PlaceholderBox(b.center, b.size()));
        return c;
    }
    std::vector<Vertex> v;
    const auto& t = mesh->triangles;
    auto colour = [&](int k) {
        return k < static_cast<int>(mesh->colors.size()) ? mesh->colors[static_cast<size_t>(k)]
                                                         : Color::white();
    };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        size_t first = v.size();
        AddTriangle(v, mesh->vertices[static_cast<size_t>(t[i])],
                    mesh->vertices[static_cast<size_t>(t[i + 1])],
                    mesh->vertices[static_cast<size_t>(t[i + 2])]);
        for (size_t k = 0; k < 3; ++k) v[first + k].color = colour(t[i + k]);
    }
    c.gpu = std::make_unique<GpuMesh>(v);
    return c;
}

// The camera the window is seen through: the main one, else the first there is.
Camera* SceneView::MainView() {
    if (Camera* cam = Camera::main()) return cam;
    auto all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

// A camera drawn over part of the main view (a minimap in a corner) rather than the whole window.
bool SceneView::IsInset(const Camera& cam, const Camera* main) {
    // The rect is in fractions of the window. An empty one is no inset, and with a main camera
    // present the depth must be strictly greater than its own.
    bool part = cam.rect.width < 1.f || cam.rect.height < 1.f;
    return part && cam.rect.width > 0.f && cam.rect.height > 0.f &&
           (!main || cam.depth > main->depth);
}

bool SceneView::Shows(int cullingMask, const Component* c) {
    int layer = c->gameObject()->layer;
    // Each bit of the mask stands for one layer, so a mask of 5 shows layers 0 and 2. A layer
    // outside 0 to 31 has no bit, and shifting by it would be undefined, so such an object is
    // shown.
    return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
}

void SceneView::Prepare() {
    prepared_ = true;
    std::string error;
    if (!sky_.Init(error)) Debug::LogError("the sky cannot be drawn: {}", error);
    shadows_ = shadowMap_.Init(error);
    if (!shadows_) Debug::LogError("drawing without shadows: {}", error);
}

void SceneView::Draw(GlRenderer& gl, int width, int height) {
    if (!prepared_) Prepare();
    // Forget meshes that no longer exist, so a new one at the same address is not mistaken.
    std::erase_if(meshes_, [](auto& kv) { return kv.second.source.expired(); });
    Camera* main = MainView();
    bool skyClear = !main || main->clearFlags == Camera::ClearFlags::Skybox ||
                    main->clearFlags == Camera::ClearFlags::SolidColor;
    ReadWorldLight(main && skyClear ? &main->backgroundColor : nullptr, light_, skyLook_);
    ReadLamps(main ? main->transform()->position() : Vector3::zero(), light_);
    gl.BeginFrame(width, height, skyLook_.horizon);
    if (main && shadows_ && !main->orthographic) DrawShadowMap(gl, *main, width, height);
    DrawView(gl, main, width, height, skyClear);
    for (Camera* cam : Camera::allCameras()) {
        if (cam == main || !IsInset(*cam, main)) continue;
        int x = static_cast<int>(cam->rect.x * width), y = static_cast<int>(cam->rect.y * height);
        int w = static_cast<int>(cam->rect.width * width);
        int h = static_cast<int>(cam->rect.height * height);
        if (w <= 0 || h <= 0) continue;
        gl.BeginViewport(x, y, w, h, cam->backgroundColor,
                         cam->clearFlags == Camera::ClearFlags::SolidColor);
        DrawView(gl, cam, w, h, false);
        gl.EndViewport();
    }
}

// The main view jolted by a hard hit (engine/render/CameraShake); other cameras stand still.
Vector3 SceneView::ShakeOffset(const Camera& cam, Quaternion rot) {
    const World* world = World::CurrentOrNull();
    const CameraShake* shake = world ? world->FindService<CameraShake>() : nullptr;
    if (!shake || &cam != Camera::main()) return Vector3::zero();
    Vector2 o = shake->Offset(Time::time);
    return rot * Vector3(o.x, o.y, 0.f);
}

namespace {
// What throws a shadow: things that stand up from the ground (the road's slabs and the
// countryside lie flat, and would only shade themselves), and are big enough for their shadow
// to show (a bolt's would not, and would cost a draw call all the same).
bool CastsShadow(const MeshRenderer& r, const Bounds& b) {
    float size = b.size().magnitude();
    return r.castShadows && GroundOf(r.material.name) == Ground::Plain && size < 80.f &&
           size > 0.5f;
}
}  // namespace

void SceneView::DrawShadowMap(GlRenderer& gl, const Camera& cam, int width, int height) {
    Transform* t = cam.transform();
    shadowMap_.Aim(t->position(), t->forward(), light_.sunDir);
    shadowMap_.Begin(gl);
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->isVisible() || !Shows(cam.cullingMask, r)) continue;
        Bounds b = r->bounds();
        if (!CastsShadow(*r, b) || !shadowMap_.Covers(b.center, b.extents.magnitude())) continue;
        Transform* rt = r->transform();
        Mat4 model = Mat4::TRS(rt->position(), rt->rotation(), rt->lossyScale());
        gl.DrawMesh(r->mesh ? *MeshFor(r->mesh).gpu : gl.Shape(ShapeOf(r->primitive)), model,
                    Color::white());
    }
    scenery_.DrawPropShadows(gl, shadowMap_);
    shadowMap_.End(gl, width, height);
}

void SceneView::DrawView(GlRenderer& gl, const Camera* cam, int width, int height, bool sky) {
    Vector3 eye{0, 5, -10};
    Quaternion rot = Quaternion::LookRotation(Vector3(0, -5, 10));
    float aspect = height > 0 ? static_cast<float>(width) / height : 1.f;
    float fov = 60, farClip = 1000;
    Mat4 proj = Mat4::Perspective(fov, aspect, 0.3f, farClip);
    int mask = -1;
    bool ortho = false;
    if (cam) {
        rot = cam->transform()->rotation();
        eye = cam->transform()->position() + ShakeOffset(*cam, rot);
        mask = cam->cullingMask;
        farClip = cam->farClipPlane;
        fov = cam->fieldOfView;
        ortho = cam->orthographic;
        if (ortho) {
            float h = cam->orthographicSize;
            proj =
                Mat4::Ortho(-h * aspect, h * aspect, -h, h, cam->nearClipPlane, cam->farClipPlane);
        } else {
            proj =
                Mat4::Perspective(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane);
        }
    }
    Mat4 view = Mat4::View(eye, rot);
    WorldLight light = light_;
    // A map seen from above has no haze.
    if (ortho) light.fogStart = light.fogEnd = 1e6f;
    gl.SetCamera(view, proj, eye, light, shadowMap_.matrix(),
                 shadows_ && !ortho ? shadowMap_.texture() : 0);
    if (sky && !ortho)
        sky_.Draw(gl, skyLook_, light_.sunDir, rot * Vector3::right(), rot * Vector3::up(),
                  rot * Vector3::forward(), std::tan(fov * Mathf::Deg2Rad / 2), aspect);
    Frustum frustum(proj * view);
    scenery_.DrawTerrain(gl, frustum, mask);
    DrawRenderers(gl, frustum, mask);
    scenery_.DrawProps(gl, frustum, eye, std::min(farClip, light_.fogEnd), mask);
    DrawEffects(gl, eye, rot, mask);
    if (!ortho && cam == MainView()) {
        static const Atmosphere clear;
        const Atmosphere* air = Atmosphere::Find();
        weather_.Draw(gl, air ? *air : clear, eye, rot, Time::time);
    }
}

void SceneView::DrawRenderers(GlRenderer& gl, const Frustum& view, int mask) {
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->isVisible() || !Shows(mask, r)) continue;
        Bounds b = r->bounds();
        if (!view.Sees(b.center, b.extents.magnitude())) continue;
        Transform* t = r->transform();
        Mat4 model = Mat4::TRS(t->position(), t->rotation(), t->lossyScale());
        if (r->mesh) {
            const Cached& m = MeshFor(r->mesh);
            // A placeholder keeps its own colours, whatever the material's.
            gl.DrawMesh(*m.gpu, model, m.placeholder ? Color::white() : r->material.color);
        } else {
            gl.DrawMesh(gl.Shape(ShapeOf(r->primitive)), model, r->material.color, true,
                        GroundOf(r->material.name));
        }
    }
}

void SceneView::DrawEffects(GlRenderer& gl, Vector3 eye, Quaternion rot, int mask) {
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>()) {
        if (!line->isVisible() || !Shows(mask, line) || line->positions.size() < 2) continue;
        scratch_.clear();
        Transform* t = line->transform();
        size_t n = line->positions.size();
        size_t segments = line->loop ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            Vector3 a = line->positions[i], b = line->positions[(i + 1) % n];
            if (!line->useWorldSpace) {
                a = t->TransformPoint(a);
                b = t->TransformPoint(b);
            }
            float ta = static_cast<float>(i) / segments, tb = static_cast<float>(i + 1) / segments;
            Ribbon(scratch_, a, b, line->WidthAt(ta), line->WidthAt(tb), eye, line->ColorAt(ta),
                   line->ColorAt(tb));
        }
        gl.DrawVertices(scratch_, Mat4{}, line->material.color, false);
    }

    // Particles as soft round spots facing the eye, thinning out over their life (a puff of
    // dust fades as it spreads; solid to the end, the wheels' dust hid the bike).
    Vector3 camRight = rot * Vector3::right(), camUp = rot * Vector3::up();
    sprites_.clear();
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || !Shows(mask, ps) || ps->particles().empty()) continue;
        bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
        Transform* t = ps->transform();
        for (const Particle& p : ps->particles()) {
            Vector3 c = local ? t->TransformPoint(p.position) : p.position;
            Color col = p.color;
            col.a *= kParticleOpacity * ParticleFade(p.age, p.lifetime);
            float half = p.size * kParticleSpread;
            AddSprite(sprites_, c, camRight * half, camUp * half, col);
        }
    }
    gl.DrawSprites(sprites_);

    for (SkidMarks* skids : FindObjectsOfType<SkidMarks>()) {
        if (!skids->isActiveAndEnabled() || !Shows(mask, skids) || skids->markCount() == 0)
            continue;
        scratch_.clear();
        const auto& marks = skids->marks();
        for (const SkidMark& m : marks) {
            if (!m.used || m.lastIndex < 0 || m.lastIndex >= static_cast<int>(marks.size()))
                continue;
            const SkidMark& p = marks[static_cast<size_t>(m.lastIndex)];
            if (!p.used) continue;
            Color ca = skids->color, cb = skids->color;
            ca.a = p.intensity;
            cb.a = m.intensity;
            scratch_.push_back({p.left, p.normal, ca});
            scratch_.push_back({m.left, m.normal, cb});
            scratch_.push_back({m.right, m.normal, cb});
            scratch_.push_back({p.left, p.normal, ca});
            scratch_.push_back({m.right, m.normal, cb});
            scratch_.push_back({p.right, p.normal, ca});
        }
        gl.DrawVertices(scratch_, Mat4{}, Color::white(), false);
    }

    // Lens flares as glows facing the eye, growing and brightening with their brightness.
    sprites_.clear();
    for (LensFlare* flare : FindObjectsOfType<LensFlare>()) {
        if (!flare->isActiveAndEnabled() || !Shows(mask, flare) || flare->brightness <= 0.01f)
            continue;
        const float b = flare->brightness < 4.f ? flare->brightness : 4.f;
        Color c = flare->color;
        c.a = b < 1.f ? b : 1.f;
        // A sprite's rim fades out, so the glow is drawn twice the size the square was.
        float half = 0.24f * b;
        AddSprite(sprites_, flare->transform()->position(), camRight * half, camUp * half, c);
    }
    gl.DrawSprites(sprites_);
}

}  // namespace desktop
