#pragma once

#include "core/Application.h"

// The game's application object: fixes the design resolution and search paths, loads the
// tuning, the tables and the saved record in that order, sets the frame rate and opens the
// first scene: the loading scene, or a fight of the chosen stage.
class GameApplication : public eng::Application {
  public:
    GameApplication();

    // A start straight into a fight of this stage (the desktop's --stage N) instead of the
    // loading scene; -1, the default, starts with the loading scene.
    void setStartStage(int stage) { startStage = stage; }
    int getStartStage() const { return startStage; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // During a run the pause menu opens, as when the phone's app goes to the background.
    void applicationDidLoseFocus() override;

  private:
    int startStage = -1;
};
