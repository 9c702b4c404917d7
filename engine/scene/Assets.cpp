/*
 * Loads assets from JSON files and hands out one shared instance per path. Assets::Load checks the
 * name, looks in the current world's cache and, on a miss, has ReadAsset create the object by its
 * type name and fill its fields through reflection. A field can refer to another asset, which may
 * lead back into Load, so the paths being read are kept in loading to stop a cycle. Failed reads
 * are cached as null, and the wanted type is checked on cached and fresh assets alike.
 */
#include "engine/scene/Assets.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/LoaderDetail.h"

namespace engine {
namespace {
struct AssetEntry {
    std::shared_ptr<Asset> asset;  // null: the file had errors
};
// Assets may hold prefab templates, which belong to one world: each world reads them afresh.
struct AssetState final : WorldService {
    // For the static fallback in State(), which has no world to pass.
    AssetState() = default;
    explicit AssetState(World&) {}
    std::map<std::string, AssetEntry, std::less<>> cache;
    // Paths whose read is under way; meeting one again in Load means an asset refers to itself,
    // directly or through others.
    std::set<std::string, std::less<>> loading;
};
AssetState& State() {
    if (World* w = World::CurrentOrNull()) return w->Service<AssetState>();
    // Tools read assets with no world at all.
    static AssetState noWorld;
    return noWorld;
}

// Inside an asset file: other assets and prefab templates, but no scene objects.
class AssetResolver final : public RefResolver {
  public:
    // Accepts only an object whose single key is "prefab" with a string value; a second key beside
    // it leads to the error below.
    GameObject* ResolveObject(const Json& ref, std::string& error) override {
        if (ref.is_object() && ref.size() == 1) {
            auto p = ref.find("prefab");
            if (p != ref.end() && p->is_string())
                return scene_detail::PrefabTemplate(p->get_ref<const std::string&>(), error);
        }
        error =
            "an asset can refer to prefabs ({\"prefab\": \"NAME\"}) but not to scene objects, "
            "got " +
            detail::Describe(ref);
        return nullptr;
    }
    std::shared_ptr<Asset> ResolveAsset(const std::string& ref, const TypeInfo& type,
                                        std::string& error) override {
        return scene_detail::ResolveAssetRef(ref, type, error);
    }
};

// The errors list must be empty on entry, since the result is null whenever it holds something at
// the end. Problems with the file or its type end the read at once, while field mistakes are
// gathered so that one pass finds them all.
std::shared_ptr<Asset> ReadAsset(const std::filesystem::path& file, const std::string& label,
                                 std::vector<ContentError>& errors) {
    std::string text, error;
    Json doc;
    if (!scene_detail::ReadText(file, text, error)) {
        errors.push_back({label, "", "", error});
        return nullptr;
    }
    if (!scene_detail::ParseText(text, label, doc, errors)) return nullptr;
    if (!doc.is_object()) {
        errors.push_back(
            {label, "", "",
             "expected an asset {\"type\": \"NAME\", ...}, got " + detail::Describe(doc)});
        return nullptr;
    }
    auto typeIt = doc.find("type");
    if (typeIt == doc.end() || !typeIt->is_string()) {
        errors.push_back({label, "", "type",
                          typeIt == doc.end()
                              ? "an asset needs a \"type\""
                              : "expected a type name, got " + detail::Describe(*typeIt)});
        return nullptr;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Asset || !type->createAsset) {
        std::vector<std::string_view> names;
        for (const TypeInfo* t : TypeRegistry::All())
            if (t->kind == TypeInfo::Kind::Asset && t->createAsset) names.push_back(t->name);
        errors.push_back({label, "", "type",
                          "unknown asset type \"" + typeName + "\"" +
                              scene_detail::DidYouMean(typeName, names)});
        return nullptr;
    }
    std::shared_ptr<Asset> asset = type->createAsset();
    asset->name = file.stem().string();
    AssetResolver resolver;
    // A void pointer gets no base-class adjustment later, so the cast to Object* fixes the address
    // that both the field access and the type checks receive.
    void* self = static_cast<Object*>(asset.get());
    std::vector<std::string_view> fieldNames;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        const FieldInfo* f = type->FindField(key);
        if (!f) {
            if (fieldNames.empty())
                for (const FieldInfo* fi : type->AllFields()) fieldNames.push_back(fi->name);
            errors.push_back(
                {label, "", typeName + "." + key,
                 "unknown field \"" + key + "\"" + scene_detail::DidYouMean(key, fieldNames)});
            continue;
        }
        std::string e = f->type->write(f->address(self), it.value(), &resolver);
        if (!e.empty()) errors.push_back({label, "", typeName + "." + key, e});
    }
    // An asset's values as a whole hold to their type's limits, as a component's do.
    for (const TypeInfo* k = type; k && errors.empty(); k = k->base) {
        if (!k->check) continue;
        std::string field;
        std::string e = k->check(self, field);
        if (!e.empty()) errors.push_back({label, "", typeName + "." + field, e});
    }
    return errors.empty() ? asset : nullptr;
}

// Registered with the asset schemes when the library loads.
[[maybe_unused]] const bool registered = [] {
    AssetSchemes::Register("asset",
                           [](std::string_view name, const TypeInfo& wanted, std::string& error) {
                               return Assets::Load(name, wanted, error);
                           });
    return true;
}();
}  // namespace

