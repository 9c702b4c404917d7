// 4x4 matrices for drawing only (column-major, OpenGL's layout). The simulation never needs them.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace desktop {

// Builds and combines the transforms that carry a point from model space through view to clip
// space. A default Mat4 is the identity, and the static builders rely on that by writing just the
// entries that differ from it. Points are treated as columns, so in a product the right-hand
// matrix acts first: projection * view * model places the model before the camera sees it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another in m, so at(0, 3), the x of the translation, is m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
    engine::Vector3 TransformPoint(engine::Vector3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        // A perspective matrix leaves the depth in w, hence the division. A w of zero has no
        // finite point, so the undivided values are returned.
        return w != 0 ? engine::Vector3{x / w, y / w, z / w} : engine::Vector3{x, y, z};
    }

    // Translation * rotation * scale.
    static Mat4 TRS(engine::Vector3 t, engine::Quaternion q, engine::Vector3 s) {
        Mat4 r;
        // Each column is where a model axis ends up once scaled and rotated. The bottom row stays
        // 0, 0, 0, 1 from the identity.
        engine::Vector3 cx = q * engine::Vector3::right() * s.x;
        engine::Vector3 cy = q * engine::Vector3::up() * s.y;
        engine::Vector3 cz = q * engine::Vector3::forward() * s.z;
        r.at(0, 0) = cx.x, r.at(1, 0) = cx.y, r.at(2, 0) = cx.z;
        r.at(0, 1) = cy.x, r.at(1, 1) = cy.y, r.at(2, 1) = cy.z;
        r.at(0, 2) = cz.x, r.at(1, 2) = cz.y, r.at(2, 2) = cz.z;
        r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
        return r;
    }
    // The game's axes are left-handed (z forward); GL looks down -z, so the view flips z.
    static Mat4 View(engine::Vector3 eye, engine::Quaternion rot) {
        engine::Vector3 r = rot * engine::Vector3::right();
        engine::Vector3 u = rot * engine::Vector3::up();
        engine::Vector3 f = rot * engine::Vector3::forward();
        Mat4 v;
        v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z;
        v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z;
        v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z;
        // The inverse of the camera's pose: the axes lie in rows and the eye is projected onto
        // them. The third row is negated, so its offset is positive.
        v.at(0, 3) = -engine::Vector3::Dot(r, eye);
        v.at(1, 3) = -engine::Vector3::Dot(u, eye);
        v.at(2, 3) = engine::Vector3::Dot(f, eye);
        return v;
    }
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        Mat4 p;
        float f = 1.f / std::tan(fovYDegrees * engine::Mathf::Deg2Rad * 0.5f);
        p.at(0, 0) = f / aspect;
        p.at(1, 1) = f;
        // Depth maps to -1 at the near plane and 1 at the far one. With planes 1 and 3 the entries
        // are -2 and -3, so z = -3 gives (6 - 3) / 3 = 1.
        p.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        p.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        p.at(3, 2) = -1;
        p.at(3, 3) = 0;
        return p;
    }
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
        Mat4 p;
        p.at(0, 0) = 2 / (right - left);
        p.at(1, 1) = 2 / (top - bottom);
        p.at(2, 2) = -2 / (farZ - nearZ);
        p.at(0, 3) = -(right + left) / (right - left);
        p.at(1, 3) = -(top + bottom) / (top - bottom);
        p.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
        return p;
    }
};

}  // namespace desktop
