#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng {

namespace {

std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(const std::string&)>& writtenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Takes the error code as an argument because the cleanup before it can change errno.
bool fail(std::string* error, const std::string& step, int err) {
    if (error) *error = step + ": " + std::strerror(err);
    return false;
}

// "save.dat" gives ".", "/save.dat" gives "/" and "/a/save.dat" gives "/a".
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const unsigned char* p, size_t size) {
    while (size > 0) {
        // A write may accept only part of the bytes, so the loop moves on by what was taken; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string AtomicFile::tempPathFor(const std::string& path) {
    return path + ".tmp";
}

std::string AtomicFile::linkTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    auto target = std::filesystem::canonical(path, ec);
    return ec ? path : target.string();
}

void AtomicFile::setBeforeRenameHook(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

void AtomicFile::setWrittenHook(std::function<void(const std::string&)> hook) {
    writtenHook() = std::move(hook);
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size, std::string* error) {
    // A rename replaces whatever has the name: a device or a pipe that a link led to (a record
    // linked to /dev/full, say) would be swapped for a plain file, even by root.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(error, "replace " + path, EINVAL);
    const std::string temp = tempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "create " + temp, errno);

    if (!writeAll(fd, static_cast<const unsigned char*>(data), size) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, "write " + temp, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(error, "close " + temp, err);
    }

    if (beforeRenameHook()) beforeRenameHook()();

    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(error, "rename to " + path, err);
    }

    // Without this the rename may be lost on a power cut; the new contents are in place
    // either way, so a failure here is not reported.
    int dirFd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (writtenHook()) writtenHook()(path);
    return true;
}

}  // namespace eng
