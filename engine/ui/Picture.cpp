/*
 * Looks up a picture name in the frame cache or the texture cache to make a sprite, and stretches
 * picture nodes over a widget's box.
 */
#include "ui/Picture.h"

#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace eng::ui {

std::shared_ptr<Sprite> createPictureSprite(const std::string& picture) {
    if (picture.empty()) return nullptr;
    if (picture[0] == '#') {
        auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(picture.substr(1));
        if (!frame) {
            logWarning("ui", "unknown sprite frame \"" + picture.substr(1) + "\"");
            return nullptr;
        }
        return Sprite::createWithSpriteFrame(frame);
    }
    auto texture = TextureCache::getInstance().addImage(picture);  // logs a missing file
    if (!texture) return nullptr;
    return Sprite::createWithTexture(texture);
}

void fitPicture(Node& picture, const Size& box) {
    const Size& own = picture.getContentSize();
    picture.setPosition(box.width * 0.5f, box.height * 0.5f);
    // Each axis scales on its own, so proportions may change: a 40 by 20 picture in a 100 by 20
    // box gets 2.5 and 1. An axis of zero size keeps scale 1, which avoids dividing by zero.
    picture.setScale(own.width > 0 ? box.width / own.width : 1.f,
                     own.height > 0 ? box.height / own.height : 1.f);
}

}  // namespace eng::ui
