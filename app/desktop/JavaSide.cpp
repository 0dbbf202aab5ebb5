/*
 * Gives the bridge its Java backend, chosen by whether a class path was named. On failure no
 * backend is installed, and `error` comes from createJvmHost.
 */
#include "desktop/JavaSide.h"

#include "bridge/JavaHost.h"
#include "bridge/StandInJavaHost.h"
#include "desktop/JvmHost.h"

namespace desktop {

bool installJavaSide(const Options& options, std::string& error) {
    if (options.javaClassPath.empty()) {
        BRIDGE::setJavaHost(std::make_unique<StandInJavaHost>());
        return true;
    }
    auto host = createJvmHost(options.javaClassPath, options.javaActivity, {}, error);
    if (!host) return false;
    BRIDGE::setJavaHost(std::move(host));
    return true;
}

}  // namespace desktop
