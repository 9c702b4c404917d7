#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning", "error": the names the scenario report uses.
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;  // as logged, mark-up included
    int frame = 0;
};

// Removes the rich-text tags the game writes into its log lines (<color=..>, </color>, <b>, </b>,
// <i>, </i>, <size=..>, </size>). Anything else that looks like a tag is text and stays.
std::string StripMarkup(std::string_view text);

// The engine's debug log. Every line is kept in memory (for the scenario report and tests),
// appended to the log file when one is set (mark-up kept, one flushed line per entry, so a crash
// keeps the tail) and echoed to stderr without mark-up.
class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Formatted variants: Debug::Log("loaded {} in {} ms", name, ms).
    template <typename A, typename... Args>
    static void Log(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
    template <typename A, typename... Args>
    static void LogWarning(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
    template <typename A, typename... Args>
    static void LogError(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }

    // A copy, so a caller may keep it while logging goes on.
    static std::vector<LogEntry> Entries();
    static size_t Count();
    // Entries dropped from the front once the in-memory list reached its cap.
    static size_t Dropped();
    static void Clear();
    // True when some kept entry's text contains `needle` (mark-up included).
    static bool Contains(std::string_view needle);

    // Empty path: no log file. Lines are appended; a file that cannot be opened is reported once.
    static void SetLogFile(const std::filesystem::path& path);
    static void SetEcho(bool echo);
    static bool Echo();

    // The frame number stamped on each entry: the source's value when one is set, else the
    // number given to SetFrame.
    static void SetFrame(int frame);
    static void SetFrameSource(std::function<int()> source);

    // The in-memory list keeps at most this many entries (oldest dropped first), so a long
    // desktop session does not grow without bound.
    static constexpr size_t kMaxEntries = 100000;
    // Keeps at most `entries` (1 to kMaxEntries; kMaxEntries unless set), dropping the oldest at
    // once. A scenario's report lists the whole log; a player's session needs only its last lines
    // in memory (the log file, when set, has every one), so its memory stays flat however long
    // it plays.
    static void SetKept(size_t entries);
};

}  // namespace engine
