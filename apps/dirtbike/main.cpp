// dirtbike: parse the command line, then run the game (see FrontEnd.h for which loop).
#include <iostream>

#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/Options.h"

int main(int argc, char** argv) {
    dirtbike::ParsedOptions p = dirtbike::ParseOptions(argc, argv);
    if (p.exit) {
        std::cout << p.output;
        std::cerr << p.error;
        return p.exitCode;
    }
    return dirtbike::RunDirtbike(p.run);
}
