/*
 * Parses the command line, then either answers at once or hands the options to a DesktopHost,
 * whose run() result becomes the exit status.
 */
#include <cstdio>

#include "desktop/CommandLine.h"
#include "desktop/DesktopHost.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = desktop::parseCommandLine(argc, argv, error);
    // A bad command line goes to stderr with status 2, while requested texts go to stdout with 0.
    if (!options) {
        std::fprintf(stderr, "brindleway: %s\n%s", error.c_str(), desktop::usageText().c_str());
        return 2;
    }
    // Tested before help, so giving both prints just the version.
    if (options->version) {
        std::printf("brindleway %s\n", BRINDLEWAY_VERSION);
        return 0;
    }
    if (options->help) {
        std::printf(
            "Brindleway, a side-scrolling pirate runner.\n%s\n%s\n"
            "Keys: Space jump, X attack, C skill, P pause, Escape back, F11 fullscreen;\n"
            "gamepads: A jump, X attack, Y skill, Start pause, B back.\n"
            "Key bindings and the window live in $XDG_CONFIG_HOME/brindleway/settings.ini.\n",
            desktop::usageText().c_str(), desktop::optionsText().c_str());
        return 0;
    }
    // The options are moved out here; do not read them afterwards.
    desktop::DesktopHost host(std::move(*options));
    return host.run();
}
