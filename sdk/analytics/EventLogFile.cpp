#include "sdk/analytics/EventLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sdk {
namespace {

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

size_t PageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// Length of the file once a crash's leftovers are cut: the zero bytes of an unused reservation,
// then any line without its end.
uint64_t RecoveredLength(int fd, uint64_t size) {
    std::vector<char> buf(size_t{64} * 1024);
    uint64_t end = size;
    bool inZeros = true;
    while (end > 0) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(buf.size(), end));
        if (pread(fd, buf.data(), n, static_cast<off_t>(end - n)) != static_cast<ssize_t>(n))
            return size;  // unreadable: leave the file as it is
        for (size_t i = n; i > 0; --i) {
            char c = buf[i - 1];
            if (inZeros && c == '\0') continue;
            inZeros = false;
            if (c == '\n') return end - n + i;
        }
        end -= n;
    }
    return 0;
}

}  // namespace

EventLogFile::~EventLogFile() {
    Close();
}

bool EventLogFile::Open(const std::filesystem::path& path, Mode mode, std::string& error) {
    Close();
    lastError_.clear();
    int flags = O_CLOEXEC | O_CREAT | (mode == Mode::Mapped ? O_RDWR : O_RDWR | O_APPEND);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = Errno(("cannot open " + path.string()).c_str());
        return false;
    }
    // One writer per file: a second instance of the game on the same profile must not trim or
    // append to the file the first one has mapped (it would lose lines or kill the first).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? path.string() + " is in use by another instance of the game"
                                     : Errno(("cannot lock " + path.string()).c_str());
        ::close(fd);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = Errno(("cannot stat " + path.string()).c_str());
        ::close(fd);
        return false;
    }
    uint64_t size = static_cast<uint64_t>(st.st_size);
    uint64_t length = RecoveredLength(fd, size);
    if (length != size && ftruncate(fd, static_cast<off_t>(length)) != 0) {
        error = Errno(("cannot trim " + path.string()).c_str());
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    length_ = length;
    mode_ = mode;
    if (mode_ == Mode::Mapped && !MapWindow(0)) FallBackToWrite();
    return true;
}

bool EventLogFile::Append(std::string_view line) {
    if (fd_ < 0) {
        lastError_ = "not open";
        return false;
    }
    if (mode_ == Mode::Mapped) {
        uint64_t end = mapOffset_ + mapSize_;
        if (length_ + line.size() > end && !MapWindow(line.size())) FallBackToWrite();
    }
    if (mode_ == Mode::Mapped) {
        std::memcpy(map_ + (length_ - mapOffset_), line.data(), line.size());
        length_ += line.size();
        return true;
    }
    if (!WriteAll(line)) return false;
    length_ += line.size();
    return true;
}

void EventLogFile::Close() {
    if (fd_ < 0) return;
    Unmap();
    if (mode_ == Mode::Mapped) (void)!ftruncate(fd_, static_cast<off_t>(length_));
    ::close(fd_);
    fd_ = -1;
}

bool EventLogFile::MapWindow(size_t need) {
    Unmap();
    size_t page = PageSize();
    uint64_t offset = length_ / page * page;
    size_t size = kWindow;
    size_t used = static_cast<size_t>(length_ - offset);
    while (size < used + need) size *= 2;
    // Reserve the blocks first: a store into a page the disk cannot hold would kill the process.
    int rc = posix_fallocate(fd_, static_cast<off_t>(offset), static_cast<off_t>(size));
    if (rc != 0) {
        errno = rc;
        lastError_ = Errno("cannot reserve space");
        return false;
    }
    void* p =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, static_cast<off_t>(offset));
    if (p == MAP_FAILED) {
        lastError_ = Errno("cannot map");
        return false;
    }
    map_ = static_cast<char*>(p);
    mapOffset_ = offset;
    mapSize_ = size;
    return true;
}

void EventLogFile::Unmap() {
    if (map_) munmap(map_, mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
}

void EventLogFile::FallBackToWrite() {
    Unmap();
    mode_ = Mode::Write;
    (void)!ftruncate(fd_, static_cast<off_t>(length_));
    // Appends from here go where the lines end.
    lseek(fd_, static_cast<off_t>(length_), SEEK_SET);
}

bool EventLogFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            lastError_ = Errno(("cannot write " + path_.string()).c_str());
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace sdk
