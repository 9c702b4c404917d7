// The record of a run as it goes (errors, expectations, one diagnostics line for each of them)
// and, once it ends, the JSON report, the exit status and the one-line summary made from that
// record and from the world as the run left it.
//
// The report lists: scenario, seed, frames, gameTime, realTime, activeScene, poses (where every
// object stands at the end, as engine::PoseDigest writes it: two runs that agree on it agree on
// every transform), store (every key), events (the analytics layer's), log (the temporary data
// directory shown as "<data-dir>"), expectations, errors, exitStatus, and "unsaved" when the run
// ended with progress it could not save, and "drawing" when a window run had --stats: the frames
// drawn, their mean wall time ("msPerFrame") and the most draw calls and triangles one frame took
// ("mostDrawCalls", "mostTriangles"). Exit status: 2 with any error, else 1 with any failed
// expectation or unsaved progress, else 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/dirtbike/Evaluate.h"
#include "apps/dirtbike/Runner.h"
#include "apps/dirtbike/ScenarioHooks.h"
#include "apps/dirtbike/Script.h"
#include "engine/core/World.h"

namespace dirtbike {

// What the run knows when it ends, beyond what it recorded.
struct RunEnd {
    uint64_t seed = 0;
    long long frames = 0;
    // Null when the run stopped before its world was made: the report then lists no state.
    const engine::World* world = nullptr;
    const AnalyticsSource* analytics = nullptr;
    // The run's temporary data directory, if it made one.
    std::optional<std::filesystem::path> tempDataDir;
    bool windowed = false;
    // What drawing cost (--stats in a window), else null.
    Json drawing;
};

class Report {
  public:
    // `scenario`: the script's name as messages show it; empty for the game run without one.
    explicit Report(std::string scenario);

    // A script, content or run error. Messages echo what a script or file holds, so a very long
    // one comes back as a readable cut. `line` 0: not tied to a line.
    void Error(int line, const std::string& text);
    // The outcome of an expectation (or a wait) at `frame`.
    void Expectation(const Command& c, const Outcome& o, long long frame);
    bool hasErrors() const { return !errors_.empty(); }
    // The run ends with progress the profile on disk does not hold: why it could not be saved.
    void Unsaved(const std::string& why);

    RunResult Finish(const RunEnd& end) const;

  private:
    void Diagnose(int line, const std::string& text);
    std::string Summary(const RunEnd& end, int exitCode) const;

    std::string scenario_;
    size_t failed_ = 0;
    Json expectations_ = Json::array();
    Json errors_ = Json::array();
    std::string unsaved_;
    std::string diagnostics_;
};

}  // namespace dirtbike
