#pragma once

#include <cstddef>
#include <string>

// Reading files that come from outside (saved records, input scripts): only regular files are
// read, and opening never blocks, so a FIFO, a device or a directory in the file's place is
// refused instead of hanging the game or feeding it without end.
namespace eng {

enum class RegularFileStatus {
    Read,        // the file's bytes (at most the limit) are in `bytes`
    Missing,     // nothing at the path (a dangling link counts as unreadable, not missing)
    NotRegular,  // a directory, FIFO, device or socket
    TooLarge,    // a regular file longer than the limit (the first `limit` bytes are read)
    Unreadable,  // exists but cannot be opened or read (permissions, I/O error, ...)
};

struct RegularFileRead {
    RegularFileStatus status = RegularFileStatus::Missing;
    std::string bytes;
    std::string error;  // why, for any status but Read and Missing
};

// Reads at most `limit` bytes of the regular file at `path` (links are followed).
RegularFileRead readRegularFile(const std::string& path, size_t limit);

}  // namespace eng
