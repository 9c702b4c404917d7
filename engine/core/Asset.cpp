/*
 * Keeps one process-wide table from scheme text to loader and resolves an asset reference by
 * handing its name to the matching loader. A scheme has to be registered before it is resolved.
 */
#include "engine/core/Asset.h"

#include <map>

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Asset) {
    t.Field("name", &Asset::name);
}

namespace {
std::map<std::string, AssetSchemes::Loader, std::less<>>& Loaders() {
    static std::map<std::string, AssetSchemes::Loader, std::less<>> loaders;
    return loaders;
}
}  // namespace

void AssetSchemes::Register(std::string scheme, Loader loader) {
    // Registering a scheme again replaces its earlier loader.
    Loaders()[std::move(scheme)] = std::move(loader);
}

std::shared_ptr<Asset> AssetSchemes::Resolve(std::string_view scheme, std::string_view name,
                                             const TypeInfo& wanted, std::string& error) {
    auto it = Loaders().find(scheme);
    if (it == Loaders().end()) {
        error = "unknown asset kind \"" + std::string(scheme) + ":\"";
        return nullptr;
    }
    return it->second(name, wanted, error);
}

bool AssetSchemes::Has(std::string_view scheme) {
    return Loaders().count(scheme) > 0;
}

}  // namespace engine
