/*
 * Turns a run's recorded input into checked text lines and back, and hashes content folders and
 * end states so that runs can be compared. SaveRecording puts WriteRecording's text on disk.
 * ReadRecording hands a file's text to ParseRecording, whose Reader takes the header lines in a
 * fixed order, then the inputs, then the end line, and stops at the first fault. Writer and Reader
 * share the line layout, the check and the field order, so they must change together.
 */
#include "apps/dirtbike/InputRecording.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace dirtbike {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const char* const kMagic = "dirtbike-replay";
// Body refuses a kind that is not listed, so one added on the recording side must be added here
// too, or its files can be written but not read back.
const std::set<std::string> kKinds = {"cmd",     "key",         "axis",     "clear-axis", "button",
                                      "pointer", "release-all", "ui-press", "ad-skip",    "touch",
                                      "drive",   "layout",      "close"};

// Add continues from the state the last call left, so "ab" hashes like "a" then "b"; a caller who
// needs pieces told apart must put separators between them.
struct Fnv64 {
    uint64_t h = 1469598103934665603ull;
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    }
    std::string Hex() const { return fmt::format("{:016x}", h); }
};

// Zero padding keeps the check at exactly eight digits, which Next relies on when it measures a
// line's tail.
std::string LineCheck(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return fmt::format("{:08x}", h);
}

// Feeds in the relative path, a zero byte, the size, a colon and the bytes, so that text moved
// between name and content, or from one file to the next, changes what is hashed. A five-byte
// settings.json goes in as its name, the zero byte, "5:" and the five bytes.
void AddFile(Fnv64& hash, const fs::path& root, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string name = fs::relative(file, root).generic_string();
    hash.Add(name);
    hash.Add(std::string_view("\0", 1));
    std::string b = bytes.str();
    hash.Add(fmt::format("{}:", b.size()));
    hash.Add(b);
}

}  // namespace

std::string ContentHash(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* top : {"build.json", "settings.json"})
        if (fs::is_regular_file(root / top, ec)) files.push_back(root / top);
    for (const char* dir : {"scenes", "prefabs", "assets", "rides", "clips"}) {
        if (!fs::is_directory(root / dir, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir, ec))
            if (e.is_regular_file(ec) && e.path().extension() != ".md") files.push_back(e.path());
    }
    // Directory iteration has no fixed order; without the sort the same files could hash
    // differently on two machines.
    std::sort(files.begin(), files.end());
    Fnv64 hash;
    for (const fs::path& f : files) AddFile(hash, root, f);
    return hash.Hex();
}

std::string FinalStateHash(const Json& report) {
    // A key the report lacks counts as null. The dump keeps the order of array entries, so equal
    // states hash equally only if poses and store are listed in a stable order.
    Json state = {{"frames", report.value("frames", Json())},
                  {"activeScene", report.value("activeScene", Json())},
                  {"poses", report.value("poses", Json())},
                  {"store", report.value("store", Json())}};
    Fnv64 hash;
    hash.Add(state.dump());
    return hash.Hex();
}

void InputRecorder::Add(std::string kind, Json args) {
    recording_.events.push_back({frame_, std::move(kind), std::move(args)});
}

std::string WriteRecording(const InputRecording& r) {
    std::string out;
    // Build, content and source go in as they are and must hold no newline; the JSON parts escape
    // theirs when dumped.
    auto line = [&](const std::string& text) { out += text + " ~" + LineCheck(text) + "\n"; };
    line(fmt::format("{} {}", kMagic, kRecordingFormat));
    line("build " + r.build);
    line("content " + r.content);
    line(fmt::format("seed {}", r.seed));
    line("source " + r.source);
    line("store " + r.store.dump());
    for (const InputEvent& e : r.events)
        line(fmt::format("{} {} {}", e.frame, e.kind, e.args.dump()));
    line(fmt::format("end {} {}", r.frames, r.events.size()));
    return out;
}

std::string SaveRecording(const fs::path& file, const InputRecording& recording) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << WriteRecording(recording);
        // Closing flushes the buffer, so a write that fails only at the end still shows in the
        // test below, before the rename can replace an earlier recording.
        out.close();
        if (!out) return "cannot write the input recording " + tmp.string();
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) return "cannot move the input recording into place at " + file.string();
    return {};
}

namespace {

// Reads one recording line by line; every fault names the byte where the line starts (or where
// the file ends, when it was cut short).
class Reader {
  public:
    Reader(const std::string& text, std::string name) : text_(text), name_(std::move(name)) {}

    RecordingRead Read() {
        RecordingRead r;
        try {
            // Filled as a local and handed over only once Body has accepted the end line, so a
            // fault leaves r.recording empty rather than half read.
            InputRecording rec;
            Header(rec);
            Body(rec);
            r.recording = std::move(rec);
        } catch (const std::string& error) {
            r.error = error;
        }
        return r;
    }

  private:
    [[noreturn]] void Fail(size_t at, const std::string& why) const {
        throw fmt::format("{}: byte {}: {}", name_, at, why);
    }

