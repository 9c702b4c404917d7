// dirtbike: parse the command line, then run the game (see FrontEnd.h for which loop).
#include <csignal>
#include <iostream>

#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/Options.h"

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of killing the game, so
    // the store and the report say what could not be written.
    std::signal(SIGXFSZ, SIG_IGN);
    dirtbike::ParsedOptions p = dirtbike::ParseOptions(argc, argv);
    if (p.exit) {
        std::cout << p.output;
        std::cerr << p.error;
        return p.exitCode;
    }
    return dirtbike::RunDirtbike(p.run);
}
