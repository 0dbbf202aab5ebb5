#pragma once

#include <memory>
#include <string>
#include <vector>

class JavaHost;

namespace desktop {

// The Java side in a JVM embedded in this process (OpenJDK's libjvm, loaded when first asked
// for, so the game itself needs no JDK). The VM starts on first use with `classPath` and
// `vmOptions` and lives until the process ends: a process can start only one. Returns a
// backend calling the static methods of the class `activity` ("pkg.Name"), or null with
// `error` filled when the VM cannot start or the class is missing.
std::unique_ptr<JavaHost> createJvmHost(const std::string& classPath, const std::string& activity,
                                        const std::vector<std::string>& vmOptions,
                                        std::string& error);

}  // namespace desktop
