// What a camera can see, as six planes taken from its view-projection matrix: a sphere wholly
// behind any one of them is out of view and need not be drawn.
#pragma once

#include <array>
#include <cmath>

#include "apps/desktop/Matrix.h"

namespace desktop {

class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4& m = viewProjection;
        for (int i = 0; i < 3; ++i)
            for (int sign : {-1, 1}) {
                Plane& p = planes_[static_cast<size_t>(i) * 2 + (sign > 0 ? 1 : 0)];
                p = {m.at(3, 0) + sign * m.at(i, 0), m.at(3, 1) + sign * m.at(i, 1),
                     m.at(3, 2) + sign * m.at(i, 2), m.at(3, 3) + sign * m.at(i, 3)};
                float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
                if (len > 0) p = {p.a / len, p.b / len, p.c / len, p.d / len};
            }
    }
    bool Sees(engine::Vector3 centre, float radius) const {
        for (const Plane& p : planes_)
            if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -radius) return false;
        return true;
    }

  private:
    struct Plane {
        float a = 0, b = 0, c = 0, d = 0;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace desktop
