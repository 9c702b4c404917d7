// clipgen OUTDIR: synthesises every sound clip the game ships, plus the clips.json index.
#include <iostream>
#include <string>

#include "apps/tools/clipgen/ClipGen.h"

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists. A request for help exits
    // with 0, a wrong number of arguments with 2; both print the usage to the error stream.
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cerr << "usage: clipgen OUTDIR\n"
                     "Writes every game sound clip as a 16-bit mono WAV file into OUTDIR,\n"
                     "with OUTDIR/clips.json listing name, file, length, sample rate and loop.\n";
        return argc == 2 ? 0 : 2;
    }
    std::string error;
    if (!clipgen::GenerateClips(argv[1], &error, &std::cout)) {
        std::cerr << "clipgen: " << error << "\n";
        return 1;
    }
    return 0;
}
