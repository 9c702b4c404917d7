#include "engine/store/Prefs.h"

#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

struct PrefsState {
    std::unique_ptr<Store> owned;
    Store* current = nullptr;
    // Set while the owned in-memory store stands in for a profile that could not be opened: why.
    std::string unopened;
    // That stand-in was asked to save something.
    bool unopenedSave = false;

    Store& Get() {
        if (!current) {
            owned = Store::OpenInMemory();
            current = owned.get();
        }
        return *current;
    }
};

// Destroyed at exit after everything constructed later: the owned store flushes then, as a
// clean quit should. The debug log it may write to is never destroyed.
PrefsState& State() {
    static PrefsState state;
    return state;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return State().Get().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    State().Get().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return State().Get().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    State().Get().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return State().Get().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    State().Get().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return State().Get().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    State().Get().DeleteKey(key);
}
void Prefs::DeleteAll() {
    State().Get().DeleteAll();
}
bool Prefs::Save() {
    PrefsState& s = State();
    bool pending = s.Get().HasPendingWrites();
    bool flushed = s.Get().Flush();
    if (s.unopened.empty() || s.current != s.owned.get()) return flushed;
    s.unopenedSave = s.unopenedSave || pending;
    return !s.unopenedSave;
}
const std::string& Prefs::SaveProblem() {
    PrefsState& s = State();
    if (!s.unopened.empty() && s.current == s.owned.get() && s.unopenedSave) return s.unopened;
    return s.Get().SaveError();
}
std::vector<PrefEntry> Prefs::AllKeys() {
    return State().Get().AllKeys();
}
Store& Prefs::Current() {
    return State().Get();
}

Prefs::OpenReport Prefs::OpenDefault() {
    // Closed first: reopening the profile in this process is not another instance.
    Reset();
    OpenReport report;
    report.path = Paths::DataDir() / "profile.db";
    if (!Paths::EnsureDataDir()) {
        report.error = "cannot use the data directory " + Paths::DataDir().string();
        Debug::LogError("Prefs: {}; progress is kept in memory only for this run", report.error);
        State().unopened = report.error;
        return report;
    }
    Store::OpenResult result = Store::Open(report.path);
    report.error = result.error;
    report.movedAside = result.movedAside;
    report.inUse = result.inUse;
    if (result.inUse) return report;  // the caller says so and decides
    if (!result.store) {
        State().unopened = "cannot open " + report.path.string() + ": " + result.error;
        if (result.movedAside.empty())
            Debug::LogError(
                "Prefs: cannot open {}: {}; it is left as it is and progress is kept "
                "in memory only for this run",
                report.path.string(), result.error);
        else
            Debug::LogError("Prefs: progress is kept in memory only for this run");
        return report;
    }
    report.usingFile = true;
    Use(std::move(result.store));
    return report;
}

void Prefs::Use(Store* store) {
    PrefsState& s = State();
    if (store && store == s.owned.get()) {
        s.current = store;
        return;
    }
    s.owned.reset();  // flushes in its destructor
    s.current = store;
    s.unopened.clear();
    s.unopenedSave = false;
}

void Prefs::Use(std::unique_ptr<Store> store) {
    PrefsState& s = State();
    s.owned = std::move(store);
    s.current = s.owned.get();
    s.unopened.clear();
    s.unopenedSave = false;
}

void Prefs::Reset() {
    Use(static_cast<Store*>(nullptr));
}

}  // namespace engine
