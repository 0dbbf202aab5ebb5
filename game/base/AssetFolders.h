#pragma once

#include <string>
#include <vector>

namespace BASE {

// The folders of the asset root that files are looked up in, in order: what ships, the
// armatures, and the extra resources of the simulator build.
inline const std::vector<std::string>& assetSearchPaths() {
    static const std::vector<std::string> paths{"Resources", "arm", "Resources.Sim"};
    return paths;
}

}  // namespace BASE
