// The SdlRenderer's textures kept alive across a lost device: the list of textures made, and
// making them again.
#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"
#include "render/SdlRenderer.h"
#include "render/SdlTexture.h"
#include "render/SoftwareCanvas.h"

namespace eng {

void SdlRenderer::track(const std::shared_ptr<SdlTexture>& t) {
    if (textures_.size() >= sweepAt_) {
        std::erase_if(textures_, [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); });
        sweepAt_ = std::max<size_t>(64, textures_.size() * 2);
    }
    textures_.push_back(t);
}

std::vector<std::shared_ptr<SdlTexture>> SdlRenderer::liveTextures() {
    std::vector<std::shared_ptr<SdlTexture>> live;
    for (const auto& w : textures_)
        if (auto t = w.lock()) live.push_back(std::move(t));
    textures_.assign(live.begin(), live.end());
    return live;
}

void SdlRenderer::restore(Renderer& renderer,
                          const std::vector<std::shared_ptr<SdlTexture>>& textures, bool targets,
                          Restored& done) {
    for (const auto& t : textures)
        if (t->target == targets && t->getRestore() && t->getRestore()(renderer, *t))
            ++done.restored;
}

SdlRenderer::Restored SdlRenderer::recreateTextures() {
    // Whatever was batched refers to pixels that are gone.
    batch_.clear();
    copies_.clear();
    batchTexture_ = nullptr;
    if (target_) setRenderTarget(nullptr);
    std::vector<std::shared_ptr<SdlTexture>> live = liveTextures();
    // Every old texture goes before the first new one is made: the new context may hand out
    // the names the old ones had.
    for (const auto& t : live) t->release();
    Restored done;
    done.textures = int(live.size());
    if (!canvas_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        done.drawable = openRenderer();
        if (!done.drawable) return done;
    }
    for (const auto& t : live) makeBacking(*t);
    updateMapping();
    applyClip();
    restore(*this, live, false, done);
    restore(*this, live, true, done);
    logInfo("render", "the device was reset: " + std::to_string(done.textures) +
                          " textures made again, " + std::to_string(done.restored) +
                          " given their pixels back");
    return done;
}

SdlRenderer::Restored SdlRenderer::redrawTargets() {
    flush();
    if (target_) setRenderTarget(nullptr);
    std::vector<std::shared_ptr<SdlTexture>> live = liveTextures();
    Restored done;
    done.textures =
        int(std::count_if(live.begin(), live.end(), [](const auto& t) { return t->target; }));
    restore(*this, live, true, done);
    return done;
}

}  // namespace eng
