/*
 * Turns a grid of height samples into a Bullet height field and answers height queries against it.
 * Signature describes the current samples, BuildShape copies them into the collider state and
 * makes the shape, and ShapeOffset shifts that shape so the first sample lands on the object's
 * origin. SampleHeight reads the built state, so edits show only after a rebuild.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/bullet/PhysicsInternal.h"
#include "engine/platform/Debug.h"

namespace engine {

REGISTER_TYPE(TerrainCollider) {
    t.Base<Collider>();
    t.Field("xCount", &TerrainCollider::xCount);
    t.Field("zCount", &TerrainCollider::zCount);
    t.Field("cellSize", &TerrainCollider::cellSize);
    t.Field("heightScale", &TerrainCollider::heightScale);
    t.Field("heights", &TerrainCollider::heights);
}

void TerrainCollider::SetHeights(int xSamples, int zSamples, float cell, std::vector<float> h) {
    xCount = xSamples;
    zCount = zSamples;
    cellSize = cell;
    heights = std::move(h);
    // The counter tells new samples apart even when pointer and count happen to match the old
    // ones.
    ++version_;
}

void TerrainCollider::Signature(physics_detail::ShapeSignature& s) const {
    s.v[0] = static_cast<float>(xCount);
    s.v[1] = static_cast<float>(zCount);
    s.v[2] = cellSize;
    s.v[3] = heightScale;
    s.ptr = heights.data();
    s.count = heights.size();
    s.version = version_;
}

void TerrainCollider::BuildShape(physics_detail::ColliderState& st, Vector3, bool) {
    const size_t need =
        static_cast<size_t>(std::max(0, xCount)) * static_cast<size_t>(std::max(0, zCount));
    if (xCount < 2 || zCount < 2 || heights.size() < need || cellSize <= 0.f) {
        // A collider with no counts and no heights is merely unset, so it gets the empty shape
        // without a warning.
        if (xCount != 0 || zCount != 0 || !heights.empty())
            Debug::LogWarning("TerrainCollider on " + gameObject()->Path() +
                              ": needs at least 2 x 2 "
                              "samples, a positive cellSize and xCount * zCount heights");
        st.heights.clear();
        st.shape = std::make_unique<btEmptyShape>();
        st.terrainOffsetY = 0.f;
        return;
    }
    // Bullet's height field keeps a pointer to the samples instead of copying them, so this copy
    // must live as long as the shape. Samples beyond xCount * zCount are dropped.
    st.heights.assign(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(need));
    auto [lo, hi] = std::minmax_element(st.heights.begin(), st.heights.end());
    float minH = *lo, maxH = *hi;
    // A flat field would have bounds of zero thickness.
    if (maxH - minH < 1e-3f) maxH = minH + 1e-3f;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(xCount, zCount, st.heights.data(),
                                                             minH, maxH, 1, false);
    shape->setLocalScaling(btVector3(cellSize, heightScale, cellSize));
    // Bullet centres the field on its bounds; our origin is the first sample's corner at height 0.
    st.terrainOffsetY = (minH + maxH) * 0.5f * heightScale;
    st.shape = std::move(shape);
}

float TerrainCollider::Volume(Vector3) const {
    return 0.f;
}

Vector3 TerrainCollider::ShapeOffset(const physics_detail::ColliderState& st, Vector3) const {
    if (st.heights.empty()) return {};
    // Half the field's extent: 5 samples 2 m apart span 8 m, so x shifts by 4. In y, heights from
    // 2 to 6 at heightScale 0.5 give 2.
    return {(static_cast<float>(xCount) - 1.f) * cellSize * 0.5f, st.terrainOffsetY,
            (static_cast<float>(zCount) - 1.f) * cellSize * 0.5f};
}

bool TerrainCollider::SampleHeight(Vector3 worldPosition, float& height) const {
    const auto& st = *state_;
    if (!st.live || !st.object || st.heights.empty()) return false;
    const btTransform& t = st.object->getWorldTransform();
    btVector3 aMin, aMax;
    st.shape->getAabb(t, aMin, aMax);
    // The ray starts and ends 1 m outside the bounds, so it crosses the whole field whatever the y
    // of worldPosition. On a miss, height is left untouched.
    btVector3 from(worldPosition.x, aMax.y() + 1.f, worldPosition.z);
    btVector3 to(worldPosition.x, aMin.y() - 1.f, worldPosition.z);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, st.object.get(), st.shape.get(), t, cb);
    if (!cb.hasHit()) return false;
    height = cb.m_hitPointWorld.y();
    return true;
}

}  // namespace engine
