/*
 * Names the current screen by trying the scene's own name first, then the runtime type of its
 * first child, then that of the scene itself.
 */
#include "host/ScreenName.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include "core/Scene.h"
#include "core/TransitionScene.h"

namespace host {

namespace {

std::string demangledTypeName(const eng::Node& node) {
    int status = 0;
    const char* mangled = typeid(node).name();
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here once name holds a copy;
    // on failure plain is null, which free accepts.
    std::free(plain);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace

std::string screenName(const eng::Scene* scene) {
    if (auto* transition = dynamic_cast<const eng::TransitionScene*>(scene))
        scene = transition->getInScene();
    if (!scene) return "";
    if (!scene->getName().empty()) return scene->getName();
    if (!scene->getChildren().empty()) return demangledTypeName(*scene->getChildren().front());
    return demangledTypeName(*scene);
}

}  // namespace host
