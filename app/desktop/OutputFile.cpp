/*
 * Replaces a file's contents with a string, byte for byte through binary mode.
 */
#include "desktop/OutputFile.h"

#include <fstream>

namespace desktop {

bool writeOutputFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

}  // namespace desktop
