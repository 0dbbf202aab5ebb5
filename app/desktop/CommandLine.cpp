/*
 * Turns argv into an Options and words the help from the same table. The rows of kOptions pair a
 * flag with a small function that stores or rejects its value; parseCommandLine finds the row,
 * decides from it whether the next argument belongs to the flag, and calls that function.
 * usageText and optionsText lay out the same rows, so a new option needs a row, and a function of
 * its own when its value must be checked. Parsing stops at the first error, which is left in
 * `error`.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/ContentTables.h"
#include "desktop/InputScript.h"
#include "host/Settings.h"
#include "platform/FloatText.h"

namespace desktop {

namespace {

// Stores a text value as it stands.
template <std::string Options::*field>
bool store(Options& o, const char* value, std::string&) {
    // The field is a template argument, so an instance is a plain function that fits the table's
    // `apply` pointer. A repeated option overwrites the earlier value.
    o.*field = value;
    return true;
}

// Sets a switch.
template <bool Options::*field>
bool on(Options& o, const char*, std::string&) {
    o.*field = true;
    return true;
}

bool frames(Options& o, const char* value, std::string& error) {
    // The number is read straight into the options; when the range check then refuses it, the
    // parser drops the whole Options, so a bad count does not get out.
    if (eng::readWhole(value, o.frames) && o.frames >= 1 && o.frames <= kMaxScriptFrame)
        return true;
    error = "--frames takes a whole number from 1, not '" + std::string(value) + "'";
    return false;
}

bool stage(Options& o, const char* value, std::string& error) {
    // Read as a long and checked before the cast to int, so a huge number is refused instead of
    // wrapping. Negative numbers are refused too, which keeps -1 free to mean that no stage was
    // asked for.
    long n = 0;
    if (!eng::readWhole(value, n) || n < 0 || n > kLastStage) {
        error = "--stage takes a stage number from 0 to " + std::to_string(kLastStage) + ", not '" +
                std::string(value) + "'";
        return false;
    }
    o.stage = static_cast<int>(n);
    return true;
}

bool autoplay(Options& o, const char* value, std::string&) {
    o.autoplay = true;
    // The parser passes a value here when the next argument was the row's word, and null
    // otherwise, so testing for null is enough.
    o.fairAutoplay = value != nullptr;
    return true;
}

bool window(Options& o, const char* value, std::string& error) {
    if (host::parseWindowSize(value, o.windowWidth, o.windowHeight)) return true;
    error = "--window takes a size from 320x180 to 16384x16384, such as 1280x720, not '" +
            std::string(value) + "'";
    return false;
}

// Every option, in the order the usage lists them.
const CommandLineOption kOptions[] = {
    {"--headless", nullptr,
     "no window: draw offscreen with SDL's software renderer, only the frames someone looks at "
     "(screenshots, the last frame)",
     on<&Options::headless>},
    {"--demo", nullptr, "the engine demo (a Tiled fragment, an armature, a layout button)",
     on<&Options::demo>},
    {"--frames", "N", "exit with status 0 after N frames", frames},
    {"--screenshot", "FILE.png", "write the last frame as a PNG", store<&Options::screenshot>},
    {"--data-dir", "DIR", "where the saved record lives (default: $XDG_DATA_HOME/brindleway)",
     store<&Options::dataDir>},
    {"--assets", "DIR", "the folder holding Resources/, arm/ and Resources.Sim/",
     store<&Options::assets>},
    {"--stage", "N", "start a fight of stage N directly (0 is the training stage)", stage},
    {"--input", "FILE", "play a scripted input file (at most 64 MB)", store<&Options::input>},
    {"--record", "FILE", "record the player's input, with the seed and the clock, for --input",
     store<&Options::record>},
    {"--report", "FILE", "at exit, write the screen, the record and the fight's state as JSON",
     store<&Options::report>},
    {"--draw-every", nullptr, "headless, draw every frame (the run is the same)",
     on<&Options::drawEvery>},
    {"--autoplay", "fair",
     "the pilot plays the fight; the run ends when the stage is over. With fair it plays "
     "within a person's limits: it sees only the screen, and its presses land late and a "
     "little off",
     autoplay, true},
    {"--java-classpath", "DIR", "with --java-activity: the Java side's class path in a JVM",
     store<&Options::javaClassPath>},
    {"--java-activity", "NAME", "with --java-classpath: the class whose static methods answer",
     store<&Options::javaActivity>},
    {"--fullscreen", nullptr, "start fullscreen (remembered)", on<&Options::fullscreen>},
    {"--window", "WxH", "start in a window of that size (remembered)", window},
    {"--version", nullptr, "print the version and exit", on<&Options::version>},
    {"--help", nullptr, "print this help and exit (also -h)", on<&Options::help>},
};

const CommandLineOption* findOption(const std::string& flag) {
    // -h is an alias resolved here and has no row, so the usage does not list it separately. Names
    // must match whole: "--frames=60" is unknown, "--frames" "60" is right.
    const std::string name = flag == "-h" ? "--help" : flag;
    for (const CommandLineOption& option : kOptions)
        if (name == option.flag) return &option;
    return nullptr;
}

std::string shown(const CommandLineOption& option) {
    // Gives "--headless", "--frames N" or "--autoplay [fair]".
    if (!option.value) return option.flag;
    return std::string(option.flag) + (option.optionalValue ? " [" : " ") + option.value +
           (option.optionalValue ? "]" : "");
}

// `words` after `lead`, broken before a word that would pass 96 columns, each further line
// indented to the width of `lead`.
std::string wrapped(const std::string& lead, const std::vector<std::string>& words) {
    constexpr size_t kWidth = 96;
    // `out` collects the whole text while `line` mirrors the current line, to measure it.
    std::string out = lead, line = lead;
    for (size_t i = 0; i < words.size(); ++i) {
        // A line no longer than the lead has no word yet. Its first word goes in without a space
        // or a break, so a word too long for the width still gets placed.
        const bool first = line.size() == lead.size();
        // The 1 is the space before the word: on a line of 90 columns a word of 5 makes 96 and
        // stays, a word of 6 makes 97 and moves down.
        if (!first && line.size() + 1 + words[i].size() > kWidth) {
            out += "\n";
            line = std::string(lead.size(), ' ');
            out += line;
        } else if (!first) {
            out += " ";
            line += " ";
        }
        out += words[i];
        line += words[i];
    }
    return out + "\n";
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        // Skips the empty stretches that leading or doubled spaces would give.
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

std::span<const CommandLineOption> commandLineOptions() {
    return kOptions;
}

const std::string& usageText() {
    static const std::string text = [] {
        std::vector<std::string> words;
        for (const CommandLineOption& option : kOptions) {
            // The flag and its value form one word in brackets, so wrapping cannot split
            // "[--frames N]" over two lines.
            std::string word = "[";
            word += shown(option);
            word += ']';
            words.push_back(std::move(word));
        }
        return wrapped("usage: brindleway ", words);
    }();
    return text;
}

const std::string& optionsText() {
    static const std::string text = [] {
        std::string out;
        for (const CommandLineOption& option : kOptions) {
            std::string lead = "  " + shown(option);
            // The help starts at column 26, or two spaces after a longer flag. "  --frames N" has
            // 12 characters and is padded to 26; wrapped() indents the further lines to the same
            // width.
            lead.resize(std::max<size_t>(lead.size() + 2, 26), ' ');
            out += wrapped(lead, wordsOf(option.help));
        }
        return out;
    }();
    return text;
}

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const CommandLineOption* option = findOption(flag);
        if (!option) {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
        const char* value = nullptr;
        if (option->optionalValue) {
            // Another argument is left where it is and read as the next flag, so "--autoplay
            // --headless" gives two switches.
            if (i + 1 < argc && std::strcmp(argv[i + 1], option->value) == 0) value = argv[++i];
        } else if (option->value) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = "option '" + flag + "' needs a value";
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (!option->apply(options, value, error)) return std::nullopt;
    }
    // True when exactly one of the two is given.
    if (options.javaClassPath.empty() != options.javaActivity.empty()) {
        error = "--java-classpath and --java-activity go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace desktop
