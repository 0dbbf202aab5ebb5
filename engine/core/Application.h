#pragma once

// The game's application object: the host creates exactly one, tells it when launching has
// finished, and when the app goes to the background and comes back. Constructing it registers
// it as the process-wide application.
namespace eng {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null before one is constructed.
    static Application* getInstance();

    // Runs the game's start-up; false aborts the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The desktop window lost the keyboard focus (the player switched away); nothing by
    // default.
    virtual void applicationDidLoseFocus() {}
};

}  // namespace eng
