/*
 * Builds the paths of content files from one root and shortens them for messages. The root is
 * stored normalised, which Display relies on when it compares paths. The functions here work on
 * path text alone and do not check that a file exists.
 */
#include "engine/scene/Content.h"

#include "engine/scene/Assets.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Prefabs.h"

#ifndef ENGINE_DEFAULT_CONTENT_DIR
// Used unless the build defines its own directory.
#define ENGINE_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {
std::filesystem::path Normalised(const std::filesystem::path& p) {
    std::filesystem::path n = p.lexically_normal();
    // "content/" and "content" are the same folder; keep the name so messages can show it.
    if (!n.has_filename() && n.has_parent_path() && n != n.root_path()) n = n.parent_path();
    return n;
}

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = Normalised(ENGINE_DEFAULT_CONTENT_DIR);
    return root;
}
}  // namespace

void Content::SetRoot(const std::filesystem::path& root) {
    RootStorage() = Normalised(root);
    // These are dropped after the root has changed, so whatever is read next comes from the new
    // directory.
    BuildList::Reset();
    Assets::ClearCache();
    Prefabs::ClearCache();
}

const std::filesystem::path& Content::Root() {
    return RootStorage();
}

std::filesystem::path Content::ScenePath(std::string_view name) {
    return Root() / "scenes" / (std::string(name) + ".scene.json");
}

std::filesystem::path Content::PrefabPath(std::string_view name) {
    return Root() / "prefabs" / (std::string(name) + ".prefab.json");
}

std::filesystem::path Content::AssetPath(std::string_view file) {
    std::filesystem::path p = Root() / "assets" / std::string(file);
    // Any extension counts: "cars.v2" stays as it is and gets no ".json".
    if (!p.has_extension()) p += ".json";
    return p;
}

std::filesystem::path Content::BuildListPath() {
    return Root() / "build.json";
}

std::string Content::Display(const std::filesystem::path& file) {
    const std::filesystem::path& root = Root();
    std::filesystem::path rel = file.lexically_normal().lexically_relative(root);
    // Empty means no relative path could be formed, as between an absolute and a relative path; a
    // leading ".." means the file lies outside the root.
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    std::filesystem::path name = root.filename();
    return (name.empty() ? rel : name / rel).generic_string();
}

}  // namespace engine
