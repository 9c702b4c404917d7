/*
 * Keeps the ordered list of scene names that gives each scene its build index. The list is one
 * static state for the whole process, filled by Load either directly or on the first query. Names
 * does that lazy read, and Count, IndexOf and NameAt all go through it. The list is all or
 * nothing: any error in the file leaves it empty.
 */
#include "engine/scene/BuildList.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/LoaderDetail.h"

namespace engine {
namespace {
struct BuildState {
    // Means a read was attempted, not that it succeeded.
    bool loaded = false;
    std::vector<std::string> names;
};
BuildState& State() {
    static BuildState s;
    return s;
}
}  // namespace

bool BuildList::Load(const std::filesystem::path& contentRoot) {
    BuildState& s = State();
    // Set before reading, so a missing or faulty file is not read and reported again by every
    // query. Reset or a direct Load tries again.
    s.loaded = true;
    s.names.clear();
    std::filesystem::path file = contentRoot / "build.json";
    std::string label = Content::Display(file);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Debug::LogWarning(label + ": no build list; no scene has a build index");
        // Having no file counts as success, unlike a file with mistakes in it.
        return true;
    }
    std::string text, error;
    std::vector<ContentError> errors;
    Json doc;
    if (!scene_detail::ReadText(file, text, error)) {
        errors.push_back({label, "", "", error});
    } else if (scene_detail::ParseText(text, label, doc, errors)) {
        if (!doc.is_object()) {
            errors.push_back({label, "", "",
                              "expected {\"scenes\": [NAME, ...]}, got " + detail::Describe(doc)});
        } else {
            // Unknown keys do not stop the reading, so mistakes in the scene list are reported in
            // the same pass.
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (it.key() != "scenes")
                    errors.push_back({label, "", it.key(),
                                      "unknown key \"" + it.key() + "\"" +
                                          scene_detail::DidYouMean(it.key(), {"scenes"})});
            auto scenes = doc.find("scenes");
            if (scenes == doc.end()) {
                errors.push_back({label, "", "scenes", "missing the list of scene names"});
            } else if (!scenes->is_array()) {
                errors.push_back(
                    {label, "", "scenes",
                     "expected a list of scene names, got " + detail::Describe(*scenes)});
            } else {
                // Collected aside so that the shared list is not touched until the whole file has
                // passed.
                std::vector<std::string> names;
                for (size_t i = 0; i < scenes->size(); ++i) {
                    const Json& n = (*scenes)[i];
                    std::string where = "scenes[" + std::to_string(i) + "]";
                    // The type test comes first because get<std::string>() throws on a value that
                    // is not a string.
                    if (!n.is_string() || !scene_detail::IsSafeName(n.get<std::string>())) {
                        errors.push_back({label, "", where,
                                          "expected a scene name, got " + detail::Describe(n)});
                        continue;
                    }
                    std::string name = n.get<std::string>();
                    bool dup = false;
                    // A name may appear once only, as IndexOf could never return the second
                    // position.
                    for (auto& prev : names) dup = dup || prev == name;
                    if (dup) {
                        errors.push_back(
                            {label, "", where, "scene \"" + name + "\" is listed twice"});
                        continue;
                    }
                    names.push_back(std::move(name));
                }
                // For ["Start", "Start", "Garage"] the duplicate is an error, so even Start and
                // Garage are dropped and the list stays empty.
                if (errors.empty()) s.names = std::move(names);
            }
        }
    }
    scene_detail::ReportAll(errors);
    return errors.empty();
}

// The reference is to the shared list itself, so a later Load or Reset changes what the caller
// sees.
const std::vector<std::string>& BuildList::Names() {
    if (!State().loaded) Load(Content::Root());
    return State().names;
}

int BuildList::Count() {
    return static_cast<int>(Names().size());
}

int BuildList::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string BuildList::NameAt(int index) {
    const auto& names = Names();
    // Compared as int, so a negative index is caught before the cast below could make it huge.
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(index)];
}

void BuildList::Reset() {
    State().loaded = false;
    State().names.clear();
}

}  // namespace engine
