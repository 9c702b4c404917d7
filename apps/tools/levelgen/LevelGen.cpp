/*
 * Runs the whole path from a region file to a scene file. GenerateSceneText reads and checks the
 * descriptions, builds the scene and lays it out as text in memory; GenerateScene then writes that
 * text to a temporary file and renames it over the target. Bad input therefore ends the run before
 * the disk is touched.
 */
#include "apps/tools/levelgen/LevelGen.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "apps/tools/levelgen/JsonLayout.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/SceneBuilder.h"

namespace levelgen {

bool GenerateSceneText(const std::filesystem::path& regionFile, std::string& text,
                       std::string& errors) {
    RegionDescription region;
    std::vector<std::string> lines;
    if (!ReadRegion(regionFile, region, lines)) {
        for (const std::string& l : lines) errors += l + "\n";
        return false;
    }
    text = LayoutJson(BuildScene(region));
    return true;
}

Outcome GenerateScene(const std::filesystem::path& regionFile,
                      const std::filesystem::path& sceneFile, std::ostream& err) {
    std::string text, errors;
    if (!GenerateSceneText(regionFile, text, errors)) {
        err << errors << "levelgen: nothing written\n";
        return kBadInput;
    }
    std::filesystem::path temp = sceneFile;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a write that fails late still shows in the stream state
        // tested next, before the rename.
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
        // The target could not be replaced, so the temporary file is cleared away.
        std::filesystem::remove(temp, ec);
        return kWriteFailed;
    }
    return kWritten;
}

}  // namespace levelgen
