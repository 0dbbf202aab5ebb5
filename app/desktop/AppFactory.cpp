#include "desktop/AppFactory.h"

#include "app/GameApplication.h"
#include "core/Application.h"
#include "desktop/EngineDemo.h"

namespace desktop {

// Builds either the engine demo, which ignores the stage, or the game; a negative stage keeps the
// game's own start.
std::unique_ptr<eng::Application> createApplication(const Options& options) {
    if (options.demo) return createEngineDemo();
    auto app = std::make_unique<GameApplication>();
    if (options.stage >= 0) app->setStartStage(options.stage);
    return app;
}

}  // namespace desktop
