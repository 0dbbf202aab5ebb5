/*
 * Finds the asset folder by trying places in a fixed order, and checks a chosen folder before it
 * is used.
 */
#include "desktop/AssetRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace desktop {

std::string defaultAssetRoot() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; any other value is returned unchecked, even if later
    // places would fit.
    if (const char* env = std::getenv("BRINDLEWAY_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        fs::path exeDir = base;
        // SDL allocated the string, and `exeDir` already holds a copy.
        SDL_free(base);
        for (const auto& candidate : {exeDir / "assets", exeDir / "../../assets",
                                      exeDir / "../assets", exeDir / "../share/brindleway"})
            if (fs::is_directory(candidate / "Resources", ec))
                return fs::weakly_canonical(candidate, ec).string();
    }
    // The last resort is not tested here; checkAssetRoot reports it when it is wrong.
    return (fs::current_path(ec) / "assets").string();
}

bool checkAssetRoot(const std::string& assets, std::string& error) {
    std::string root = assets.empty() ? defaultAssetRoot() : assets;
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(root) / "Resources", ec)) return true;
    error = "the asset folder '" + root + "' does not hold a Resources folder";
    return false;
}

}  // namespace desktop
