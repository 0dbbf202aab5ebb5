// libFuzzer entry for UI layouts (".json"): whatever loads must lay out, draw, take touches and
// clone without faults. Pictures are looked up in an empty asset root, so none is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/NullRenderer.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

namespace {

void touchAll(eng::ui::Widget& widget, int depth) {
    if (depth > 64) return;
    (void)widget.getName();
    (void)widget.getBoundingBox();
    for (const eng::NodePtr& child : widget.getChildren())
        if (auto* w = dynamic_cast<eng::ui::Widget*>(child.get())) touchAll(*w, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::NullRenderer renderer;
    static bool ready = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        eng::FileUtils::getInstance().setAssetRoot("/nonexistent-fuzz-root");
        eng::FileUtils::getInstance().setSearchPaths({});
        eng::Director::getInstance().setRenderer(&renderer);
        return true;
    }();
    (void)ready;
    auto root = eng::ui::loadLayoutFromString(
        std::string(reinterpret_cast<const char*>(data), size), "ui/fuzz.json");
    if (!root) return 0;
    touchAll(*root, 0);
    (void)eng::ui::seekWidgetByName(root.get(), "Button");
    auto copy = root->clone();
    root->visit(renderer, eng::DrawState{});
    if (copy) copy->visit(renderer, eng::DrawState{});
    return 0;
}
