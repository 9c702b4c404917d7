/*
 * Records analytics events in compact process-wide buffers and writes each one to a JSON-lines
 * file as it is logged. Append stores the record first and then writes its line from the same
 * data, so a file that fails leaves the copy in memory intact. The file is opened by the first
 * event that needs it, and a failure stops further tries until Close clears it. Reading is lazy:
 * Events turns compact records into full values on demand, and Trim drops old records and rebases
 * the offsets of those left. ReadFile goes the other way, from lines back to events, without
 * touching the shared state.
 */
#include "sdk/analytics/AnalyticsLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Text.h"
#include "sdk/analytics/EventLogFile.h"

namespace sdk {
namespace {

// Events are kept compactly while the game runs (names in one arena, parameters only where an
// event has some) and turned into AnalyticsEvent values when asked for, so logging an event
// costs a few copies and no allocation once the buffers are warm.
struct Record {
    int frame;
    uint32_t kind;  // index into State::kinds
    uint32_t nameOffset;
    uint32_t nameSize;
    int32_t params;  // index into State::params, -1 for none
};

// The one state behind the static functions below. None of them takes a lock, so calls must not
// overlap between threads.
struct State {
    std::vector<Record> records;
    // Name bytes lie end to end in record order, with no separators; Trim relies on that order to
    // cut old names off the front in one go.
    std::string names;
    std::vector<std::string> kinds;
    // One entry for each record that has parameters, in record order, so the indices held by
    // records only rise.
    std::vector<std::vector<EventParam>> params;
    std::vector<AnalyticsEvent> view;  // Events(): the first view.size() records, built on demand

