#pragma once

#include "core/Application.h"

// The game's application object: fixes the design resolution and search paths, loads the
// tuning, the tables and the saved record in that order, sets the frame rate and opens the
// first scene. Until the loading scene and the menus exist, the first scene is a fight.
class GameApplication : public eng::Application {
  public:
    GameApplication();

    // The stage the first fight plays (the desktop's --stage N); 1 when never set.
    void setStartStage(int stage) { startStage = stage; }
    int getStartStage() const { return startStage; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // During a run the pause menu opens, as when the phone's app goes to the background.
    void applicationDidLoseFocus() override;

  private:
    int startStage = 1;
};
