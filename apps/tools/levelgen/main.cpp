// levelgen: builds the regions' play scenes from their level descriptions.
//   levelgen REGION.json OUT.scene.json      one region
//   levelgen --all LEVELS_DIR SCENES_DIR     every region of LEVELS_DIR (regionN/region.json),
//                                            each to SCENES_DIR/SCENE.scene.json; all or none
#include <iostream>
#include <string>

#include "apps/tools/levelgen/LevelGen.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--all")
        return levelgen::GenerateAllScenes(argv[2], argv[3], std::cerr);
    if (argc != 3) {
        std::cerr << "usage: levelgen REGION.json OUT.scene.json\n"
                     "       levelgen --all LEVELS_DIR SCENES_DIR\n"
                     "Reads a region file and the level files it lists and writes the region's\n"
                     "play scene; with --all, every region of the levels directory (regionN/),\n"
                     "each to its scene's file, none when any has an error. Exit status: 0\n"
                     "written, 1 cannot write, 2 bad description (nothing is written then).\n";
        bool help = argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        return help ? 0 : 2;
    }
    return levelgen::GenerateScene(argv[1], argv[2], std::cerr);
}
