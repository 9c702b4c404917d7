// dirtbike: parse the command line, find the content, then run the game (see FrontEnd.h for which
// loop).
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "apps/dirtbike/CampaignCommand.h"
#include "apps/dirtbike/CheckContentCommand.h"
#include "apps/dirtbike/ContentDir.h"
#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/Options.h"
#include "apps/dirtbike/RecordCommand.h"
#include "apps/dirtbike/RideTestCommand.h"
#include "apps/dirtbike/TuneCommand.h"
#include "engine/scene/Content.h"

namespace {

// The content folder every command reads (ContentDir.h); null after saying why there is none.
std::optional<std::filesystem::path> FindContent(
    const std::optional<std::filesystem::path>& option) {
    dirtbike::ContentLookup found =
        dirtbike::FindContentDir(option, std::getenv("DIRTBIKE_CONTENT"), dirtbike::ProgramPath());
    if (!found.dir) std::cerr << found.error << "\n";
    return found.dir;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of killing the game, so
    // the store and the report say what could not be written.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string_view command = argc >= 2 ? std::string_view(argv[1]) : "";
    int (*run)(int, char**) = command == "ride-test"       ? dirtbike::RunRideTest
                              : command == "record"        ? dirtbike::RunRecord
                              : command == "tune"          ? dirtbike::RunTune
                              : command == "campaign"      ? dirtbike::RunCampaign
                              : command == "check-content" ? dirtbike::RunCheckContent
                                                           : nullptr;
    if (run) {
        std::optional<std::filesystem::path> content = FindContent(std::nullopt);
        if (!content) return dirtbike::kExitError;
        engine::Content::SetRoot(*content);
        return run(argc - 1, argv + 1);
    }
    dirtbike::ParsedOptions p = dirtbike::ParseOptions(argc, argv);
    if (p.exit) {
        std::cout << p.output;
        std::cerr << p.error;
        return p.exitCode;
    }
    p.run.contentDir = FindContent(p.run.contentDir);
    if (!p.run.contentDir) return dirtbike::kExitError;
    return dirtbike::RunDirtbike(p.run);
}
