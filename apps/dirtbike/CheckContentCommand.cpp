/*
 * Loads or reads the content folder's files in six passes and gathers what is wrong in one
 * Findings, whose lines are printed at the end and decide the exit status. The engine's loaders
 * leave their errors in the global ContentErrors list, so the passes that use them drain it with
 * TakeContentErrors, while the others add their lines directly. CheckScenes has to run before
 * CheckLevels, because the build list it loads is the one the regions' scenes are looked up in.
 * Comparisons with generated files are made on whole texts, so a single differing byte is a
 * finding.
 */
#include "apps/dirtbike/CheckContentCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/dirtbike/Runner.h"
#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ContentWriter.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/riders/RideFile.h"
#include "game/state/RegionsLevelsDetails.h"

namespace dirtbike {

namespace {

namespace fs = std::filesystem;
using engine::Content;

// The generator scripts and what they write, below the content folder.
struct Generator {
    const char* script;  // below the repository's root
    // Each path is used twice, below the content folder for the committed file and below the
    // scratch folder for the fresh one, so a script must keep the same layout in both.
    std::vector<const char*> writes;
};
// A file that a script writes but that is not listed here is not compared.
const Generator kGenerators[] = {
    {"scripts/garage-scene.py",
     {"scenes/Garage.scene.json", "prefabs/ShowroomBike.prefab.json",
      "prefabs/BikeJets.prefab.json", "prefabs/BikeGuns.prefab.json"}},
    {"scripts/make-rival-prefab", {"prefabs/RivalBike.prefab.json"}},
};

// Every error found, each a line that starts with its file; duplicates (an asset that several
// scenes name reports its mistakes once a load) are said once.
class Findings {
  public:
    // The set answers whether a line is new and the vector keeps the order of discovery. Two
    // scenes that report the same asset mistake add one line, and the final error count counts it
    // once.
    void Add(const std::string& line) {
        if (seen_.insert(line).second) lines_.push_back(line);
    }
    void Add(const fs::path& file, const std::string& what) {
        Add(Content::Display(file) + ": " + what);
    }
    // What the content loaders reported since the last call.
    void TakeContentErrors() {
        for (const engine::ContentError& e : engine::ContentErrors::All()) Add(e.ToString());
        engine::ContentErrors::Clear();
    }
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    std::set<std::string> seen_;
};

// A file that cannot be opened gives an empty string, not an error. The callers lean on this: a
// missing committed file differs from the generated text, and a missing JSON file fails to parse.
// Binary mode keeps the bytes as they are for exact comparison.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files of `dir` whose names end in `suffix`, in name order.
std::vector<fs::path> FilesEndingIn(const fs::path& dir, const std::string& suffix) {
    std::vector<fs::path> out;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so content without a rides folder simply has no rides to check.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().filename().string().ends_with(suffix))
            out.push_back(e.path());
    // Directory iteration has no promised order; sorting keeps the report the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// Each scene of the build list loads, in a world of its own.
void CheckScenes(Findings& found) {
    engine::BuildList::Reset();
    engine::BuildList::Load(Content::Root());
    // Taken before the first scene loads, so mistakes in the build list itself come first in the
    // report.
    found.TakeContentErrors();
    for (const std::string& name : engine::BuildList::Names()) {
        // Declared inside the loop so that the world, with whatever the scene put in it, is gone
        // before the next scene loads.
        engine::World world;
        engine::Scene* scene = world.CreateScene(name);
        world.SetActiveScene(scene);
        engine::SceneLoader::LoadScene(name, *scene);
        found.TakeContentErrors();
    }
}

void CheckPrefabsAndAssets(Findings& found) {
    engine::World world;
    const std::string prefab = ".prefab.json";
    for (const fs::path& file : FilesEndingIn(Content::Root() / "prefabs", prefab)) {
        std::string name = file.filename().string();
        // Templates are asked for by bare name: "RivalBike.prefab.json" has 21 characters and the
        // suffix 12, so the first 9, "RivalBike", remain. The subtraction cannot go below zero,
        // since each listed file ends in the suffix.
        engine::Prefabs::Template(name.substr(0, name.size() - prefab.size()));
    }
    // Assets, unlike prefabs, are asked for by full file name. The base type is requested because
    // the loop does not know which kind of asset a file holds.
    for (const fs::path& file : FilesEndingIn(Content::Root() / "assets", ".json"))
        engine::Assets::Load(file.filename().string(), engine::TypeOf<engine::Asset>());
    found.TakeContentErrors();
}

void CheckRides(Findings& found) {
    for (const fs::path& file : FilesEndingIn(Content::Root() / "rides", ".ride")) {
        Ride ride;
        std::string error;
        // Rides report through the return value and the string, not through ContentErrors, so
        // there is nothing to drain afterwards.
        if (!RideFile::Read(file, ride, error)) found.Add(error);
    }
}

// The regions against the game's region table and build list: region N is the table's entry N,
// with as many levels, in a scene the build list holds.
void CheckRegionsAgainstTheGame(const fs::path& levels, Findings& found) {
    engine::World world;
    auto table = engine::Assets::Load<RegionsLevelsDetails>("RegionsLevelsDetails.json");
    found.TakeContentErrors();
    const fs::path tableFile = Content::Root() / "assets/RegionsLevelsDetails.json";
    for (int n : levelgen::RegionNumbers(levels)) {
        const fs::path file = levelgen::RegionFile(levels, n);
        levelgen::RegionDescription region;
        std::vector<std::string> ignored;  // said by the scene check
        if (!levelgen::ReadRegion(file, region, ignored)) continue;
        // The lookup uses the build list that CheckScenes loaded; with an empty list each region
        // would be reported here.
        if (engine::BuildList::IndexOf(region.scene) < 0)
            found.Add(file, "scene \"" + region.scene + "\" is not in " +
                                Content::Display(Content::Root() / "build.json"));
        // Without a table the scene lookup above still runs for each region; the failed load has
        // already been taken from ContentErrors.
        if (!table) continue;
        // Region numbers start at 1 and table entries at 0, so region 3 is compared with entry 2.
        const episodeData* entry = table->Find(n - 1);
        if (!entry) {
            found.Add(file, "region " + std::to_string(n) + " is not in the region table (" +
                                Content::Display(tableFile) + " has " +
                                std::to_string(table->RegionCount()) + ")");
        } else if (static_cast<int>(region.levels.size()) != entry->maxLevelIndex + 1) {
            // maxLevelIndex is the index of the last level, counted from 0: an entry with 9 means
            // 10 levels, and a region with 8 descriptions is reported as 8 against 10.
            found.Add(file, std::to_string(region.levels.size()) +
                                " levels, but the region table (" + Content::Display(tableFile) +
                                ") gives region " + std::to_string(n) + " " +
                                std::to_string(entry->maxLevelIndex + 1));
        }
    }
}

// Every region reads, no two claim a scene, and each committed play scene is what levelgen makes.
void CheckLevels(Findings& found) {
    const fs::path levels = Content::Root() / "levels";
    std::vector<levelgen::GeneratedScene> scenes;
    std::string errors;
    levelgen::GenerateAllSceneTexts(levels, Content::Root() / "scenes", scenes, errors);
    // The errors arrive as one text with a mistake on each line; splitting it lets Findings drop
    // repeats and count them singly.
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) found.Add(line);
    // A play scene that was never committed reads as empty text and is reported here as differing.
    for (const levelgen::GeneratedScene& s : scenes)
        if (ReadText(s.file) != s.text)
            found.Add(s.file, "not what levelgen makes of " + Content::Display(levels) +
                                  " today (build the regenerate_content target and commit it)");
    CheckRegionsAgainstTheGame(levels, found);
}

// Makes a path one word for the shell. Inside single quotes only an apostrophe is special, so each
// one closes the quote, adds an escaped apostrophe and opens the quote again.
std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Each generator script run into a scratch folder; what it writes, laid out by the content
// writer, must be the committed file.
void CheckGeneratedFiles(Findings& found) {
    const fs::path root = Content::Root().parent_path();
    // Missing scripts are a printed note and not a finding, so an installed game can still exit
    // with 0.
    if (!fs::is_directory(root / "scripts")) {
        std::cout << "dirtbike check-content: no generator scripts beside the content; the garage "
                     "and rival files are not compared with them\n";
        return;
    }
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path scratch =
        fs::temp_directory_path() / ("dirtbike-check-content-" + std::to_string(::getpid()));
    for (const Generator& g : kGenerators) {
        std::error_code ec;
        // Emptied before each script, so that a file left by an earlier one cannot pass for this
        // one's output.
        fs::remove_all(scratch, ec);
        // The shell opens the log in this folder before python3 starts, so the folder has to exist
        // by then.
        fs::create_directories(scratch, ec);
        const std::string command = "CONTENT_RAW=1 CONTENT_OUT=" + Quoted(scratch) + " python3 " +
                                    Quoted(root / g.script) + " >" + Quoted(scratch / "log") +
                                    " 2>&1";
        // Any status but 0 counts as a failure, including a shell that finds no python3. The log
        // then becomes part of the finding, and the script's files are not compared.
        if (std::system(command.c_str()) != 0) {
            found.Add(root / g.script, "did not run: " + ReadText(scratch / "log"));
            continue;
        }
        for (const char* rel : g.writes) {
            const fs::path committed = Content::Root() / rel;
            std::string made;
            try {
                // The script's JSON is parsed and laid out again, so its own spacing does not
                // matter. A file it did not write reads as empty text, which the parser rejects,
                // and that leads to the "wrote no" finding below.
                made = engine::WriteContentText(engine::Json::parse(ReadText(scratch / rel)));
            } catch (const std::exception& e) {
                found.Add(root / g.script, std::string("wrote no ") + rel + " (" + e.what() + ")");
                continue;
            }
            if (ReadText(committed) != made)
                found.Add(committed, std::string("not what ") + g.script +
                                         " writes today (build the regenerate_content target "
                                         "and commit it)");
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

// Every JSON file of the content is in the content writer's form, so a diff shows what changed
// and not how it was laid out.
void CheckWritersForm(Findings& found) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(Content::Root(), ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string text = ReadText(file);
        // Caught file by file, so one broken file does not keep the rest from being checked.
        try {
            if (engine::WriteContentText(engine::Json::parse(text)) != text)
                found.Add(file, "not in the content writer's form (contentfmt FILE rewrites it)");
        } catch (const std::exception& e) {
            found.Add(file, std::string("not valid JSON: ") + e.what());
        }
    }
}

}  // namespace

int RunCheckContent(int argc, char** argv) {
    if (argc > 1) {
        const std::string arg = argv[1];
        std::ostream& out = arg == "--help" || arg == "-h" ? std::cout : std::cerr;
        out << "usage: dirtbike check-content\n"
               "Checks every scene of the build list, prefab, asset, level description and ride\n"
               "of the content folder (DIRTBIKE_CONTENT, or the one beside the program), and that\n"
               "every generated file is what its generator makes today. Prints each error with\n"
               "its file. Exit status: 0 all hold, 1 errors found, 2 usage.\n";
        // The stream chosen above also tells a request for help from a mistake: help goes to
        // standard output and passes, any other argument goes to standard error and fails.
        return &out == &std::cout ? kExitPassed : kExitError;
    }
    engine::Debug::SetEcho(false);
    engine::Prefs::Use(engine::Store::OpenInMemory());  // scenes wake; no profile is touched
    // Errors recorded before this point would otherwise be counted as the first check's.
    engine::ContentErrors::Clear();
    Findings found;
    CheckScenes(found);
    CheckPrefabsAndAssets(found);
    CheckRides(found);
    CheckLevels(found);
    CheckGeneratedFiles(found);
    CheckWritersForm(found);
    for (const std::string& line : found.Lines()) std::cout << line << "\n";
    std::cout << "dirtbike check-content: " << Content::Root().string() << ": "
              << (found.Lines().empty() ? "all content holds"
                                        : std::to_string(found.Lines().size()) + " error(s)")
              << "\n";
    return found.Lines().empty() ? kExitPassed : kExitFailed;
}

}  // namespace dirtbike
