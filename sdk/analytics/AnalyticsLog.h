// What both analytics SDKs record: every event of the run, kept in memory for the scenario report
// and tests, and appended to the profile's event log <data dir>/events.jsonl, one JSON object a
// line, in the operating system's hands as soon as it is logged:
//
//   {"frame":42,"kind":"design","name":"Garage:Bike:UnlockClk:3","params":{}}
//
// Kinds: "design" (params: "value" when given), "progression" (name: the progression names
// joined by ":"; params: "status", and "score" when given), "app" (params: the event's own),
// "screen" (the app-event SDK's current screen; params: "screenClass" when given).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/TypeDecl.h"

namespace sdk {

struct EventParam {
    std::string key;
    std::variant<int64_t, double, std::string> value;
};

struct AnalyticsEvent {
    int frame = 0;
    std::string kind;
    std::string name;
    std::vector<EventParam> params;

    // The event's line in the log, without the line end.
    std::string ToJson() const;
    // {"kind": ..., "params": {...}}: what the scenario report keeps beside name and frame.
    engine::Json Fields() const;
};

class AnalyticsLog {
  public:
    // Records one event at the current frame.
    static void Append(std::string_view kind, std::string_view name,
                       std::vector<EventParam> params = {});

    // Every event recorded this run and still kept (see SetKept), oldest first.
    static const std::vector<AnalyticsEvent>& Events();
    static size_t Count(std::string_view name);
    static size_t Count(std::string_view kind, std::string_view name);

    // The log file: <data dir>/events.jsonl unless set. It is opened on the first event; one
    // that cannot be opened is reported once and events are still kept in memory.
    static void SetFile(const std::filesystem::path& path);
    static std::filesystem::path FilePath();
    // Closes the file (trimming its reserve); the next event opens it again.
    static void Close();
    // Whether events go to the file at all (tools and benchmarks may keep them in memory only).
    static void SetFileEnabled(bool enabled);

    // Keeps only the newest `events` in memory (at least one; all unless set). A scenario's report
    // and the tests see every event; a player's session keeps its last few, so its memory stays
    // flat however long it plays (the file has every one). Between `events` and twice as many
    // are held, older ones forgotten in halves.
    static void SetKept(size_t events);

    // Forgets the events in memory and closes the file; the file keeps what it has.
    static void Reset();

    // Reads a log back (for tests and tools): whole lines only, zero bytes of an open log's
    // reserve skipped. Lines that do not parse are counted in `bad` when given.
    static std::vector<AnalyticsEvent> ReadFile(const std::filesystem::path& path,
                                                size_t* bad = nullptr);
};

}  // namespace sdk
