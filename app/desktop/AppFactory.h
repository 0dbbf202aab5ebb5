#pragma once

#include <memory>

#include "desktop/CommandLine.h"

namespace eng {
class Application;
}

namespace desktop {

// The application the desktop host runs, set up from the command line.
std::unique_ptr<eng::Application> createApplication(const Options& options);

}  // namespace desktop
