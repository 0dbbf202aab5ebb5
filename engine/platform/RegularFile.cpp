#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eng {

namespace {

RegularFileRead failed(RegularFileStatus status, const std::string& why) {
    RegularFileRead r;
    r.status = status;
    r.error = why;
    return r;
}

}  // namespace

RegularFileRead readRegularFile(const std::string& path, size_t limit) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return failed(RegularFileStatus::Missing, "");
        return failed(RegularFileStatus::Unreadable, std::strerror(errno));
    }
    // O_NONBLOCK: a FIFO put in the file's place opens at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failed(RegularFileStatus::Unreadable, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return failed(RegularFileStatus::Unreadable, std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(RegularFileStatus::NotRegular,
                      S_ISDIR(st.st_mode) ? "a directory" : "not a regular file");
    }
    RegularFileRead r;
    r.status = RegularFileStatus::Read;
    // Room for what the file holds now, and more as it turns out longer (it may grow while it
    // is read): a small file costs no more than its size however high the limit.
    const size_t size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    r.bytes.resize(std::min(limit, size + 1));
    size_t got = 0;
    while (got < limit) {
        if (got == r.bytes.size()) r.bytes.resize(std::min(limit, 2 * got));
        ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return failed(RegularFileStatus::Unreadable, std::strerror(err));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    r.bytes.resize(got);
    if (got == limit) {
        char extra;
        ssize_t n;
        do {
            n = ::read(fd, &extra, 1);
        } while (n < 0 && errno == EINTR);
        if (n > 0) {
            r.status = RegularFileStatus::TooLarge;
            r.error = "longer than " + std::to_string(limit) + " bytes";
        }
    }
    ::close(fd);
    return r;
}

}  // namespace eng
