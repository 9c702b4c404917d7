#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "apps/tools/clipgen/Recipes.h"
#include "apps/tools/clipgen/Wav.h"

namespace clipgen {

struct RenderedClip {
    std::string name;
    std::string file;  // relative to the clip directory
    bool loop = false;
    WavClip wav{};
};

// Renders one recipe to 16-bit mono PCM: same recipe, same samples, every run.
RenderedClip RenderClip(const ClipRecipe& recipe);

// The index the game reads: name, file, length in seconds, frame count, sample rate, loop flag, in
// the content writer's form.
std::string ClipIndexJson(const std::vector<RenderedClip>& clips);

// Writes every clip and clips.json into `outDir`, creating it if needed. On failure returns
// false with the reason in `error`. Progress lines go to `log` when given.
bool GenerateClips(const std::filesystem::path& outDir, std::string* error, std::ostream* log);

}  // namespace clipgen
