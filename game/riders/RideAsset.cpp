/*
 * Resolves "ride:NAME" references in two stages. A handler registered during static initialisation
 * checks that the place asking for the asset can hold a RideAsset, then Load checks the name,
 * reads the file through RideFile and compares physics steps. A failure at any stage gives null
 * with `error` filled in, so no half-read ride gets out.
 */
#include "game/riders/RideAsset.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"

using namespace engine;

namespace {

// The name becomes part of a path, so separators are refused: "cup/one" fails, "cup_one" passes.
bool SafeName(std::string_view n) {
    if (n.empty() || n == "." || n == "..") return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Four decimals tell usual steps apart: 0.02 prints "0.0200 s", 1/60 prints "0.0167 s".
std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f s", static_cast<double>(s));
    return buf;
}

const bool kSchemeRegistered = [] {
    AssetSchemes::Register("ride",
                           [](std::string_view name, const TypeInfo& wanted,
                              std::string& error) -> std::shared_ptr<Asset> {
                               // A reference typed as the base Asset passes too; an unrelated type
                               // is refused before the disk is touched.
                               if (!TypeOf<RideAsset>().IsA(wanted)) {
                                   error = "ride:" + std::string(name) + " is a RideAsset, not a " +
                                           wanted.name;
                                   return nullptr;
                               }
                               return RideAsset::Load(name, error);
                           });
    return true;
}();

}  // namespace

std::filesystem::path RideAsset::PathOf(std::string_view name) {
    return Content::Root() / "rides" / (std::string(name) + ".ride");
}

std::shared_ptr<RideAsset> RideAsset::Load(std::string_view name, std::string& error) {
    if (!SafeName(name)) {
        error = "ride:" + std::string(name) + " is not a ride name (no folders)";
        return nullptr;
    }
    auto asset = std::make_shared<RideAsset>();
    const std::filesystem::path file = PathOf(name);
    // Read has already put the file's name in `error`, so it is passed on unchanged.
    if (!RideFile::Read(file, asset->ride, error)) return nullptr;
    // Replay is one sample per physics step: a ride recorded at another step would run at
    // another speed, so it is refused rather than played wrong.
    if (std::fabs(asset->ride.stepLength - Time::fixedDeltaTime) > 1e-6f) {
        error = Content::Display(file) + ": recorded with a " + Seconds(asset->ride.stepLength) +
                " physics step, the game steps " + Seconds(Time::fixedDeltaTime);
        return nullptr;
    }
    asset->name = std::string(name);
    return asset;
}

REGISTER_TYPE(RideAsset) {
    t.Base<Asset>();
}
