#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Replaces a file so that a crash, a kill or a full disk at any moment leaves either the old
// contents or the new ones, never a mix or an empty file: the bytes go to a temporary file in
// the same directory, which is flushed to disk and then renamed over the target, and the
// directory is flushed so the rename survives a power cut.
namespace eng {

class AtomicFile {
  public:
    // Writes `size` bytes as the new contents of `path`, which must be a regular file or not
    // exist yet. Returns false and leaves the old file untouched when any step fails; `error`
    // (optional) then says which step and why.
    static bool write(const std::string& path, const void* data, size_t size,
                      std::string* error = nullptr);

    // Test hook: called after the temporary file is complete and flushed, just before the
    // rename. An empty function removes it.
    static void setBeforeRenameHook(std::function<void()> hook);

    // The file a save of `path` replaces: the target of a link (followed to its end), so a file
    // the player linked elsewhere stays linked; `path` itself when it is no link or a broken one.
    static std::string linkTarget(const std::string& path);

    // Called with the path after each file written whole (a browser host then stores its
    // folder). An empty function removes it.
    static void setWrittenHook(std::function<void(const std::string& path)> hook);

    // Name of the temporary file used for `path`.
    static std::string tempPathFor(const std::string& path);
};

}  // namespace eng
