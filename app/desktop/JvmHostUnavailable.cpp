#include "desktop/JvmHost.h"

#include "bridge/JavaHost.h"

// Built when no JDK was found at configure time.
namespace desktop {

std::unique_ptr<JavaHost> createJvmHost(const std::string&, const std::string&,
                                        const std::vector<std::string>&, std::string& error) {
    error = "this build has no Java support (no JDK was found when it was configured)";
    return nullptr;
}

}  // namespace desktop
