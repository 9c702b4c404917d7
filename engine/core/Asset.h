// Data loaded from a content file and shared by reference: catalogues, clips, materials.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeDecl.h"

namespace engine {

class Asset : public Object {
    REFLECT_TYPE(Asset)
};

// Loaders for asset references by scheme ("clip:Jump" -> the "clip" loader with "Jump").
// The layer that owns a kind of asset registers its scheme; the scene layer resolves through here.
class AssetSchemes {
  public:
    using Loader = std::function<std::shared_ptr<Asset>(
        std::string_view name, const TypeInfo& wanted, std::string& error)>;
    static void Register(std::string scheme, Loader loader);
    // Null with `error` set when the scheme is unknown or the loader fails.
    static std::shared_ptr<Asset> Resolve(std::string_view scheme, std::string_view name,
                                          const TypeInfo& wanted, std::string& error);
    static bool Has(std::string_view scheme);
};

}  // namespace engine
