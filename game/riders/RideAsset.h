// A recorded ride as scene files name it: "ride:NAME" is content/rides/NAME.ride (RideFile.h),
// read when the scene loads. A file that cannot be read, or was recorded with another physics
// step than the game runs, fails the scene's load with a message naming the file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "game/riders/RideFile.h"

class RideAsset : public engine::Asset {
    REFLECT_TYPE(RideAsset)
  public:
    Ride ride;

    static std::filesystem::path PathOf(std::string_view name);
    // Null with `error` naming the file and what is wrong.
    static std::shared_ptr<RideAsset> Load(std::string_view name, std::string& error);
};
