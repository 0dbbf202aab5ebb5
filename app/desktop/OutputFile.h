#pragma once

#include <string>

namespace desktop {

// Writes `text` as the whole file (report, recording); false when any byte did not reach it,
// including a full disk noticed only when the file is flushed and closed.
bool writeOutputFile(const std::string& path, const std::string& text);

}  // namespace desktop
