#pragma once

#include <optional>
#include <span>
#include <string>

// The brindleway command line.
namespace desktop {

struct Options {
    bool headless = false;
    bool demo = false;  // the engine demo instead of the game
    // Headless, draw every frame instead of only those someone looks at (screenshots, the last).
    bool drawEvery = false;
    bool autoplay = false;      // the pilot plays the fight; the run ends when the stage is over
    bool fairAutoplay = false;  // --autoplay fair: the pilot plays within a person's limits
    long frames = -1;           // exit after this many frames; -1 runs until the window closes
    std::string screenshot;
    std::string dataDir;
    std::string assets;
    int stage = -1;  // start a fight of this stage directly; -1 runs the normal start-up
    std::string input;
    std::string record;
    std::string report;
    // The Java side in an embedded JVM: a class path and the activity class (both or neither).
    std::string javaClassPath;
    std::string javaActivity;
    // The window: fullscreen, or this size; both are remembered for the next start.
    bool fullscreen = false;
    int windowWidth = 0, windowHeight = 0;  // 0: the remembered size
    bool version = false;
    bool help = false;
};

// One command-line option: its flag, the name of its value (null for a switch), a line of
// help, and what it does with its value: stores it in the options, or returns false and says
// why in `error`. An optional value is a word of its own ("fair"), taken only when the next
// argument is that word; `apply` then gets it or null. The table of them drives the parser,
// --help and README.md's list.
struct CommandLineOption {
    const char* flag;
    const char* value;
    const char* help;
    bool (*apply)(Options& options, const char* value, std::string& error);
    bool optionalValue = false;
};

std::span<const CommandLineOption> commandLineOptions();

// Parses argv; on a bad or unknown flag returns nothing and fills `error`.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);

// The usage line of every option, and the list of them with their help.
const std::string& usageText();
const std::string& optionsText();

}  // namespace desktop
