/*
 * Points the renderer at an off-screen texture, draws into it, points it back at the screen, and
 * shows the result through a child sprite. Manual drawing runs begin, visitNode, end; active_
 * records that bracket, so visitNode does nothing outside it and clear knows whether the target is
 * already bound. A snapshot does its own binding through drawSnapshot and hands back just the
 * sprite.
 */
#include "nodes/RenderTexture.h"

#include <cmath>

#include "core/Director.h"
#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "render/TextureCache.h"

namespace eng {

namespace {

// Written as it stands, alpha included: the target's whole area is the design space.
void fillTarget(Renderer& renderer, Color4B color) {
    const Size d = Director::getInstance().getWinSize();
    const Vertex v[6] = {
        {{0, 0}, color, {}}, {{d.width, 0}, color, {}},        {{d.width, d.height}, color, {}},
        {{0, 0}, color, {}}, {{d.width, d.height}, color, {}}, {{0, d.height}, color, {}}};
    // Blending here would let begin's default colour, with its zero alpha, leave the old pixels
    // showing.
    renderer.drawTriangles(nullptr, v, 6, BlendMode::Opaque);
}

// What a snapshot holds: `scene` drawn into `target` over opaque black.
void drawSnapshot(Renderer& renderer, Texture& target, Node& scene) {
    renderer.setRenderTarget(&target);
    fillTarget(renderer, {0, 0, 0, 255});
    scene.visit(renderer, DrawState{});
    renderer.setRenderTarget(nullptr);
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    Renderer& renderer = TextureCache::getInstance().getRenderer();
    auto target = renderer.createRenderTarget(width, height);
    if (!target) {
        logError("rendertexture", "cannot make a " + std::to_string(width) + " x " +
                                      std::to_string(height) + " render target");
        return nullptr;
    }
    auto rt = std::make_shared<RenderTexture>();
    rt->renderer_ = &renderer;
    rt->texture_ = std::move(target);
    rt->setContentSize({float(width), float(height)});
    rt->anchor_ = Vec2(0.5f, 0.5f);
    rt->sprite_ = Sprite::createWithTexture(rt->texture_);
    // The sprite's anchor is its centre, so half the size makes it cover the node exactly: a 200 x
    // 100 target puts it at (100, 50).
    rt->sprite_->setPosition(float(width) * 0.5f, float(height) * 0.5f);
    rt->addChild(rt->sprite_);
    return rt;
}

void RenderTexture::begin(Color4B clearColor) {
    renderer_->setRenderTarget(texture_.get());
    active_ = true;
    clear(clearColor);
}

void RenderTexture::visitNode(Node& node) {
    if (!active_) return;
    node.visit(*renderer_, DrawState{});
}

void RenderTexture::end() {
    if (!active_) return;
    // The target bound before begin is not remembered, so brackets cannot be nested.
    renderer_->setRenderTarget(nullptr);
    active_ = false;
}

void RenderTexture::clear(Color4B color) {
    const bool wasActive = active_;
    // Inside a bracket the target must stay bound afterwards, or the following visitNode calls
    // would draw to the screen.
    if (!wasActive) renderer_->setRenderTarget(texture_.get());
    fillTarget(*renderer_, color);
    if (!wasActive) renderer_->setRenderTarget(nullptr);
}

std::shared_ptr<Sprite> RenderTexture::snapshot(Node& scene) {
    const Size d = Director::getInstance().getWinSize();
    // Targets have whole-pixel sizes: a design width of 853.33 gives 853, while the sprite is
    // still centred with the unrounded size.
    auto rt = create(int(std::lround(d.width)), int(std::lround(d.height)));
    if (!rt) return nullptr;
    drawSnapshot(*rt->renderer_, *rt->texture_, scene);
    // A lost target is drawn again from the scene, which stands still behind the screen shown
    // over it.
    rt->texture_->setRestore([scene = scene.weak_from_this()](Renderer& renderer, Texture& target) {
        // The weak reference keeps the texture from holding the scene alive; once the scene is
        // gone nothing is redrawn and the callback returns false.
        auto shown = scene.lock();
        if (shown) drawSnapshot(renderer, target, *shown);
        return shown != nullptr;
    });
    auto sprite = rt->sprite_;
    // The temporary node goes away on return, so the sprite is detached to be free for a new
    // parent.
    sprite->removeFromParent();
    sprite->setPosition(d.width * 0.5f, d.height * 0.5f);
    return sprite;
}

}  // namespace eng
