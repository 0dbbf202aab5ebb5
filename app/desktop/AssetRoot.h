#pragma once

#include <string>

namespace desktop {

// Where the shipped assets are when --assets is not given: $BRINDLEWAY_ASSETS, an "assets"
// folder beside the executable or one or two levels up (a build tree), share/brindleway
// beside its bin/ (an install), or one in the current folder.
std::string defaultAssetRoot();

// The folder --assets names (or the default when empty) must hold Resources/; false with
// `error` saying what is wrong otherwise.
bool checkAssetRoot(const std::string& assets, std::string& error);

}  // namespace desktop
