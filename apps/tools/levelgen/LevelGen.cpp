/*
 * Turns region files into play scene files and holds back all output until the input has proved
 * good. For each region the description is read, the scene is built and turned into text, and the
 * result is checked against the game's limits; only then does the text go to disk, through a
 * temporary file and a rename. For a whole levels directory the texts of all regions are gathered
 * in memory first, so an error in one region keeps every scene from being written. Errors are
 * appended to the caller's text, and success is told by return value.
 */
#include "apps/tools/levelgen/LevelGen.h"

#include <cmath>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/SceneBuilder.h"
#include "engine/core/Limits.h"
#include "engine/scene/ContentWriter.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// Objects as the scene loader counts them: every object of the list and, below it, its children.
size_t CountObjects(const Json& list) {
    size_t n = 0;
    if (!list.is_array()) return n;
    for (const Json& o : list) {
        // An entry that is no object is neither counted nor searched for children. An object with
        // two children, one of which has a child of its own, counts as 4.
        if (!o.is_object()) continue;
        ++n;
        if (auto c = o.find("children"); c != o.end()) n += CountObjects(*c);
    }
    return n;
}

// The first number beyond a float's range, with where it stands ("objects[3].children[0]...").
bool FindHugeNumber(const Json& v, const std::string& at, std::string& found) {
    if (v.is_number_float()) {  // every whole number a file can hold fits a float
        // JSON numbers are held as doubles, so 1e300 parses without error and would fail only once
        // a float had to hold it.
        if (std::abs(v.get<double>()) <= engine::limits::kMaxFloat) return false;
        found = at + " = " + v.dump();
        return true;
    }
    if (v.is_object()) {
        // The path grows by one key or index on the way down, and the first hit ends the whole
        // search, so `found` names a single number even when there are several.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (FindHugeNumber(it.value(), at + "." + it.key(), found)) return true;
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            if (FindHugeNumber(v[i], at + "[" + std::to_string(i) + "]", found)) return true;
    }
    return false;
}

// What the game's loader would refuse in the play scene as a whole, whatever the descriptions
// said: too deep (an extra object sits six levels below the scene's top), too many objects, a
// number beyond what a field holds (engine/core/Limits.h). Empty when it loads.
std::string CheckScene(const Json& scene, const std::string& text) {
    // Depth comes first because the two checks after it walk the tree by recursion, one call per
    // level.
    if (std::string deep = engine::limits::CheckNesting(text); !deep.empty())
        return "the play scene would be " + deep + " (an extra object nests too deep)";
    size_t objects = CountObjects(scene["objects"]);
    if (objects > engine::limits::kMaxObjectsPerFile)
        return "the play scene would describe " + std::to_string(objects) +
               " objects, more than the " + std::to_string(engine::limits::kMaxObjectsPerFile) +
               " a scene file may";
    std::string huge;
    if (FindHugeNumber(scene, "scene", huge))
        return "the play scene would hold " + huge + ", beyond the range of the game's numbers";
    return {};
}

}  // namespace

bool SceneText(const RegionDescription& region, std::string& text, std::string& errors) {
    Json scene = BuildScene(region);
    // The text is made before the check because the nesting test reads text, not the tree. On
    // refusal it is cleared again, so a caller is not left holding a scene the game would not
    // load.
    text = engine::WriteContentText(scene);
    if (std::string refused = CheckScene(scene, text); !refused.empty()) {
        errors += region.file + ": " + refused + "\n";
        text.clear();
        return false;
    }
    return true;
}

bool GenerateSceneText(const std::filesystem::path& regionFile, std::string& text,
                       std::string& errors) {
    RegionDescription region;
    std::vector<std::string> lines;
    if (!ReadRegion(regionFile, region, lines)) {
        for (const std::string& l : lines) errors += l + "\n";
        return false;
    }
    return SceneText(region, text, errors);
}

namespace {

// Writes `text` whole: into a temporary file beside `sceneFile`, then renamed over it.
Outcome WriteWhole(const std::filesystem::path& sceneFile, const std::string& text,
                   std::ostream& err) {
    // The temporary file sits in the scene's own folder, so the rename stays within one file
    // system and needs no copying.
    std::filesystem::path temp = sceneFile;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the last buffered bytes, and a full disk may show only then; testing the
        // stream before the close would miss that. The file must also be closed before it is
        // renamed.
        out.close();
        if (!out) {
            err << sceneFile.string() << ": cannot be written\n";
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return kWriteFailed;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, sceneFile, ec);
    if (ec) {
        err << sceneFile.string() << ": cannot be written (" << ec.message() << ")\n";
        std::filesystem::remove(temp, ec);
        return kWriteFailed;
    }
    return kWritten;
}

}  // namespace

Outcome GenerateScene(const std::filesystem::path& regionFile,
                      const std::filesystem::path& sceneFile, std::ostream& err) {
    std::string text, errors;
    if (!GenerateSceneText(regionFile, text, errors)) {
        err << errors << "levelgen: nothing written\n";
        return kBadInput;
    }
    return WriteWhole(sceneFile, text, err);
}

bool GenerateAllSceneTexts(const std::filesystem::path& levelsDir,
                           const std::filesystem::path& scenesDir,
                           std::vector<GeneratedScene>& scenes, std::string& errors) {
    scenes.clear();
    // The caller's text may already hold errors, so failure is judged by whether it has grown, not
    // by whether it is empty.
    const size_t before = errors.size();
    std::vector<int> numbers = RegionNumbers(levelsDir);
    if (numbers.empty()) errors += levelsDir.string() + ": no regions (regionN/region.json)\n";
    std::map<std::string, std::string> claimedBy;  // scene name -> the region file naming it
    for (int n : numbers) {
        const std::filesystem::path file = RegionFile(levelsDir, n);
        RegionDescription region;
        std::vector<std::string> lines;
        if (!ReadRegion(file, region, lines)) {
            for (const std::string& l : lines) errors += l + "\n";
            continue;
        }
        // emplace leaves an existing entry alone, so `at` then leads to the first region that took
        // the name. Regions come in rising order, so the lower number keeps the scene and the
        // later one is reported.
        auto [at, fresh] = claimedBy.emplace(region.scene, file.string());
        if (!fresh) {
            errors += file.string() + ": scene \"" + region.scene + "\" is already the scene of " +
                      at->second + "; each region needs a scene of its own\n";
            continue;
        }
        GeneratedScene scene{scenesDir / (region.scene + ".scene.json"), {}};
        if (SceneText(region, scene.text, errors)) scenes.push_back(std::move(scene));
    }
    if (errors.size() == before) return true;
    scenes.clear();
    return false;
}

Outcome GenerateAllScenes(const std::filesystem::path& levelsDir,
                          const std::filesystem::path& scenesDir, std::ostream& err) {
    std::vector<GeneratedScene> scenes;
    std::string errors;
    if (!GenerateAllSceneTexts(levelsDir, scenesDir, scenes, errors)) {
        err << errors << "levelgen: nothing written\n";
        return kBadInput;
    }
    // Writing starts only after every text has been made. The first write that fails ends the loop
    // and its status is returned; the scenes after it are not touched.
    for (const GeneratedScene& s : scenes)
        if (Outcome o = WriteWhole(s.file, s.text, err); o != kWritten) return o;
    return kWritten;
}

}  // namespace levelgen
