#include "sdk/analytics/AnalyticsLog.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "sdk/analytics/EventLogFile.h"

namespace sdk {
namespace {

struct State {
    std::vector<AnalyticsEvent> events;
    std::optional<std::filesystem::path> file;  // set by SetFile
    EventLogFile out;
    bool fileEnabled = true;
    bool openFailed = false;  // reported once; no retry per event
    std::string line;         // reused, so an event costs no allocation once warm
};
State& state() {
    static State s;
    return s;
}

void AppendString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<int>(c));
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void AppendJson(std::string& out, const AnalyticsEvent& e) {
    out += "{\"frame\":";
    fmt::format_int frame(e.frame);
    out.append(frame.data(), frame.size());
    out += ",\"kind\":";
    AppendString(out, e.kind);
    out += ",\"name\":";
    AppendString(out, e.name);
    out += ",\"params\":{";
    bool first = true;
    for (const EventParam& p : e.params) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, p.key);
        out.push_back(':');
        if (auto* i = std::get_if<int64_t>(&p.value)) {
            fmt::format_int v(*i);
            out.append(v.data(), v.size());
        } else if (auto* d = std::get_if<double>(&p.value)) {
            if (std::isfinite(*d)) {
                fmt::format_to(std::back_inserter(out), "{}", *d);
            } else {
                out += "null";  // JSON has no infinities
            }
        } else {
            AppendString(out, std::get<std::string>(p.value));
        }
    }
    out += "}}";
}

void WriteToFile(const AnalyticsEvent& e) {
    State& s = state();
    if (!s.fileEnabled || s.openFailed) return;
    if (!s.out.isOpen()) {
        std::filesystem::path path;
        if (s.file) {
            path = *s.file;
        } else {
            auto dir = engine::Paths::EnsureDataDir();
            if (!dir) {
                s.openFailed = true;
                return;  // EnsureDataDir has said why
            }
            path = *dir / "events.jsonl";
        }
        std::string error;
        if (!s.out.Open(path, EventLogFile::Mode::Mapped, error)) {
            s.openFailed = true;
            engine::Debug::LogError("Analytics: {}; events are kept in memory only", error);
            return;
        }
    }
    s.line.clear();
    AppendJson(s.line, e);
    s.line.push_back('\n');
    if (!s.out.Append(s.line)) {
        engine::Debug::LogError("Analytics: {}; events are kept in memory only",
                                s.out.lastError());
        s.out.Close();
        s.openFailed = true;
    }
}

}  // namespace

std::string AnalyticsEvent::ToJson() const {
    std::string out;
    AppendJson(out, *this);
    return out;
}

engine::Json AnalyticsEvent::Fields() const {
    engine::Json out = {{"kind", kind}, {"params", engine::Json::object()}};
    for (const EventParam& p : params)
        std::visit([&](const auto& v) { out["params"][p.key] = v; }, p.value);
    return out;
}

void AnalyticsLog::Append(std::string_view kind, std::string_view name,
                          std::vector<EventParam> params) {
    State& s = state();
    AnalyticsEvent& e = s.events.emplace_back();
    e.frame = engine::Time::frameCount;
    e.kind = kind;
    e.name = name;
    e.params = std::move(params);
    WriteToFile(e);
}

const std::vector<AnalyticsEvent>& AnalyticsLog::Events() { return state().events; }

size_t AnalyticsLog::Count(std::string_view name) {
    size_t n = 0;
    for (const auto& e : state().events) n += e.name == name ? 1 : 0;
    return n;
}

size_t AnalyticsLog::Count(std::string_view kind, std::string_view name) {
    size_t n = 0;
    for (const auto& e : state().events) n += e.kind == kind && e.name == name ? 1 : 0;
    return n;
}

void AnalyticsLog::SetFile(const std::filesystem::path& path) {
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
    state().openFailed = false;
}

void AnalyticsLog::SetFileEnabled(bool enabled) {
    if (!enabled) Close();
    state().fileEnabled = enabled;
}

void AnalyticsLog::Reset() {
    Close();
    state().events.clear();
}

std::vector<AnalyticsEvent> AnalyticsLog::ReadFile(const std::filesystem::path& path,
                                                   size_t* bad) {
    std::vector<AnalyticsEvent> out;
    if (bad) *bad = 0;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no line end: cut short, or the zero bytes of a reserve
        if (line.empty()) continue;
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
                if (v.is_number_integer()) {
                    p.value = v.get<int64_t>();
                } else if (v.is_number()) {
                    p.value = v.get<double>();
                } else if (v.is_string()) {
                    p.value = v.get<std::string>();
                } else {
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
