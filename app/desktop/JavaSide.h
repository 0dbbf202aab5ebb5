#pragma once

#include <string>

#include "desktop/CommandLine.h"

namespace desktop {

// Installs the bridge's backend: the embedded JVM when the command line names a class path
// and activity, else the desktop stand-in. False with `error` when the JVM cannot be used.
bool installJavaSide(const Options& options, std::string& error);

}  // namespace desktop
