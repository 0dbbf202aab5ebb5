#pragma once

#include <functional>
#include <string>

// Line-by-line reading of a text asset, for tables that ignore sections (the message table).
namespace CocoUtil {

// Reads `path` whole through the engine's file access and calls `callback` with every
// non-empty line (split at CR and LF) as a writable, NUL-terminated buffer. A missing file
// gives no lines. Returns 1.
int ccEachLine(const std::string& path, const std::function<void(char* line)>& callback);

}  // namespace CocoUtil
