// levelgen REGION.json SCENE.json: builds a region's play scene from its level descriptions.
#include <iostream>
#include <string>

#include "apps/tools/levelgen/LevelGen.h"

// Turns the two command-line paths into one GenerateScene call, whose return value becomes the
// process's exit status.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: levelgen REGION.json OUT.scene.json\n"
                     "Reads the region file and the level files it lists and writes the region's\n"
                     "play scene. Exit status: 0 written, 1 cannot write, 2 bad description\n"
                     "(nothing is written then).\n";
        // Help requests also fail the count check, so they are told apart here: `levelgen -h`
        // exits 0, bare `levelgen` exits 2.
        bool help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        return help ? 0 : 2;
    }
    return levelgen::GenerateScene(argv[1], argv[2], std::cerr);
}
