// Asset files (content/assets/NAME.json: {"type": "CarsData", "<field>": value, ...}). Each file is
// read once and shared; the "asset" scheme of AssetSchemes resolves "asset:NAME.json" through here.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

class Assets {
  public:
    // The asset in content/assets/FILE (".json" added when FILE has no extension), when its type
    // is `wanted` or derived from it. Null with `error` set otherwise. Mistakes inside the file
    // are reported through ContentErrors once, when it is first read; the file then stays failed
    // until the cache is cleared.
    static std::shared_ptr<Asset> Load(std::string_view file, const TypeInfo& wanted,
                                       std::string& error);
    // As above, reporting a failure through ContentErrors too.
    static std::shared_ptr<Asset> Load(std::string_view file, const TypeInfo& wanted);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view file) {
        return std::dynamic_pointer_cast<T>(Load(file, TypeOf<T>()));
    }
    static void ClearCache();
};

}  // namespace engine
