/*
 * Takes log lines at three levels and sends each to a bounded in-memory queue, to a file when one
 * is open and to stderr when echo is on. The level functions only choose a level; Write does the
 * work for them. All state sits in one process-wide object behind a mutex, which Write takes twice
 * because it lets go of it to ask for the frame number. That mutex is not recursive, so code
 * holding it must not log.
 */
#include "engine/platform/Debug.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct DebugState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    size_t dropped = 0;
    // Stays within 1 to kMaxEntries, because SetKept clamps what it is given.
    size_t kept = Debug::kMaxEntries;
    bool echo = true;
    int frame = 0;
    std::function<int()> frameSource;
    std::FILE* file = nullptr;
    std::filesystem::path filePath;
};

// Never destroyed: objects torn down at exit (stores flushing, say) may still log.
DebugState& State() {
    static DebugState* state = new DebugState;
    return *state;
}

// Only text is lowered, and only A to Z, so prefix must already be lower case: "<COLOR=" matches
// "<color=", but an upper-case prefix would never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Length of the mark-up tag that starts text (text[0] == '<'), or 0 when it is not one.
size_t TagLength(std::string_view text) {
    static constexpr std::string_view kPlain[] = {"</color>", "<b>",  "</b>",
                                                  "<i>",      "</i>", "</size>"};
    for (std::string_view tag : kPlain) {
        if (StartsWithNoCase(text, tag)) return tag.size();
    }
    // Tags with a value: <color=red>, <color=#ff0000aa>, <size=20>. The value may not be empty
    // and may not run into another '<' or past the end of the line.
    static constexpr std::string_view kValued[] = {"<color=", "<size="};
    for (std::string_view tag : kValued) {
        if (!StartsWithNoCase(text, tag)) continue;
        for (size_t i = tag.size(); i < text.size(); ++i) {
            char c = text[i];
            // The length includes the closing bracket: in "<size=20>" the value starts at 6 and
            // '>' is at 8, so 9 is returned. In "<size=>" the '>' is at 6 itself, the value is
            // empty, and 0 leaves it as text.
            if (c == '>') return i > tag.size() ? i + 1 : 0;
            if (c == '<' || c == '\n') return 0;
        }
        return 0;
    }
    return 0;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // When no tag starts here only the '<' is copied and the scan goes on at the next
            // character, so "<<b>x" becomes "<x".
            size_t n = TagLength(text.substr(i));
            if (n > 0) {
                i += n;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    DebugState& s = State();
    std::function<int()> source;
    {
        std::lock_guard lock(s.mutex);
        // Copied under the lock, so the call below works on its own copy even if SetFrameSource
        // replaces the function meanwhile.
        source = s.frameSource;
    }
    // The source is called outside the lock: it may be engine code that logs itself.
    int frame = source ? source() : 0;

    std::lock_guard lock(s.mutex);
    // The stored number is shared state, so it is read only now that the lock is held again.
    if (!source) frame = s.frame;
    // Makes room before the push, hence >= here: with kept at 3 and 3 entries held, one goes and
    // the new one brings the count back to 3.
    while (!s.entries.empty() && s.entries.size() >= s.kept) {
        s.entries.pop_front();
        ++s.dropped;
    }
    s.entries.push_back(LogEntry{level, std::string(text), frame});

    // An empty prefix marks an Info line, which is printed without a level name; a warning in
    // frame 12 reaches the file as "[12] warning: text".
    std::string_view prefix = level == LogLevel::Info ? "" : LogLevelName(level);
    if (s.file) {
        if (prefix.empty()) {
            fmt::print(s.file, "[{}] {}\n", frame, text);
        } else {
            fmt::print(s.file, "[{}] {}: {}\n", frame, prefix, text);
        }
        std::fflush(s.file);
    }
    if (s.echo) {
        std::string plain = StripMarkup(text);
        if (prefix.empty()) {
            fmt::print(stderr, "{}\n", plain);
        } else {
            fmt::print(stderr, "{}: {}\n", prefix, plain);
        }
    }
}

std::vector<LogEntry> Debug::Entries() {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

size_t Debug::Count() {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

size_t Debug::Dropped() {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    return s.dropped;
}

void Debug::SetKept(size_t entries) {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    // Asking for 0 keeps 1 entry. The loop uses > since nothing is about to be added: going from 5
    // entries to 3 drops 2, and both count as dropped.
    s.kept = std::clamp<size_t>(entries, 1, kMaxEntries);
    while (s.entries.size() > s.kept) {
        s.entries.pop_front();
        ++s.dropped;
    }
}

void Debug::Clear() {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    // The dropped count starts again with the empty list, while the cap, log file and frame
    // settings stay.
    s.dropped = 0;
}

bool Debug::Contains(std::string_view needle) {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogEntry& e : s.entries) {
        if (e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void Debug::SetLogFile(const std::filesystem::path& path) {
    DebugState& s = State();
    // Carries the failure out of the locked block, as LogError takes the same mutex and would
    // deadlock inside it.
    std::string failed;
    {
        std::lock_guard lock(s.mutex);
        if (s.file) {
            std::fclose(s.file);
            s.file = nullptr;
        }
        s.filePath = path;
        // The previous file is closed by now, so an empty path simply ends file logging.
        if (path.empty()) return;
        s.file = std::fopen(path.c_str(), "a");
        if (!s.file) failed = path.string();
    }
    // The file pointer is null here, so this error reaches memory and stderr but no file.
    if (!failed.empty()) LogError("Debug: cannot open log file {}", failed);
}

void Debug::SetEcho(bool echo) {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

bool Debug::Echo() {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

void Debug::SetFrame(int frame) {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    s.frame = frame;
}

void Debug::SetFrameSource(std::function<int()> source) {
    DebugState& s = State();
    std::lock_guard lock(s.mutex);
    s.frameSource = std::move(source);
}

}  // namespace engine
