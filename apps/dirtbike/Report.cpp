/*
 * Entries pile up as JSON while the run goes, and Finish joins them with the state it reads from
 * the world into one RunResult. Error, Unsaved and a failed Expectation also pass a line to
 * Diagnose, so the diagnostics keep the order in which things went wrong. Clock, store and log are
 * read from the engine's global state rather than from RunEnd, so Finish has to run before the
 * run's teardown resets them. Finish changes nothing in the report itself.
 */
#include "apps/dirtbike/Report.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/PoseDigest.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Text.h"
#include "engine/store/Prefs.h"

namespace dirtbike {
namespace {

// Six decimals. A tiny negative such as -0.0000002 rounds to -0.0, which compares equal to 0 and
// so leaves as plain 0.0.
double Round6(double v) {
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// Text that is not UTF-8 (a name read from a file, a log line) comes out with U+FFFD in its
// place rather than stopping the report.
std::string Dump(const Json& v, int indent = -1) {
    return v.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string ShortDump(const Json& v) {
    return engine::ShortenText(Dump(v), 200);
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. An empty `from` would match at every position and the loop would not end, hence
// the early return.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

Json StoreJson() {
    Json store = Json::object();
    for (const engine::PrefEntry& p : engine::Prefs::AllKeys())
        store[p.key] = StoredValueJson(p.value);
    return store;
}

Json EventsJson(const AnalyticsSource& analytics) {
    Json events = Json::array();
    for (const AnalyticsEvent& ev : RunEvents(analytics)) {
        Json x = Json::object();
        x["frame"] = ev.frame;
        x["name"] = ev.name;
        if (!ev.fields.is_null()) x["fields"] = ev.fields;
        events.push_back(std::move(x));
    }
    return events;
}

// The log, with the run's temporary data directory (`maskFrom`) shown as "<data-dir>" so that
// reports stay byte-identical from run to run.
Json LogJson(const std::string& maskFrom) {
    Json log = Json::array();
    for (const engine::LogEntry& l : engine::Debug::Entries()) {
        Json x = Json::object();
        x["level"] = std::string(engine::LogLevelName(l.level));
        // Masked in a copy; the log's own entry keeps the real path.
        std::string text = l.text;
        ReplaceAll(text, maskFrom, "<data-dir>");
        x["text"] = text;
        x["frame"] = l.frame;
        log.push_back(std::move(x));
    }
    return log;
}

}  // namespace

Report::Report(std::string scenario) : scenario_(std::move(scenario)) {}

void Report::Error(int line, const std::string& text) {
    std::string message = engine::ShortenWords(text);
    Json e = Json::object();
    // The key is there even without a line, as null, so readers of the report need not test for
    // it.
    e["line"] = line > 0 ? Json(line) : Json(nullptr);
    e["message"] = message;
    errors_.push_back(std::move(e));
    Diagnose(line, "error: " + message);
}

void Report::Unsaved(const std::string& why) {
    unsaved_ = engine::ShortenWords(why);
    Diagnose(0, "progress not saved: " + unsaved_);
}

void Report::Expectation(const Command& c, const Outcome& o, long long frame) {
    Json x = Json::object();
    x["line"] = c.line;
    x["text"] = c.source;
    x["actual"] = o.actual;
    x["passed"] = o.passed;
    x["frame"] = frame;
    // A note on an expectation that held is dropped; one on a failure goes both here and into the
    // diagnostics line.
    if (!o.passed && !o.note.empty()) x["note"] = o.note;
    expectations_.push_back(std::move(x));
    if (!o.passed) {
        ++failed_;
        // Only this line gets the shortened value; the report entry above holds it whole.
        Diagnose(c.line, "expectation failed: " + c.source + " (actual: " + ShortDump(o.actual) +
                             (o.note.empty() ? "" : "; " + o.note) + ")");
    }
}

void Report::Diagnose(int line, const std::string& text) {
    std::string where = scenario_.empty() ? "dirtbike" : scenario_;
    if (line > 0) where += ":" + std::to_string(line);
    diagnostics_ += where + ": " + text + "\n";
}

RunResult Report::Finish(const RunEnd& end) const {
    // Without a world the keys below stay in place with null, zero or empty values, so the report
    // keeps its shape.
    const engine::World* world = end.world;
    Json r = Json::object();
    r["scenario"] = scenario_.empty() ? Json(nullptr) : Json(scenario_);
    r["seed"] = end.seed;
    r["frames"] = end.frames;
    r["gameTime"] = world ? Round6(engine::Time::time) : 0.0;
    // Counted from frames at 60 a second, not from a clock: 90 frames give 1.5 however long they
    // took, and equal runs report equal times.
    r["realTime"] = Round6(static_cast<double>(end.frames) / 60.0);
    engine::Scene* active = world ? world->activeScene() : nullptr;
    r["activeScene"] = active ? Json(active->name()) : Json(nullptr);
    r["poses"] = world ? Json(engine::PoseDigest(*world)) : Json(nullptr);
    r["store"] = world ? StoreJson() : Json::object();
    r["events"] = world && end.analytics ? EventsJson(*end.analytics) : Json::array();
    r["log"] = world ? LogJson(end.tempDataDir ? end.tempDataDir->string() : std::string())
                     : Json::array();
    r["expectations"] = expectations_;
    r["errors"] = errors_;
    if (!unsaved_.empty()) r["unsaved"] = unsaved_;
    if (!end.drawing.is_null()) r["drawing"] = end.drawing;

    RunResult out;
    out.exitCode = !errors_.empty()                   ? kExitError
                   : failed_ > 0 || !unsaved_.empty() ? kExitFailed
                                                      : kExitPassed;
    // Has to be set before the dump, and the dump made before `r` is moved away, or the text and
    // `report` would differ.
    r["exitStatus"] = out.exitCode;
    out.reportText = Dump(r, 2) + "\n";
    out.report = std::move(r);
    out.diagnostics = diagnostics_;
    out.summary = Summary(end, out.exitCode);
    return out;
}

// failed_ rises only along with an entry in expectations_, so the subtraction cannot go below
// zero: 5 recorded with 2 failed reads "3 of 5 expectations held".
std::string Report::Summary(const RunEnd& end, int exitCode) const {
    size_t total = expectations_.size();
    std::string errorCount =
        fmt::format("{} error{}{}", errors_.size(), errors_.size() == 1 ? "" : "s",
                    unsaved_.empty() ? "" : ", progress not saved");
    // A window may supply its own frame lengths, so seconds worked out at 60 a second are given
    // for headless runs only.
    std::string frameCount =
        end.windowed ? fmt::format("{} frames", end.frames)
                     : fmt::format("{} frames ({:.3f} s)", end.frames, end.frames / 60.0);
    if (!scenario_.empty())
        return fmt::format("dirtbike: {}: {} of {} expectation{} held, {}, {} -> exit {}",
                           scenario_, total - failed_, total, total == 1 ? "" : "s", errorCount,
                           frameCount, exitCode);
    return fmt::format("dirtbike: {} game: {}, {} -> exit {}",
                       end.windowed ? "windowed" : "headless", frameCount, errorCount, exitCode);
}

}  // namespace dirtbike
