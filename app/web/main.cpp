// The browser edition's entry: page.js starts it once the wasm and the data file are in, with
// the page's options as arguments; the browser then calls the frame loop at its display rate.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Scene.h"
#include "ui/Widget.h"
#include "ui/WidgetQuery.h"
#include "web/WebHost.h"
#include "web/WebOptions.h"
#include "web/WebPage.h"

namespace {

std::unique_ptr<web::WebHost> game;

void frame() {
    if (!game->iterate()) emscripten_cancel_main_loop();
}

}  // namespace

// For the page and its tests: the report as JSON text, and where the pressable widget `name`
// of the running screen is (its centre in design points, "x y"; empty when there is none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* brindleway_report() {
    static std::string text;
    text = game ? game->report().dump() : "{}";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brindleway_widget_point(const char* name) {
    static std::string text;
    text.clear();
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    if (eng::ui::Widget* widget = eng::ui::findPressableWidget(scene, name)) {
        eng::Vec2 at = eng::ui::widgetCentre(*widget);
        text = std::to_string(at.x) + " " + std::to_string(at.y);
    }
    return text.c_str();
}

int main(int argc, char** argv) {
    std::string ignored;
    web::WebOptions options = web::parseWebOptions({argv + 1, argv + argc}, ignored);
    if (!ignored.empty()) web::showNotice("Options left out: " + ignored + ".");
    game = std::make_unique<web::WebHost>(options);
    if (!game->start()) return 1;
    // 0: at the display's rate (requestAnimationFrame); the loop runs the 1/60 s steps due.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
