/*
 * Loads a text asset whole and splits it into a local vector before calling back, so each buffer
 * is writable but dies on return.
 */
#include "base/CocoText.h"

#include <vector>

#include "base/Ini.h"
#include "platform/FileUtils.h"

namespace CocoUtil {

int ccEachLine(const std::string& path, const std::function<void(char* line)>& callback) {
    std::string text = eng::FileUtils::getInstance().getStringFromFile(path).value_or("");
    std::vector<std::string> lines;
    BASE::strtoken2Vec(text, "\r\n", lines);
    for (std::string& line : lines) callback(line.data());
    return 1;
}

}  // namespace CocoUtil
