// An append-only file of lines where every line is in the operating system's hands as soon as
// Append returns, so a crash of the game keeps every event logged before it (no fsync: a power
// cut may still lose the tail, as with any flushed write).
//
// Mapped mode writes through a shared memory mapping of a reserved stretch of the file: the
// bytes are in the kernel's page cache the moment they are copied, at the cost of a plain copy
// instead of a system call per line. While the file is open it ends in zero bytes up to the
// reserved end; Close() trims them, and Open() trims what a crash left behind (along with a line
// the crash cut short). Write mode is one write(2) per line; it is used when the file cannot be
// mapped or its space cannot be reserved (a full disk), so a reserved page is never missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sdk {

class EventLogFile {
  public:
    enum class Mode { Mapped, Write };

    EventLogFile() = default;
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    // Opens for appending, creating the file when needed, and locks it for this writer alone. False
    // with `error` set on failure, among them a file another open holds (another instance).
    bool Open(const std::filesystem::path& path, Mode mode, std::string& error);
    // Appends `line` as given (the caller ends it with '\n'). False when the file is not open
    // or the write failed; the error is kept in lastError().
    bool Append(std::string_view line);
    void Close();

    bool isOpen() const { return fd_ >= 0; }
    Mode mode() const { return mode_; }
    const std::filesystem::path& path() const { return path_; }
    // Bytes of whole lines in the file.
    uint64_t size() const { return length_; }
    const std::string& lastError() const { return lastError_; }

    // Bytes reserved ahead of the lines in mapped mode.
    static constexpr size_t kWindow = size_t{1} << 20;

  private:
    bool MapWindow(size_t need);
    void Unmap();
    void FallBackToWrite();
    bool WriteAll(std::string_view bytes);

    int fd_ = -1;
    Mode mode_ = Mode::Mapped;
    std::filesystem::path path_;
    uint64_t length_ = 0;
    char* map_ = nullptr;
    uint64_t mapOffset_ = 0;
    size_t mapSize_ = 0;
    std::string lastError_;
};

}  // namespace sdk
