#include <cstdio>

#include "desktop/CommandLine.h"
#include "desktop/DesktopHost.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = desktop::parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "brindleway: %s\n%s", error.c_str(), desktop::usageText());
        return 2;
    }
    desktop::DesktopHost host(std::move(*options));
    return host.run();
}