std::shared_ptr<Asset> Assets::Load(std::string_view file, const TypeInfo& wanted,
                                    std::string& error) {
    if (!scene_detail::IsSafeName(file)) {
        error = "bad asset file name \"" + std::string(file) + "\"";
        return nullptr;
    }
    AssetState& s = State();
    std::filesystem::path path = Content::AssetPath(file);
    std::string key = path.generic_string();
    std::string label = Content::Display(path);
    std::shared_ptr<Asset> asset;
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        asset = it->second.asset;
        // A null entry records an earlier failed read, whose mistakes were reported then, so only
        // this short error comes back.
        if (!asset) {
            error = "asset \"" + std::string(file) + "\" has errors (" + label + ")";
            return nullptr;
        }
    } else {
        if (s.loading.count(key)) {
            error = "asset \"" + std::string(file) + "\" refers back to itself";
            return nullptr;
        }
        std::error_code ec;
        // A missing file is not cached, so a later call finds it once it exists.
        if (!std::filesystem::exists(path, ec)) {
            error = "no asset \"" + std::string(file) + "\" (" + label + " not found)";
            return nullptr;
        }
        std::vector<ContentError> errors;
        // Must come before ReadAsset, whose fields can call Load again: if A names B and B names
        // A, the inner load of A stops at the test above instead of recursing without end.
        s.loading.insert(key);
        asset = ReadAsset(path, label, errors);
        s.loading.erase(key);
        s.cache[key] = AssetEntry{asset};
        if (!asset) {
            scene_detail::ReportAll(errors);
            error = "asset \"" + std::string(file) + "\" has errors (" + label + ")";
            return nullptr;
        }
    }
    // Stands outside the cache branch because one cached asset can be asked for under different
    // types; a mismatch leaves its entry in place.
    if (!asset->GetType().IsA(wanted)) {
        error = "asset \"" + std::string(file) + "\" is a " + asset->GetType().name + ", not a " +
                wanted.name;
        return nullptr;
    }
    return asset;
}

std::shared_ptr<Asset> Assets::Load(std::string_view file, const TypeInfo& wanted) {
    std::string error;
    auto asset = Load(file, wanted, error);
    // Reports the failed request itself, on each call; for a broken file's first read this comes
    // on top of the mistakes ReportAll was given.
    if (!asset) ContentErrors::Report(Content::Display(Content::AssetPath(file)), "", "", error);
    return asset;
}

void Assets::ClearCache() {
    // Clears only the current world's state, or the no-world one; assets that callers still hold
    // by shared_ptr live on.
    State().cache.clear();
    State().loading.clear();
}

}  // namespace engine
