/*
 * Turns the command line into a range of catalogue indices, then builds a fresh RideLab for each
 * and prints its measurements; usage mistakes return 2.
 */
#include "apps/dirtbike/RideTestCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "apps/tools/ridelab/RideLab.h"
#include "engine/platform/Debug.h"

namespace dirtbike {

int RunRideTest(int argc, char** argv) {
    CLI::App app("dirtbike ride-test: the bike's ride feel, measured headless on a flat lab",
                 "dirtbike ride-test");
    // Below the range --bike accepts, so a negative value can only mean the option was not given.
    int bike = -2;
    app.add_option("--bike", bike, "Catalogue bike N (from 0); default every catalogue bike")
        ->check(CLI::Range(0, 999));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help ends well; a mistake on the command line is a usage error.
        return app.exit(e) == 0 ? 0 : 2;
    }
    engine::Debug::SetEcho(false);
    int count = RideLab::CatalogueSize();
    if (bike >= 0 && bike >= count) {
        std::cerr << "dirtbike ride-test: there is no bike " << bike << " (the catalogue has "
                  << count << ")\n";
        return 2;
    }
    int first = bike >= 0 ? bike : 0, last = bike >= 0 ? bike : count - 1;
    // Otherwise the range would be 0 to -1 and nothing would be measured; -1 to -1 runs the loop
    // once.
    if (count == 0) first = last = -1;  // the template alone
    for (int b = first; b <= last; ++b) std::cout << FormatRideFeel(RideLab(b).Measure()) << "\n";
    return 0;
}

}  // namespace dirtbike