    // The next line's text without its check; false at the end of the file.
    bool Next(std::string& text) {
        // Set before the end check, so a caller's fault points at the line just read, or at the
        // file's end when none is left.
        start_ = pos_;
        if (pos_ >= text_.size()) return false;
        size_t nl = text_.find('\n', pos_);
        if (nl == std::string::npos)
            Fail(text_.size(), "the file is cut short in the middle of a line");
        std::string_view line(text_.data() + pos_, nl - pos_);
        pos_ = nl + 1;
        // Searches from the right because the text itself may hold " ~". With its check, "seed 1"
        // is 16 characters long and the mark is at 6, which leaves the required 10. A carriage
        // return before the newline would make it 11, and the line is refused.
        size_t mark = line.rfind(" ~");
        if (mark == std::string_view::npos || line.size() - mark != 10)
            Fail(start_, "a line without its check (\" ~\" and eight hex digits)");
        text.assign(line.substr(0, mark));
        if (LineCheck(text) != line.substr(mark + 2))
            Fail(start_, "the line is damaged (its check does not match)");
        return true;
    }

    std::string Field(const char* key) {
        std::string text;
        if (!Next(text)) Fail(start_, std::string("the file is cut short before its ") + key);
        std::string prefix = std::string(key) + " ";
        if (text.rfind(prefix, 0) != 0)
            Fail(start_, fmt::format("expected \"{}\", found \"{}\"", key, text.substr(0, 40)));
        return text.substr(prefix.size());
    }

    void Header(InputRecording& rec) {
        if (text_.rfind(kMagic, 0) != 0) Fail(0, "not a dirtbike input recording");
        std::string version = Field(kMagic);
        if (version != std::to_string(kRecordingFormat))
            Fail(start_, fmt::format("format version {} (this build reads version {})", version,
                                     kRecordingFormat));
        rec.build = Field("build");
        rec.content = Field("content");
        std::string seed = Field("seed");
        try {
            size_t used = 0;
            rec.seed = std::stoull(seed, &used);
            // stoull stops at the first character it cannot use: "12x" gives 12 with used at 2 of
            // 3. This throw lands in the catch below, so both failures share one message.
            if (used != seed.size()) throw std::invalid_argument("seed");
        } catch (const std::exception&) {
            Fail(start_, "the seed is not a whole number");
        }
        rec.source = Field("source");
        rec.store = Args(Field("store"), "store");
    }

    Json Args(const std::string& text, const char* what) {
        // With exceptions off, bad JSON comes back as a discarded value, so the fault can name the
        // line's byte.
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_array())
            Fail(start_, std::string("the ") + what + " is not a JSON array");
        return j;
    }

    void Body(InputRecording& rec) {
        std::string text;
        // Frames may repeat but not fall: 5, 5, 7 passes and a following 6 is refused. Starting at
        // 0 also refuses negative frames.
        long long last = 0;
        while (Next(text)) {
            std::istringstream in(text);
            std::string first, kind;
            in >> first;
            if (first == "end") {
                long long count = -1;
                in >> rec.frames >> count;
                // An input may stand at the frame count itself, after the last step, so only a
                // smaller count is wrong. The number of inputs catches whole lines removed, which
                // the line checks cannot see.
                if (!in || rec.frames < last || count != static_cast<long long>(rec.events.size()))
                    Fail(start_, fmt::format("the end line does not agree with the {} inputs "
                                             "above it",
                                             rec.events.size()));
                if (pos_ != text_.size()) Fail(pos_, "more follows the end line");
                return;
            }
            InputEvent e;
            size_t used = 0;
            try {
                e.frame = std::stoll(first, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // "7x" is caught by used being 1 of 2 characters; a word or an overflow throws and
            // leaves used at 0.
            if (used == 0 || used != first.size() || e.frame < last)
                Fail(start_, "expected a frame (not before the last one) or \"end\"");
            in >> kind;
            if (!kKinds.count(kind)) Fail(start_, "an unknown kind of input \"" + kind + "\"");
            std::string rest;
            std::getline(in, rest);
            e.kind = kind;
            e.args = Args(rest, "input's arguments");
            last = e.frame;
            rec.events.push_back(std::move(e));
        }
        // A file cut exactly between two lines has only good checks, so the absent end line is
        // what gives it away.
        Fail(text_.size(), "the file is cut short (no end line)");
    }

    const std::string& text_;
    std::string name_;
    size_t pos_ = 0;
    size_t start_ = 0;
};

}  // namespace

RecordingRead ParseRecording(const std::string& text, const std::string& name) {
    return Reader(text, name).Read();
}

RecordingRead ReadRecording(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        RecordingRead r;
        r.error = file.string() + ": not a file that can be read";
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) {
        RecordingRead r;
        r.error = file.string() + ": cannot be read";
        return r;
    }
    return ParseRecording(ss.str(), file.string());
}

std::string RecordingMismatch(const InputRecording& r, const std::string& name,
                              const std::string& build, const std::string& content) {
    // Both differences are gathered first, so one message can tell of a changed build and changed
    // content together.
    std::vector<std::string> differs;
    if (r.build != build)
        differs.push_back(fmt::format("recorded by version {}, this is {}", r.build, build));
    if (r.content != content)
        differs.push_back(
            fmt::format("recorded on content {}, this content is {}", r.content, content));
    if (differs.empty()) return {};
    std::string line = name + ": not replayed: ";
    for (size_t i = 0; i < differs.size(); ++i) line += (i ? "; " : "") + differs[i];
    return line + " (re-record it: scripts/record-replays)";
}

}  // namespace dirtbike
