#include "render/FontLocator.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/FileUtils.h"

namespace eng {

namespace {

const char* const kFontFile = "DejaVuSans.ttf";

std::string askFontconfig() {
    // A fixed command line: nothing from outside goes into it.
    FILE* p = popen("fc-match -f '%{file}' DejaVuSans 2>/dev/null", "r");
    if (!p) return {};
    // The format ends without a newline, so the output is the bare path and needs no trimming.
    std::string out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    // fc-match always answers with something; only the real face will do.
    std::error_code ec;
    if (std::filesystem::path(out).filename() != kFontFile || !std::filesystem::exists(out, ec)) {
        return {};
    }
    return out;
}

std::string searchSystemFonts() {
    std::error_code ec;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        // The error-code overloads keep the walk from throwing: a root that does not exist sets
        // ec, the loop is skipped and the next root gets its turn.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == kFontFile) return it->path().string();
        }
        ec.clear();
    }
    return {};
}

}  // namespace

std::string defaultFontPath() {
    // The system's fonts directory before fc-match: a look through it costs far less than
    // starting fc-match, which stays for a face installed elsewhere.
    static const std::string path = [] {
        // A copy shipped with the assets first: a phone has no system DejaVu Sans.
        if (std::string shipped = FileUtils::getInstance().fullPathForFilename(kFontFile);
            !shipped.empty())
            return shipped;
        std::string p = searchSystemFonts();
        return p.empty() ? askFontconfig() : p;
    }();
    return path;
}

}  // namespace eng
