#include "desktop/CommandLine.h"

#include <charconv>
#include <cstring>

#include "desktop/InputScript.h"
#include "desktop/Settings.h"

namespace desktop {

namespace {

bool parseNumber(const char* text, long minimum, long maximum, long& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= minimum && out <= maximum;
}

}  // namespace

const char* usageText() {
    return "usage: brindleway [--headless] [--demo] [--frames N] [--screenshot FILE.png] "
           "[--data-dir DIR]\n"
           "                  [--assets DIR] [--stage N] [--input FILE] [--record FILE]\n"
           "                  [--report FILE] [--draw-every] [--autoplay [fair]]\n"
           "                  [--java-classpath DIR --java-activity NAME]\n"
           "                  [--fullscreen] [--window WxH] [--version] [--help]\n";
}

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--headless" || flag == "--demo") {
            (flag == "--headless" ? options.headless : options.demo) = true;
            continue;
        }
        if (flag == "--draw-every" || flag == "--autoplay") {
            (flag == "--autoplay" ? options.autoplay : options.drawEvery) = true;
            if (flag == "--autoplay" && i + 1 < argc && std::strcmp(argv[i + 1], "fair") == 0) {
                options.fairAutoplay = true;
                ++i;
            }
            continue;
        }
        if (flag == "--fullscreen" || flag == "--version" || flag == "--help" || flag == "-h") {
            (flag == "--fullscreen" ? options.fullscreen
             : flag == "--version"  ? options.version
                                    : options.help) = true;
            continue;
        }
        std::string* text = nullptr;
        std::string windowSize;
        if (flag == "--screenshot")
            text = &options.screenshot;
        else if (flag == "--data-dir")
            text = &options.dataDir;
        else if (flag == "--assets")
            text = &options.assets;
        else if (flag == "--input")
            text = &options.input;
        else if (flag == "--record")
            text = &options.record;
        else if (flag == "--report")
            text = &options.report;
        else if (flag == "--java-classpath")
            text = &options.javaClassPath;
        else if (flag == "--java-activity")
            text = &options.javaActivity;
        else if (flag == "--window")
            text = &windowSize;
        else if (flag != "--frames" && flag != "--stage") {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = "option '" + flag + "' needs a value";
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (text == &windowSize) {
            int w = 0, h = 0;
            if (!parseWindowSize(value, w, h)) {
                error =
                    "--window takes a size from 320x180 to 16384x16384, such as 1280x720, "
                    "not '" +
                    std::string(value) + "'";
                return std::nullopt;
            }
            options.windowWidth = w;
            options.windowHeight = h;
        } else if (text) {
            *text = value;
        } else if (flag == "--frames") {
            if (!parseNumber(value, 1, kMaxScriptFrame, options.frames)) {
                error = "--frames takes a whole number from 1, not '" + std::string(value) + "'";
                return std::nullopt;
            }
        } else {
            long stage = 0;
            if (!parseNumber(value, 0, 10, stage)) {
                error =
                    "--stage takes a stage number from 0 to 10, not '" + std::string(value) + "'";
                return std::nullopt;
            }
            options.stage = static_cast<int>(stage);
        }
    }
    if (options.javaClassPath.empty() != options.javaActivity.empty()) {
        error = "--java-classpath and --java-activity go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace desktop
