/*
 * Detaches the engine's process-wide singletons from the renderer and its textures first, so that
 * none of them still refers to it when reset() destroys it.
 */
#include "host/Teardown.h"

#include "anim/ArmatureDataManager.h"
#include "audio/Audio.h"
#include "core/Director.h"
#include "render/SdlRenderer.h"
#include "render/SpriteFrameCache.h"

namespace host {

void releasePictureAndSound(std::unique_ptr<eng::SdlRenderer>& renderer) {
    eng::Director::getInstance().setRenderer(nullptr);
    eng::Audio::setInstance(nullptr);
    eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    eng::ArmatureDataManager::getInstance().removeAll();
    renderer.reset();
}

}  // namespace host
