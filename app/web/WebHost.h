#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/FrameLoop.h"
#include "host/Settings.h"
#include "web/WebOptions.h"

namespace eng {
class Application;
class SdlRenderer;
}  // namespace eng

namespace host {
class Autoplay;
class BindingsEditor;
class SdlInput;
}  // namespace host

// Runs the game in the browser page on the hosts' shared frame loop: the canvas as the window
// (at the device's pixel ratio), the assets from the preloaded data file under /assets, the
// writable folder /save in the browser's storage, stored after every frame that wrote a file:
// the record and settings.ini with the bindings the Controls page sets (the desktop's file).
// The browser calls iterate() once per displayed frame.
namespace web {

class WebHost : private host::FrameHooks {
  public:
    explicit WebHost(WebOptions options);
    ~WebHost() override;

    // False, with a notice on the page, when the game cannot start.
    bool start();
    // One displayed frame; false once the game has ended.
    bool iterate();
    // The report the desktop writes with --report, and the browser's own figures: frame
    // times of the last second (ms) and the heap's size.
    nlohmann::json report() const;

  private:
    bool captureInput(const SDL_Event& event) override;
    bool beforeStep() override;
    bool mustDraw() override;
    void afterStep(bool drawn) override;
    bool finished() const override;
    // Tells the player what was found in the browser's storage.
    void noticeRecord() const;

    WebOptions options_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    host::Settings settings_;  // the bindings; the window part is the page's
    std::unique_ptr<host::SdlInput> input_;
    std::unique_ptr<host::BindingsEditor> bindingsEditor_;
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<host::Autoplay> autoplay_;
    std::unique_ptr<host::FrameLoop> loop_;
    int32_t now_ = 0;  // the game's clock
    bool wroteFile_ = false;
    bool firstFrameShown_ = false;
    bool endTold_ = false;
    bool pilotDone_ = false;  // ?autoplay=1: the pilot's fight has ended
    // The last displayed frames, for the report: when each began (ms), how long its work took
    // and how many steps had run before it.
    static constexpr size_t kFrameTimes = 120;
    struct Shown {
        double began = 0, took = 0;
        long steps = 0;
    };
    Shown shown_[kFrameTimes] = {};
    size_t shownCount_ = 0;
};

}  // namespace web
