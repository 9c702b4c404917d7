#pragma once

#include <span>

#include "apps/tools/clipgen/Track.h"

namespace clipgen {

// How a clip's end meets its start.
enum class Seam {
    None,       // one-shot: a short fade at the end so a cut-off tail cannot click
    Crossfade,  // steady loop (engine, tyres, nitro)
    Fold,       // music loop: tails ringing past the end continue at the start
};

struct ClipRecipe {
    const char* name;  // the name scenes and catalogues refer to; the file is NAME.wav
    int sampleRate;
    double seconds;  // clip length; for loops, the loop length
    Seam seam;
    double peak;  // normalised peak, 1 = full scale
    void (*render)(Track&);

    bool Loops() const { return seam != Seam::None; }
};

// Every clip the game ships, in catalogue order.
std::span<const ClipRecipe> Recipes();

}  // namespace clipgen
