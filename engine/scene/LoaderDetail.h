// Internals shared by the loader, the prefab and asset caches and the scene manager.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

namespace scene_detail {

// The whole file, or false with `error` set; only a regular file is read (engine/core/Limits.h).
bool ReadText(const std::filesystem::path& file, std::string& out, std::string& error);

// Refuses nesting deeper than limits::kMaxDepth before the parser sees the text, then parses. Parse
// errors name the line and column; a key repeated in one object is an error too (JSON would keep
// only the last).
bool ParseText(std::string_view text, const std::string& label, Json& out,
               std::vector<ContentError>& errors);

// The closest of `candidates` to `word` when it is a plausible typo, else empty.
std::string Suggest(std::string_view word, const std::vector<std::string_view>& candidates);

// " (did you mean \"x\"?)" or empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& candidates);

// Valid names for files below a content folder: no empty name, no "..", no absolute path.
bool IsSafeName(std::string_view name);

// Builds a parsed scene document into `scene` (all or nothing) and reports its errors.
LoadResult BuildScene(const Json& doc, const std::string& label, Scene& scene);

// Builds a prefab document (one OBJECT) under `holder`. `afterObjects` sees the root once every
// object exists and before fields are written, so the prefab may refer to itself. Null when the
// file has errors (returned, not reported).
GameObject* BuildTemplate(const Json& doc, const std::string& label, const std::string& defaultName,
                          Transform* holder, const std::function<void(GameObject*)>& afterObjects,
                          std::vector<ContentError>& errors);

// "asset:FILE", "KIND:NAME" or a bare asset file name, through AssetSchemes.
std::shared_ptr<Asset> ResolveAssetRef(const std::string& ref, const TypeInfo& type,
                                       std::string& error);

// The prefab template, read on first use; null with `error` set for the referring file (errors
// inside the prefab file are reported on their own).
GameObject* PrefabTemplate(std::string_view name, std::string& error);

// Every prefab name a scene document places or refers to, in first-seen order.
void CollectPrefabNames(const Json& doc, std::vector<std::string>& out);

void ReportAll(const std::vector<ContentError>& errors);

}  // namespace scene_detail
}  // namespace engine
