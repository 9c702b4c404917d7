// The open air of a scene as the front end draws it: a sky graded from the horizon up to the
// zenith with the sun's disc in it (the sun stands where the scene's directional light points
// from), the light that sky and ground throw into shadows, the haze that fades distant things
// into the horizon's colour, and the palette of the land around the road. A region sets its
// look with one of these in its play scene; the first enabled one counts, and a scene without
// one is drawn with the values below.
//
// The loader refuses a value out of its range with the field named: colour channels within
// 0..1, the sun's disc 0.2..20 degrees, ambient light 0..2, shadows 0..1, the race's sky tint
// 0..1, fog starting at 0 m or further and ending beyond where it starts (at most 20 km), the
// weather's strength 0..1 and the lamps' sun height -90..90 degrees.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// What falls or blows through the air around the camera.
enum class Weather { Clear, Rain, Dust };

class Atmosphere : public Behaviour {
    REFLECT_TYPE(Atmosphere)
  public:
    Color skyZenith{0.22f, 0.42f, 0.78f, 1};
    Color skyHorizon{0.74f, 0.83f, 0.93f, 1};
    // How much a camera's own background colour (a race's pick of sky) tints the horizon.
    float skyTint = 0.5f;
    Color sunColor{1.f, 0.95f, 0.84f, 1};
    float sunSize = 2.5f;  // degrees across the disc
    // Light from the sky above and from the ground below, reaching into every shadow.
    Color ambientSky{0.62f, 0.72f, 0.9f, 1};
    Color ambientGround{0.42f, 0.38f, 0.3f, 1};
    float ambientIntensity = 0.55f;
    // 0: shadows as bright as sunlight; 1: shadows lit by the ambient light alone.
    float shadowStrength = 0.8f;
    // Haze in the horizon's colour: none nearer than fogStart, everything past fogEnd.
    float fogStart = 60.f;
    float fogEnd = 700.f;
    // The land around the road: low ground, high ground, and what grows and lies on it.
    Color groundColor{0.36f, 0.5f, 0.24f, 1};
    Color highGroundColor{0.55f, 0.5f, 0.36f, 1};
    Color foliageColor{0.2f, 0.42f, 0.16f, 1};
    Color rockColor{0.52f, 0.5f, 0.47f, 1};
    // Rain streaking down or dust blowing across around the camera, `weatherStrength` how thick
    // (0 is none at all, 1 a downpour or a dust storm).
    Weather weather = Weather::Clear;
    float weatherStrength = 0.5f;
    // Vehicles light their lamps, and lamps light what is around them, while the sun stands
    // lower than this many degrees above the horizon (below it is night).
    float lampsBelowSunHeight = 10.f;

    // Whether lamps are lit with the sun travelling along `sunTravel` (a directional light's
    // forward axis).
    bool LampsLit(Vector3 sunTravel) const;

    // The first enabled one in the current world, or null.
    static const Atmosphere* Find();
    // Whether lamps are lit in the current world: by its Atmosphere (or the defaults) and its sun
    // (the first enabled directional light, else the sun a scene without one is drawn in).
    static bool LampsLitNow();
    // The way the light travels in a scene without a directional light: a sun high in the sky.
    static constexpr Vector3 kSunWithoutLight{0.3f, -1.f, 0.4f};
    // Empty when every value is within its range, else why not, with the field in `field`.
    static std::string CheckRanges(const Atmosphere& a, std::string& field);
};

REFLECT_ENUM(Weather, Clear, Rain, Dust)

}  // namespace engine
