// libFuzzer entry for sprite sheets (".plist", formats 2 and 3): every frame a sheet adds must
// fit its texture and draw without faults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "render/NullRenderer.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::NullRenderer renderer;
    static std::shared_ptr<eng::Texture> texture = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        eng::Image image;
        image.width = 256;
        image.height = 128;
        image.rgba.assign(size_t(256) * 128 * 4, 255);
        return renderer.createTexture(image);
    }();
    auto& cache = eng::SpriteFrameCache::getInstance();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (cache.addSpriteFramesWithText(text, texture, "fuzz.plist")) {
        // Frame names are the texts of the sheet's <key> elements; look every one up.
        for (size_t at = text.find("<key>"); at != std::string::npos;
             at = text.find("<key>", at + 5)) {
            size_t end = text.find("</key>", at);
            if (end == std::string::npos) break;
            if (auto frame = cache.getSpriteFrameByName(text.substr(at + 5, end - at - 5))) {
                auto sprite = eng::Sprite::createWithSpriteFrame(frame);
                sprite->visit(renderer, eng::DrawState{});
            }
        }
    }
    cache.removeAllSpriteFrames();
    return 0;
}
