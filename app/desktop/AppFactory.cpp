#include "desktop/AppFactory.h"

#include "core/Application.h"
#include "desktop/EngineDemo.h"

namespace desktop {

std::unique_ptr<eng::Application> createApplication(const Options& options) {
    (void)options;
    return createEngineDemo();
}

}  // namespace desktop