    std::optional<std::filesystem::path> file;  // set by SetFile
    EventLogFile out;
    bool fileEnabled = true;
    bool openFailed = false;                           // reported once; no retry per event
    size_t kept = std::numeric_limits<size_t>::max();  // events kept in memory
    std::string line;  // reused: grows to the longest line and stays
};
State& state() {
    // Built on first use and destroyed at exit, when the destructor of `out` closes the log file.
    static State s;
    return s;
}

// Returns the index of `kind`, adding it when new. The linear search suits a handful of kinds.
// Entries are not removed, even by Trim or Reset, so an index stored in a record stays valid.
uint32_t KindIndex(State& s, std::string_view kind) {
    for (size_t i = 0; i < s.kinds.size(); ++i)
        if (s.kinds[i] == kind) return static_cast<uint32_t>(i);
    s.kinds.emplace_back(kind);
    return static_cast<uint32_t>(s.kinds.size() - 1);
}

// Writes JSON into a buffer sized beforehand for the worst case, with a plain cursor.
char* Literal(char* p, std::string_view text) {
    // No bounds check: the room was reserved by WorstCase, so text added to the format must be
    // counted there too.
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

char* String(char* p, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    *p++ = '"';
    for (size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            // Well-formed characters go as they are; a byte that is not UTF-8 becomes U+FFFD, so
            // every line stays JSON.
            size_t n = engine::Utf8CharLength(s, i);
            if (n == 0) {
                // One bad byte becomes six characters, which is still within the six per byte that
                // WorstCase allows.
                p = Literal(p, "\\ufffd");
                continue;
            }
            p = Literal(p, s.substr(i, n));
            // The loop's own ++i steps over the last byte: a three-byte character adds 2 here and
            // 1 there.
            i += n - 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            *p++ = ch;
            continue;
        }
        *p++ = '\\';
        switch (c) {
            case '"':
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default:
                p = Literal(p, "u00");
                *p++ = hex[c >> 4];
                *p++ = hex[c & 15];
        }
    }
    *p++ = '"';
    return p;
}

// An upper bound on the line's length. The fixed text, the quotes around kind and name and the
// longest frame number come to 53 characters, within the 64.
size_t WorstCase(std::string_view kind, std::string_view name,
                 const std::vector<EventParam>* params) {
    // Every character may become \u00XX; numbers take at most 32.
    size_t n = 64 + 6 * (kind.size() + name.size());
    if (params)
        for (const EventParam& p : *params) {
            // Beside the key's characters, a parameter needs two quotes, a colon, a comma and
            // either a number of up to 32 or two more quotes: at most 36 of the 40.
            n += 6 * p.key.size() + 40;
            if (auto* str = std::get_if<std::string>(&p.value)) n += 6 * str->size();
        }
    return n;
}

// Appends the event's line (without line end) to `out`.
void AppendJson(std::string& out, int frame, std::string_view kind, std::string_view name,
                const std::vector<EventParam>* params) {
    size_t at = out.size();
    // The only growth: `p` points into this buffer, so `out` must not be resized again until the
    // line is complete.
    out.resize(at + WorstCase(kind, name, params));
    char* p = out.data() + at;
    p = Literal(p, "{\"frame\":");
    fmt::format_int f(frame);
    p = Literal(p, {f.data(), f.size()});
    p = Literal(p, ",\"kind\":");
    p = String(p, kind);
    p = Literal(p, ",\"name\":");
    p = String(p, name);
    p = Literal(p, ",\"params\":{");
    if (params) {
        bool first = true;
        for (const EventParam& param : *params) {
            if (!first) *p++ = ',';
            first = false;
            p = String(p, param.key);
            *p++ = ':';
            if (auto* i = std::get_if<int64_t>(&param.value)) {
                fmt::format_int v(*i);
                p = Literal(p, {v.data(), v.size()});
            } else if (auto* d = std::get_if<double>(&param.value)) {
                // JSON has no infinities or NaN.
                p = std::isfinite(*d) ? fmt::format_to(p, "{}", *d) : Literal(p, "null");
            } else {
                p = String(p, std::get<std::string>(param.value));
            }
        }
    }
    p = Literal(p, "}}");
    // Cuts the unused part of the estimate; the capacity stays for the next line.
    out.resize(static_cast<size_t>(p - out.data()));
}

// True when the file is ready for a line. Called for each event, it opens the file on the first
// and then returns early.
bool EnsureOpen(State& s) {
    if (!s.fileEnabled || s.openFailed) return false;
    if (s.out.isOpen()) return true;
    std::filesystem::path path;
    if (s.file) {
        path = *s.file;
    } else {
        auto dir = engine::Paths::EnsureDataDir();
        if (!dir) {
            s.openFailed = true;
            return false;  // EnsureDataDir has said why
        }
        path = *dir / "events.jsonl";
    }
    std::string error;
    if (!s.out.Open(path, EventLogFile::Mode::Mapped, error)) {
        s.openFailed = true;
        engine::Debug::LogError("Analytics: {}; events are kept in memory only", error);
        return false;
    }
    return true;
}

void WriteToFile(State& s, int frame, std::string_view kind, std::string_view name,
                 const std::vector<EventParam>* params) {
    if (!EnsureOpen(s)) return;
    s.line.clear();
    AppendJson(s.line, frame, kind, name, params);
    s.line.push_back('\n');
    // The event is already in memory by now, so a failed write loses only its line. The flag set
    // below keeps later events from reopening the file.
    if (!s.out.Append(s.line)) {
        engine::Debug::LogError("Analytics: {}; events are kept in memory only", s.out.lastError());
        s.out.Close();
        s.openFailed = true;
    }
}

// The view points into the arena and is good only until names are added or trimmed.
std::string_view NameOf(const State& s, const Record& r) {
    return std::string_view(s.names).substr(r.nameOffset, r.nameSize);
}

}  // namespace

std::string AnalyticsEvent::ToJson() const {
    std::string out;
    AppendJson(out, frame, kind, name, params.empty() ? nullptr : &params);
    return out;
}

engine::Json AnalyticsEvent::Fields() const {
    engine::Json out = {{"kind", kind}, {"params", engine::Json::object()}};
    for (const EventParam& p : params)
        std::visit([&](const auto& v) { out["params"][p.key] = v; }, p.value);
    return out;
}

namespace {
// Forgets all but the newest `s.kept` events, moving what stays to the front of the buffers it
// already has (nothing is allocated).
void Trim(State& s) {
    // Also keeps `drop` a valid index below; that needs `kept` to be at least 1, which SetKept
    // ensures.
    if (s.records.size() <= s.kept) return;
    const size_t drop = s.records.size() - s.kept;
    // With four names of 4 bytes and `kept` at 2, `drop` is 2 and the cut falls at byte 8; the
    // offsets 8 and 12 then become 0 and 4.
    const uint32_t namesFrom = s.records[drop].nameOffset;
    // Stands when no record that stays has parameters: then every entry goes. Otherwise the first
    // one found marks the cut.
    size_t paramsFrom = s.params.size();
    for (size_t i = drop; i < s.records.size(); ++i)
        if (s.records[i].params >= 0) {
            paramsFrom = static_cast<size_t>(s.records[i].params);
            break;
        }
    s.names.erase(0, namesFrom);
    s.params.erase(s.params.begin(), s.params.begin() + static_cast<std::ptrdiff_t>(paramsFrom));
    s.records.erase(s.records.begin(), s.records.begin() + static_cast<std::ptrdiff_t>(drop));
    for (Record& r : s.records) {
        r.nameOffset -= namesFrom;
        if (r.params >= 0) r.params -= static_cast<int32_t>(paramsFrom);
    }
    // View entries match records by position, so after a shift the view has to be rebuilt from the
    // start.
    s.view.clear();
}
}  // namespace

// With SetKept(100), the 200th record triggers a trim back to 100, and the next comes 100 events
// later. With the default limit nothing is trimmed.
void AnalyticsLog::Append(std::string_view kind, std::string_view name,
                          std::vector<EventParam> params) {
    State& s = state();
    // The name's offset is the arena's size before the name is appended, so this must come before
    // the append.
    Record r{engine::Time::frameCount, KindIndex(s, kind), static_cast<uint32_t>(s.names.size()),
             static_cast<uint32_t>(name.size()), -1};
    s.names.append(name);
    if (!params.empty()) {
        r.params = static_cast<int32_t>(s.params.size());
        s.params.push_back(std::move(params));
    }
    s.records.push_back(r);
    // `params` may have been moved from by now, so the line is written from the stored copy.
    WriteToFile(s, r.frame, kind, name, r.params < 0 ? nullptr : &s.params[r.params]);
    // Trimmed in halves, so a trim's moves are paid for by as many events as it keeps.
    if (s.kept <= s.records.size() / 2) Trim(s);
}

void AnalyticsLog::SetKept(size_t events) {
    State& s = state();
    s.kept = std::max<size_t>(events, 1);
    // Applies the new limit at once, without waiting for twice as many events to build up.
    Trim(s);
}

// The result is the shared view itself: a later Append, Reset or Events call may empty it or move
// its elements, so copy what must last.
const std::vector<AnalyticsEvent>& AnalyticsLog::Events() {
    State& s = state();
    // Resumes where the last call stopped: with 3 entries built and 5 records, only records 3 and
    // 4 are converted.
    for (size_t i = s.view.size(); i < s.records.size(); ++i) {
        const Record& r = s.records[i];
        AnalyticsEvent& e = s.view.emplace_back();
        e.frame = r.frame;
        e.kind = s.kinds[r.kind];
        e.name = NameOf(s, r);
        if (r.params >= 0) e.params = s.params[r.params];
    }
    return s.view;
}

// Searches the compact records, so it builds no view; trimmed events are not counted.
size_t AnalyticsLog::Count(std::string_view name) {
    const State& s = state();
    size_t n = 0;
    for (const Record& r : s.records) n += NameOf(s, r) == name ? 1 : 0;
    return n;
}

size_t AnalyticsLog::Count(std::string_view kind, std::string_view name) {
    const State& s = state();
    size_t n = 0;
    for (const Record& r : s.records) n += s.kinds[r.kind] == kind && NameOf(s, r) == name ? 1 : 0;
    return n;
}

void AnalyticsLog::SetFile(const std::filesystem::path& path) {
    // Closing first also clears an earlier failure, so the next event tries the new path.
    Close();
    if (path.empty()) {
        state().file.reset();
    } else {
        state().file = path;
    }
}

std::filesystem::path AnalyticsLog::FilePath() {
    return state().file ? *state().file : engine::Paths::DataDir() / "events.jsonl";
}

void AnalyticsLog::Close() {
    state().out.Close();
    // Gives the next event a fresh try after a failure. WriteToFile closes `out` directly instead,
    // to keep its failure flag set.
    state().openFailed = false;
}

// Switching on opens nothing by itself; the next event does. Events logged while off are not
// written later.
void AnalyticsLog::SetFileEnabled(bool enabled) {
    if (!enabled) Close();
    state().fileEnabled = enabled;
}

// The kinds, the limit set by SetKept, the chosen path and the file switch all survive.
void AnalyticsLog::Reset() {
    Close();
    State& s = state();
    s.records.clear();
    s.names.clear();
    s.params.clear();
    s.view.clear();
}

// A file that cannot be opened gives an empty list with `bad` at 0.
std::vector<AnalyticsEvent> AnalyticsLog::ReadFile(const std::filesystem::path& path, size_t* bad) {
    std::vector<AnalyticsEvent> out;
    if (bad) *bad = 0;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no line end: cut short, or the zero bytes of a reserve
        if (line.empty()) continue;
        // The `false` turns parse exceptions off, so a broken line comes back discarded and is
        // counted. The ordered type keeps parameters in the order they were logged.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            if (bad) ++*bad;
            continue;
        }
        AnalyticsEvent e;
        e.frame = j.value("frame", 0);
        e.kind = j.value("kind", "");
        e.name = j["name"].get<std::string>();
        if (j.contains("params") && j["params"].is_object()) {
            for (auto& [k, v] : j["params"].items()) {
                EventParam p{k, std::string{}};
                // Must be tested before is_number, which is true for integers as well.
                if (v.is_number_integer()) {
                    p.value = v.get<int64_t>();
                } else if (v.is_number()) {
                    p.value = v.get<double>();
                } else if (v.is_string()) {
                    p.value = v.get<std::string>();
                } else {
                    // Anything else is kept as its JSON text, so a NaN, logged as null, comes back
                    // as the string "null".
                    p.value = v.dump();
                }
                e.params.push_back(std::move(p));
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace sdk
