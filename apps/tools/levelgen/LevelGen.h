// levelgen's work: read a region file and its level files, build the play scene, write it. A
// scene is written only when every file is free of errors, and then whole (through a temporary
// file renamed into place), so a bad description never leaves a half-built scene behind.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "apps/tools/levelgen/LevelDescription.h"

namespace levelgen {

// Exit status of the tool.
enum Outcome { kWritten = 0, kWriteFailed = 1, kBadInput = 2 };

// The play scene's text for a region read without error; false (and no text) when the game's
// loader would refuse the scene as a whole (too deep, too many objects, a number no field holds:
// engine/core/Limits.h), with the reason in `errors`.
bool SceneText(const RegionDescription& region, std::string& text, std::string& errors);

// The scene's text for a region file; false with every error line in `errors` (one per line).
bool GenerateSceneText(const std::filesystem::path& regionFile, std::string& text,
                       std::string& errors);

Outcome GenerateScene(const std::filesystem::path& regionFile,
                      const std::filesystem::path& sceneFile, std::ostream& err);

// One play scene as levelgen makes it: the file it goes to and its whole text.
struct GeneratedScene {
    std::filesystem::path file;
    std::string text;
};

// The play scene of every region the levels directory holds (RegionNumbers), each going to
// scenesDir/SCENE.scene.json. False, with every error line in `errors`, when any region has an
// error or two regions claim one scene name (each file named): then `scenes` is empty.
bool GenerateAllSceneTexts(const std::filesystem::path& levelsDir,
                           const std::filesystem::path& scenesDir,
                           std::vector<GeneratedScene>& scenes, std::string& errors);

// Writes every region's play scene, or none of them when any region has an error.
Outcome GenerateAllScenes(const std::filesystem::path& levelsDir,
                          const std::filesystem::path& scenesDir, std::ostream& err);

}  // namespace levelgen
