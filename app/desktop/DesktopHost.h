#pragma once

#include <memory>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/DesktopClock.h"
#include "desktop/InputScript.h"
#include "desktop/ScriptExpectation.h"
#include "desktop/Settings.h"
#include "desktop/StopSignals.h"

union SDL_Event;

namespace eng {
class Application;
class Renderer;
class SdlRenderer;
}  // namespace eng

// Runs the game on the desktop: a window (or an offscreen surface with --headless), the fixed
// 1/60 s simulation step, scripted and recorded input, screenshots and the exit report.
// Exit status: 0 done, 1 the game did not start or an output file was not written, 2 a bad
// --assets folder or input script, 128 + N stopped by signal N (SIGTERM, SIGINT; the record
// is saved first).
namespace desktop {

class Autoplay;
class BindingsEditor;
class DesktopInput;
class FrameRateDisplay;
class MenuNavigation;
class VirtualPad;

class DesktopHost {
  public:
    explicit DesktopHost(Options options);
    ~DesktopHost();

    // Returns the process exit status.
    int run();

  private:
    bool loadScript(std::string& error);
    bool init(std::string& error);
    void shutdown();
    int runWindow();
    int runHeadless();
    // One simulation step: scripted events of this frame, then the director's frame.
    void stepFrame(bool draw);
    void afterDrawnFrame();
    void handleWindowEvent(const SDL_Event& event, bool& quit);
    void dispatchScripted(const InputEvent& event);
    // A key or gamepad event as the game's keys (or a press of the focused menu widget);
    // `recordKeys` keeps the keys in the recording.
    void deliverInput(const SDL_Event& event, bool recordKeys);
    void pressVirtualPad(const InputEvent& event);
    void record(InputEvent event);
    bool saveScreenshot(const std::string& file);
    // False (with a message) when the report could not be written.
    bool writeReport();
    nlohmann::json buildReport() const;
    bool framesDone() const;

    Options options_;
    StopSignals stopSignals_;
    DesktopClock clock_;
    bool outputFailed_ = false;  // a screenshot asked for by the script was not written
    InputScript script_;
    InputScript recording_;
    size_t nextScripted_ = 0;
    long frame_ = 0;
    long lastDrawnFrame_ = -1;
    bool mouseDown_ = false;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<FrameRateDisplay> frameRate_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<MenuNavigation> menus_;
    std::unique_ptr<BindingsEditor> bindingsEditor_;  // the Controls page's provider
    std::unique_ptr<VirtualPad> virtualPad_;  // made when a script first presses a pad button
    // The window's settings (bindings, size, fullscreen) as read at start and as they are now;
    // headless runs use the defaults and never touch the file.
    DesktopSettings startSettings_, settings_;
    std::vector<std::string> pendingScreenshots_;
    std::unique_ptr<ExpectationCheck> expectations_;
    std::unique_ptr<Autoplay> autoplay_;
    std::string scriptError_;  // a scripted event that could not happen; ends the run
};

}  // namespace desktop
