#pragma once

#include <string>

namespace desktop {

// Where the shipped assets are when --assets is not given: $BRINDLEWAY_ASSETS, an "assets"
// folder beside the executable or two levels up (a build tree), or one in the current folder.
std::string defaultAssetRoot();

}  // namespace desktop
