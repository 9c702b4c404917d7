/*
 * Decides from the sun's height whether lamps burn, and checks an atmosphere's values against
 * their ranges. LampsLitNow gathers the inputs, an atmosphere through Find and a direction from
 * the lights, and leaves the decision to LampsLit, which depends on nothing but its argument and
 * lampsBelowSunHeight. The registration at the end lists the fields for reflection and installs
 * CheckRanges as the type's check.
 */
#include "engine/render/Atmosphere.h"

#include <cmath>
#include <utility>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace engine {

const Atmosphere* Atmosphere::Find() {
    for (Atmosphere* a : FindObjectsOfType<Atmosphere>())
        if (a->isActiveAndEnabled()) return a;
    return nullptr;
}

bool Atmosphere::LampsLit(Vector3 sunTravel) const {
    Vector3 d = sunTravel.normalized();
    // Without a direction there is no sun to measure, which counts as night.
    if (d.sqrMagnitude() == 0) return true;
    // Light travels downwards from a raised sun, so -d.y is the sine of its height. For
    // kSunWithoutLight that is 1 / 1.118 = 0.894, about 63 degrees, so the default threshold of 10
    // leaves lamps off. The clamp matters for a sun straight overhead: rounding could push the
    // sine past 1, asin would give NaN and the comparison below would be false whatever the
    // threshold.
    float height = std::asin(Mathf::Clamp(-d.y, -1.f, 1.f)) * Mathf::Rad2Deg;
    return height < lampsBelowSunHeight;
}

bool Atmosphere::LampsLitNow() {
    // Built on the first call and kept, it lends its in-class values whenever Find returns null.
    static const Atmosphere defaults;
    const Atmosphere* found = Find();
    const Atmosphere& air = found ? *found : defaults;
    for (Light* l : FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled() && l->type == Light::Type::Directional)
            return air.LampsLit(l->transform()->forward());
    return air.LampsLit(kSunWithoutLight);
}

namespace {
// An empty string means the value passes; both ends belong to the range. Within(1.5, 0, 1) gives
// "1.5 is out of range (0 to 1)".
std::string Within(float v, float lo, float hi) {
    if (std::isfinite(v) && v >= lo && v <= hi) return {};
    // Three %g floats of at most 12 characters and the fixed text need 60 bytes with the
    // terminator.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g is out of range (%g to %g)", static_cast<double>(v),
                  static_cast<double>(lo), static_cast<double>(hi));
    return buf;
}
// Alpha is held to the same range as the colours. The message does not say which channel failed.
std::string ChannelsWithin01(Color c) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (std::string e = Within(v, 0, 1); !e.empty()) return "a colour channel " + e;
    return {};
}
}  // namespace

// Stops at the first bad value: colours, then single numbers, then the fog pair. `field` is left
// untouched when everything passes.
std::string Atmosphere::CheckRanges(const Atmosphere& a, std::string& field) {
    const std::pair<const char*, Color> colours[] = {{"skyZenith", a.skyZenith},
                                                     {"skyHorizon", a.skyHorizon},
                                                     {"sunColor", a.sunColor},
                                                     {"ambientSky", a.ambientSky},
                                                     {"ambientGround", a.ambientGround},
                                                     {"groundColor", a.groundColor},
                                                     {"highGroundColor", a.highGroundColor},
                                                     {"foliageColor", a.foliageColor},
                                                     {"rockColor", a.rockColor}};
    for (const auto& [name, colour] : colours)
        if (std::string e = ChannelsWithin01(colour); !e.empty()) {
            field = name;
            return e;
        }
    const struct {
        const char* name;
        float value, lo, hi;
    } numbers[] = {{"skyTint", a.skyTint, 0, 1},
                   {"sunSize", a.sunSize, 0.2f, 20},
                   {"ambientIntensity", a.ambientIntensity, 0, 2},
                   {"shadowStrength", a.shadowStrength, 0, 1},
                   {"fogStart", a.fogStart, 0, 20000},
                   {"fogEnd", a.fogEnd, 0, 20000},
                   {"weatherStrength", a.weatherStrength, 0, 1},
                   {"lampsBelowSunHeight", a.lampsBelowSunHeight, -90, 90}};
    for (const auto& n : numbers)
        if (std::string e = Within(n.value, n.lo, n.hi); !e.empty()) {
            field = n.name;
            return e;
        }
    // Comes after the table, which has already refused NaN; a NaN here would make the comparison
    // false and slip through. Equal distances are refused too, and the blame goes to fogEnd.
    if (a.fogEnd <= a.fogStart) {
        field = "fogEnd";
        return "must lie beyond fogStart";
    }
    return {};
}

REGISTER_TYPE(Atmosphere) {
    t.Base<Behaviour>();
    FIELDS(skyZenith, skyHorizon, skyTint, sunColor, sunSize, ambientSky, ambientGround,
           ambientIntensity, shadowStrength, fogStart, fogEnd, groundColor, highGroundColor,
           foliageColor, rockColor, weather, weatherStrength, lampsBelowSunHeight);
    t.Check(&Atmosphere::CheckRanges);
}

}  // namespace engine
