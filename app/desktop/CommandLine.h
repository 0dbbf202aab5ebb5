#pragma once

#include <optional>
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

// Parses argv; on a bad or unknown flag returns nothing and fills `error`.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);

const char* usageText();

}  // namespace desktop
