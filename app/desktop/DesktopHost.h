#pragma once

#include <memory>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/DesktopClock.h"
#include "desktop/InputScript.h"
#include "desktop/ScriptExpectation.h"
#include "desktop/StopSignals.h"
#include "host/FrameLoop.h"
#include "host/Settings.h"

namespace host {
class Autoplay;
class BindingsEditor;
}  // namespace host

namespace eng {
class Application;
class Renderer;
class SdlRenderer;
}  // namespace eng

// Runs the game on the desktop: a window (or an offscreen surface with --headless), the fixed
// 1/60 s simulation step, scripted and recorded input, screenshots and the exit report.
// Exit status: 0 done, 1 the game did not start, an output file or the record was not written
// or an expectation failed, 2 a bad --assets folder, input script or content the game cannot
// run on, 128 + N stopped by signal N (SIGTERM, SIGINT, SIGHUP; the record is saved first).
namespace desktop {

class FrameRateDisplay;
class ScalingSwitch;
class VirtualPad;

class DesktopHost : private host::FrameHooks {
  public:
    explicit DesktopHost(Options options);
    ~DesktopHost();

    // Returns the process exit status.
    int run();

  private:
    bool loadScript(std::string& error);
    bool init(std::string& error);
    void shutdown();
    // The shared loop's hooks: the fullscreen key and the window size, the Controls page's
    // capture, the recording, and each step's scripted events, pilot, screenshots and checks.
    bool takeEvent(const SDL_Event& event) override;
    bool captureInput(const SDL_Event& event) override;
    void delivered(const host::Delivered& given) override;
    bool beforeStep() override;
    bool mustDraw() override;
    void afterStep(bool drawn) override;
    bool finished() const override;
    // Steps run so far.
    long frame() const { return loop_ ? loop_->frame() : 0; }
    void dispatchScripted(const InputEvent& event);
    void pressVirtualPad(const InputEvent& event);
    void record(InputEvent event);
    bool saveScreenshot(const std::string& file);
    // False (with a message) when the report could not be written.
    bool writeReport();
    nlohmann::json buildReport() const;

    Options options_;
    StopSignals stopSignals_;
    DesktopClock clock_;
    bool outputFailed_ = false;  // a screenshot asked for by the script was not written
    InputScript script_;
    InputScript recording_;
    size_t nextScripted_ = 0;
    long lastDrawnFrame_ = -1;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<FrameRateDisplay> frameRate_;
    std::unique_ptr<host::SdlInput> input_;
    std::unique_ptr<host::FrameLoop> loop_;
    std::unique_ptr<host::BindingsEditor> bindingsEditor_;  // the Controls page's provider
    std::unique_ptr<ScalingSwitch> scalingSwitch_;          // the settings panel's scaling switch
    std::unique_ptr<VirtualPad> virtualPad_;  // made when a script first presses a pad button
    // The window's settings (bindings, size, fullscreen) as read at start and as they are now;
    // headless runs use the defaults and never touch the file.
    host::Settings startSettings_, settings_;
    bool launchRefused_ = false;      // the game would not start on its content
    unsigned failedSavesBefore_ = 0;  // the record's failed saves when this run started
    bool settingsSavable_ = false;    // a file there that cannot be used is never written over
    std::vector<std::string> pendingScreenshots_;
    std::unique_ptr<ExpectationCheck> expectations_;
    std::unique_ptr<host::Autoplay> autoplay_;
    std::string scriptError_;  // a scripted event that could not happen; ends the run
};

}  // namespace desktop
