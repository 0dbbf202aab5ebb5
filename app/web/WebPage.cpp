/*
 * Forwards each C++ call to the JavaScript of the page, and does nothing when the object or hook
 * it looks for is not there.
 */
#include "web/WebPage.h"

#include <emscripten.h>

namespace web {

namespace {

// clang-format off
EM_JS(void, jsShowNotice, (const char* text), {
    if (window.brindleway) window.brindleway.notice(UTF8ToString(text));
});
EM_JS(void, jsFirstFrameShown, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, jsFlushStorage, (), {
    if (Module.flushStorage) Module.flushStorage();
});
EM_JS(void, jsGameEnded, (const char* text), {
    if (window.brindleway) window.brindleway.gameEnded(UTF8ToString(text));
});
// clang-format on

}  // namespace

void showNotice(const std::string& text) {
    // The pointer need only last for this call, as UTF8ToString copies the text into a JavaScript
    // string.
    jsShowNotice(text.c_str());
}

void firstFrameShown() {
    jsFirstFrameShown();
}

void flushStorage() {
    jsFlushStorage();
}

void gameEnded(const std::string& text) {
    jsGameEnded(text.c_str());
}

}  // namespace web
