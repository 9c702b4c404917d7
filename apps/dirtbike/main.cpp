// dirtbike: parse the command line, then run the game (see FrontEnd.h for which loop).
#include <csignal>
#include <iostream>
#include <string_view>

#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/Options.h"
#include "apps/dirtbike/RecordCommand.h"
#include "apps/dirtbike/RideTestCommand.h"

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of killing the game, so
    // the store and the report say what could not be written.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc >= 2 && std::string_view(argv[1]) == "ride-test")
        return dirtbike::RunRideTest(argc - 1, argv + 1);
    if (argc >= 2 && std::string_view(argv[1]) == "record")
        return dirtbike::RunRecord(argc - 1, argv + 1);
    dirtbike::ParsedOptions p = dirtbike::ParseOptions(argc, argv);
    if (p.exit) {
        std::cout << p.output;
        std::cerr << p.error;
        return p.exitCode;
    }
    return dirtbike::RunDirtbike(p.run);
}
