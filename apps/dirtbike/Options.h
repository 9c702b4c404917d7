// The command line: dirtbike [--headless] [--scenario FILE] [--report FILE] [--data-dir DIR]
// [--log FILE] [--summary] [--record-input FILE] [--replay FILE] [--seed N] [--content-dir DIR]
// [--frames N] [--help] [--version].
#pragma once

#include <string>

#include "apps/dirtbike/Runner.h"

namespace dirtbike {

struct ParsedOptions {
    RunOptions run;
    // Set for --help, --version and bad usage: print `output` and exit with `exitCode`.
    bool exit = false;
    int exitCode = 0;
    std::string output;  // for stdout (help, version)
    std::string error;   // for stderr (bad usage)
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

// "dirtbike 0.1.0"
std::string VersionText();

}  // namespace dirtbike
